// The frame in which a stage is cleared: the clear with its stage record and
// the totals recounted over 2,000 saved stages, the cat's friendship saved,
// the handlers of the clear event, and the game-finish request handed to the
// HTTP client for the local backend (in-process on loopback); then the rest of
// that frame through the whole frame loop, headless. Each iteration is the
// first clear of a stage whose next stage has no record yet, the dearest case
// (the next stage's unlock adds a saved stage). Reported as a share of the
// 16.7 ms frame (`frame_ratio`, target under 0.10). Only the clear frame is
// timed: the report's answer, the popups and the next stage's set-up are not.
// Beside it: `clear_ratio`, the clear itself up to the request handed over,
// and `plain_frame_ratio`, a frame of the same view just before without the
// clear, which is almost all drawing; the difference of the three is what the
// clear adds to the frame's drawing (the overlay and the banner).
//
// The clear is set off by the test-clear event, which runs the same clear as
// the cat's release at the exit.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <thread>

#include "app/Startup.h"
#include "bench/BenchUtil.h"
#include "bench/HeadlessEngine.h"
#include "bench/LocalBackend.h"
#include "framework/core/EventBus.h"
#include "game/manager/GameManager.h"
#include "game/play/GameControllerBase.h"
#include "online/service/GameService.h"
#include "platform/engine/Clock.h"
#include "platform/engine/Runtime.h"
#include "platform/net/HttpClient.h"
#include "platform/net/Reachability.h"
#include "puzzle/tables/TableLevelPack.h"
#include "puzzle/tables/TablePuzzle.h"
#include "shell/run/GlobalData.h"
#include "shell/storage/UserStorage.h"
#include "shell/tables/TableStage.h"

namespace {

using Clock = std::chrono::steady_clock;
using Korvi::GameEventType;
using Korvi::PopupType;

constexpr int kSavedStages = 2000;
constexpr int kClearedLevel = 2;  // its stages after the first stay unsaved: each clear is a first one
constexpr const char* kPlayer = "bench-player";

struct ClearFrame {
  engine::FakeClock clock;
  std::string dir;
  std::unique_ptr<backend::BackendServer> server;
  GameManager* manager = nullptr;

  ClearFrame() {
    dir = bench::StartHeadlessEngine(clock, "cushion-clear-frame-bench");
    engine::net::Reachability::SetOverride(true);
    Startup::InstallEverything(true);
    Startup::LoadFirstScene();
    for (int i = 0; i < 90; ++i) Step();
    manager = GameManager::instance();
    if (!manager) return;
    manager->LazyEnter();

    server = bench::StartLocalBackend(dir + "/backend");
    bool done = false;
    GameService::GetToken(
        kPlayer, "Mia", "", [&](const std::string&) { done = true; }, [&](ResponseState) { done = true; });
    Pump([&] { return done; });
    server->SetBalances(kPlayer, {{"life", 100000}});
    SeedSavedStages();

    GlobalData::CurLevelID = kClearedLevel;
    GlobalData::CurPuzzleID = First(kClearedLevel) + 1;
    StartAtBackend();
    manager->ChangeTo(Korvi::SceneType::Game);
    Settle();
  }
  ~ClearFrame() {
    Pump([] { return engine::net::HttpClient::Main().InFlight() == 0; }, 600);
    Startup::Shutdown();
    if (server) server->Stop();
    engine::net::Reachability::SetOverride(std::nullopt);
    engine::Engine::Shutdown();
    std::error_code ec;
    std::filesystem::remove_all(dir, ec);
  }

  static int First(int level) {
    return TablePuzzle::instance()->GetStartPuzzleID(TableLevelPack::instance()->GetLevelPack(level));
  }

  // Cleared records for every stage of the other levels, and more appended to
  // the first level, until user storage holds kSavedStages of them.
  static void SeedSavedStages() {
    TableStage* stages = TableStage::instance();
    int saved = 0;
    for (auto& [level, list] : stages->stageDatas) {
      if (level == kClearedLevel) continue;
      for (auto& d : list) {
        d.cleared = true, d.locked = false, d.starNum = 2, d.bestMove = 20, d.firstPlay = false;
        stages->SaveStageData(level, d.PuzzleID);
        ++saved;
      }
    }
    auto& first = stages->stageDatas.begin()->second;
    const int level = stages->stageDatas.begin()->first;
    while (saved < kSavedStages - 1) {
      TableStage::StageData d;
      d.cleared = true, d.locked = false, d.starNum = 3, d.bestMove = 12, d.isPerfect = true, d.firstPlay = false;
      d.PuzzleID = first.back().PuzzleID + 1;
      first.push_back(d);
      stages->SaveStageData(level, d.PuzzleID);
      ++saved;
    }
    stages->SaveStageData(kClearedLevel, First(kClearedLevel));
    UserStorage::UpdateTotalMyStarNum();
    UserStorage::UpdateTotalMyPerfectCount();
  }

  void Step() {
    clock.Advance(1.0 / 60.0);
    engine::Engine::Step();
  }
  // Frames with the sockets' turn between them, until `done`.
  void Pump(const std::function<bool()>& done, int maxFrames = 3000) {
    for (int i = 0; i < maxFrames && !done(); ++i) {
      Step();
      engine::net::HttpClient::Main().Poll();
      std::this_thread::sleep_for(std::chrono::microseconds(300));
    }
  }
  void StartAtBackend() {
    bool done = false;
    GameService::GameStart(
        GlobalData::CurLevelID, GlobalData::CurPuzzleID, false, [&](const GameService::Json&) { done = true; },
        [&](ResponseState) { done = true; });
    Pump([&] { return done; });
  }
  // Frames until the stage stands ready with no popup over it.
  void Settle() {
    for (int i = 0; i < 60; ++i) Step();
    for (int i = 0; i < 10 && manager->IsPopupOpening(); ++i) {
      manager->ClosePopupWithoutTween(manager->GetTopPopupType());
      for (int k = 0; k < 30; ++k) Step();
    }
  }
  // The report runs to the clear popup; then on to the next stage, opened at the backend.
  bool NextStage() {
    Pump([&] { return manager->GetOpeningPopup(PopupType::clear) || manager->GetOpeningPopup(PopupType::vask_Error); });
    if (!manager->GetOpeningPopup(PopupType::clear)) return false;
    for (int i = 0; i < 10 && manager->IsPopupOpening(); ++i) {
      manager->ClosePopupWithoutTween(manager->GetTopPopupType());
      for (int k = 0; k < 30; ++k) Step();
    }
    GameControllerBase* controller = manager->gameController.get();
    if (!controller || controller->curStageID >= controller->EndStageID()) return false;
    controller->GotoNextStage();
    StartAtBackend();
    Settle();
    return true;
  }
};

void BM_ClearFrame(benchmark::State& state) {
  ClearFrame game;
  if (!game.manager || game.manager->GetCurSceneType() != Korvi::SceneType::Game) {
    state.SkipWithError("the lobby did not reach the game view");
    return;
  }
  if (UserStorage::GetClearedStageTotal() < kSavedStages) {
    state.SkipWithError("the saved stages were not seeded");
    return;
  }
  double total = 0, heaviest = 0, plain = 0, clear = 0;
  for (auto _ : state) {
    // A frame of the same view without the clear, for the share of drawing.
    const auto before = Clock::now();
    game.Step();
    plain += std::chrono::duration<double>(Clock::now() - before).count();

    const auto start = Clock::now();
    Korvi::EventBus::Dispatch(GameEventType::ReqCheatClear);
    clear += std::chrono::duration<double>(Clock::now() - start).count();
    game.Step();
    const double seconds = std::chrono::duration<double>(Clock::now() - start).count();
    state.SetIterationTime(seconds);
    total += seconds;
    heaviest = std::max(heaviest, seconds);
    if (GameService::isBusy() == false) {
      state.SkipWithError("the clear sent no finish request");
      return;
    }
    if (!game.NextStage()) {
      state.SkipWithError("the report did not reach the clear popup");
      return;
    }
  }
  const double perFrame = static_cast<double>(state.iterations()) * bench::kFrameBudgetSeconds;
  state.counters["saved_stages"] = UserStorage::GetClearedStageTotal();
  state.counters["frame_ratio"] = total / perFrame;
  state.counters["max_frame_ratio"] = heaviest / bench::kFrameBudgetSeconds;
  state.counters["clear_ratio"] = clear / perFrame;
  state.counters["plain_frame_ratio"] = plain / perFrame;
}
BENCHMARK(BM_ClearFrame)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(20);

}  // namespace

BENCHMARK_MAIN();
