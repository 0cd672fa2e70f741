#pragma once
// The whole game as the frame benchmarks run it: booted headless on a fake
// clock through the real start-up, stepped a 1/60 s frame at a time, and the
// helpers that move it to a screen (the hardest stage, a block under the
// finger, every popup that opened on its own closed).

#include <time.h>
#include <algorithm>

#include <chrono>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <thread>

#include "app/Startup.h"
#include "bench/HeadlessEngine.h"
#include "bench/LocalBackend.h"
#include "framework/core/EventBus.h"
#include "game/manager/GameManager.h"
#include "game/play/GameControllerBase.h"
#include "game/screens/stage/PanelClear.h"
#include "platform/engine/Clock.h"
#include "platform/engine/Runtime.h"
#include "platform/input/Input.h"
#include "platform/net/Reachability.h"
#include "platform/render/Camera.h"
#include "platform/sdk/AccountService.h"
#include "platform/sdk/GamesService.h"
#include "puzzle/tables/TableLevelPack.h"
#include "puzzle/tables/TablePuzzle.h"
#include "shell/run/GlobalData.h"

namespace bench {

/// Starts the engine in its own data folder and installs every hook; `Boot` then loads the
/// first scene and lets the start-up and the cover's fade play out. The destructor shuts
/// everything down and removes the folder.
class HeadlessGame {
 public:
  /// `beforeInstall` runs once the engine (and its data folder) is up, before the hooks go in.
  explicit HeadlessGame(const std::string& name, const std::function<void()>& beforeInstall = {}) {
    dir_ = StartHeadlessEngine(clock, name);
    if (beforeInstall) beforeInstall();
    Startup::InstallEverything(true);
  }
  ~HeadlessGame() {
    Startup::Shutdown();
    if (onShutdown) onShutdown();
    engine::Engine::Shutdown();
    std::error_code ec;
    std::filesystem::remove_all(dir_, ec);
  }
  HeadlessGame(const HeadlessGame&) = delete;
  HeadlessGame& operator=(const HeadlessGame&) = delete;

  const std::string& dir() const { return dir_; }
  /// Loads the first scene and steps `frames` frames (until the title stands alone).
  void Boot(int frames = 90) {
    Startup::LoadFirstScene();
    Steps(frames);
  }
  /// One frame; returns the seconds it took.
  double Step() {
    clock.Advance(1.0 / 60.0);
    const double cpu = ThreadCpuSeconds();
    const auto start = std::chrono::steady_clock::now();
    engine::Engine::Step();
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    lastCpuSeconds_ = ThreadCpuSeconds() - cpu;
    return seconds;
  }
  /// The processor time of this thread in the last frame: the frame's work without the waits
  /// for the disk and for other programs on a busy machine.
  double lastCpuSeconds() const { return lastCpuSeconds_; }
  void Steps(int frames) {
    for (int i = 0; i < frames; ++i) Step();
  }
  /// Closes, without their tweens, the popups that opened by themselves.
  void CloseOpenPopups() {
    GameManager* manager = GameManager::instance();
    while (manager && manager->IsPopupOpening()) {
      manager->ClosePopupWithoutTween(manager->GetTopPopupType());
      Steps(30);
    }
  }
  /// Enters the game view on the stage of the current level with that puzzle id.
  bool EnterStage(int puzzleId) {
    GameManager* manager = GameManager::instance();
    if (!manager) return false;
    manager->ChangeToGame(puzzleId);
    Steps(90);
    CloseOpenPopups();
    return manager->GetCurSceneType() == Korvi::SceneType::Game;
  }

  engine::FakeClock clock;
  /// Runs between the game's shutdown and the engine's.
  std::function<void()> onShutdown;

  /// This thread's processor time so far.
  static double ThreadCpuSeconds() { return bench::ThreadCpuSeconds(); }

 private:
  std::string dir_;
  double lastCpuSeconds_ = 0;
};

/// The game against the local backend, in-process on loopback, with a player of the games
/// service from an earlier launch signed in (so no login popup). Its frames leave the sockets a
/// moment between them, untimed.
class OnlineGame {
 public:
  explicit OnlineGame(const std::string& name)
      : game(name, [] {
          engine::net::Reachability::SetOverride(true);
          engine::GamesService::Instance().Reset();
          engine::AccountService::DefaultInstance().Reload();
        }) {
    server_ = StartLocalBackend(game.dir() + "/backend");

    engine::GamesService& games = engine::GamesService::Instance();
    games.Authenticate([](engine::SignInStatus) {});
    std::string code;
    games.RequestServerSideAccess(false, [&code](std::string issued) { code = std::move(issued); });
    engine::AccountService::DefaultInstance().SignInWithCredential(engine::AccountService::GamesServiceCredential(code),
                                                                   [](engine::AccountResult) {});
    gameEvents_ = Korvi::EventBus::Subscribe(this, &OnlineGame::OnGameEvent);
    game.onShutdown = [this] {
      server_->Stop();
      engine::net::Reachability::SetOverride(std::nullopt);
    };
  }

  /// Seconds of the frame's own work.
  double Step() {
    const double seconds = game.Step();
    std::this_thread::sleep_for(std::chrono::microseconds(300));  // the sockets' turn, not timed
    return seconds;
  }

  /// Start-up to an interactive title: loads the first scene (built before the first frame, as
  /// main() does, so it counts as a frame of its own) and steps until the title's lobby entry
  /// is announced (at most `maxFrames`). False when it never is. Times are on the wall clock
  /// and, for a machine busy with others, on this thread's CPU clock.
  struct BootTimes {
    double work = 0, heaviest = 0, workCpu = 0, heaviestCpu = 0;
    int frames = 0;
    void Add(double seconds, double cpu) {
      work += seconds, workCpu += cpu;
      heaviest = std::max(heaviest, seconds), heaviestCpu = std::max(heaviestCpu, cpu);
    }
  };
  bool BootToTitle(BootTimes& times, int maxFrames = 3000) {
    const auto began = std::chrono::steady_clock::now();
    const double cpu = HeadlessGame::ThreadCpuSeconds();
    Startup::LoadFirstScene();
    times.Add(std::chrono::duration<double>(std::chrono::steady_clock::now() - began).count(),
              HeadlessGame::ThreadCpuSeconds() - cpu);
    for (; times.frames < maxFrames && !titleAnnounced_; ++times.frames) {
      const double seconds = Step();
      times.Add(seconds, game.lastCpuSeconds());
    }
    return titleAnnounced_;
  }

 private:
  std::unique_ptr<backend::BackendServer> server_;  // declared first: the game stops it as it shuts down

 public:
  HeadlessGame game;

 private:
  void OnGameEvent(Korvi::GameEventType type, const Korvi::Value& param) {
    if (type == Korvi::GameEventType::ChangeScene && param == Korvi::Value(Korvi::SceneType::title))
      titleAnnounced_ = true;
  }
  bool titleAnnounced_ = false;
  engine::Subscription gameEvents_;  // after the game: it ends before the game shuts down
};

/// Opens the stage-clear popup over the game view as the game controller does, for a perfect
/// clear of 12 moves; `actEnded` turns true when its opening act is over. False when it cannot.
inline bool OpenClearPopup(bool& actEnded) {
  actEnded = false;
  auto none = [](Korvi::PopupType, bool) {};
  return PanelClear::Show(
             12, 3, 3, Korvi::GameClearResult::perfect, false, [&actEnded] { actEnded = true; }, none, none, none) !=
         nullptr;
}

/// Makes the hardest shipped stage current: the largest minimum of moves among the stages
/// with fixed obstacles.
inline void SelectHardestStage() {
  int best = -1;
  TablePuzzle* puzzles = TablePuzzle::instance();
  for (int level : TableLevelPack::instance()->GetNomalLevelIDs()) {
    const int pack = TableLevelPack::instance()->GetLevelPack(level);
    const int start = puzzles->GetStartPuzzleID(pack);
    for (int id = start; id < start + puzzles->GetPuzzelCount(pack); ++id) {
      if (puzzles->GetMinMove(pack, id) <= best) continue;
      bool fixed = false;
      for (const Block& b : puzzles->GetPuzzle(pack, id).Blocks())
        fixed = fixed || b.BlockType() == Korvi::BlockType::obstacleFixed;
      if (!fixed) continue;
      best = puzzles->GetMinMove(pack, id);
      GlobalData::CurLevelID = level;
      GlobalData::CurPuzzleID = id;
    }
  }
}

/// A finger on a block that can move, sliding it half a cell out and back in eighths.
class BlockDrag {
 public:
  /// False when the board has no block with a free cell to its right or below.
  bool Press() {
    if (!GameControllerBase::GameBoard()) return false;
    const Board& board = *GameControllerBase::GameBoard();
    int index = -1;
    for (int i = 1; i < static_cast<int>(board.Blocks().size()) && index < 0; ++i) {
      const auto m = board.CalculateMovement(i);
      if (board.Blocks()[i].BlockType() != Korvi::BlockType::obstacleFixed && (m.Right > 0 || m.Down > 0)) index = i;
    }
    if (index < 0) return false;
    const Block block = board.Blocks()[index];
    const float c = GameControllerBase::CellSize();
    const engine::Vector3 p = GameControllerBase::GetBlockPosition(block);
    from_ = Screen({p.x + c / 2, p.y - c / 2, 0});
    axis_ = block.IsHorizontal() ? engine::Vector2{1, 0} : engine::Vector2{0, -1};
    span_ = Screen({c, 0, 0}).x - Screen({0, 0, 0}).x;
    engine::Input::InjectPointerDown(from_);
    return true;
  }
  /// Moves the finger to the next point of its path (call before each frame).
  void Move() {
    const int phase = frame_++ % 8;
    const float t = (phase < 4 ? phase : 8 - phase) * span_ / 8;
    engine::Input::InjectPointerMove({from_.x + axis_.x * t, from_.y + axis_.y * t});
  }
  void Release() { engine::Input::InjectPointerUp(from_); }

 private:
  static engine::Vector2 Screen(engine::Vector3 world) {
    const engine::Vector3 s = engine::Camera::main()->WorldToScreenPoint(world);
    return {s.x, s.y};
  }
  engine::Vector2 from_, axis_;
  float span_ = 0;
  int frame_ = 0;
};

}  // namespace bench
