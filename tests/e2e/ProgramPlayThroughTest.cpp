// The program itself in a child process, as the play command starts it,
// played through its own screens by a test that taps and drags through the
// control hook: a fresh install against the local backend, the guest sign-in,
// the first stage cleared along the solver's moves, the next stage, the stage
// list; then restarts on the same data folder, after a clean quit and after a
// kill at moments around the clear, with nothing committed lost.

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <thread>

#include "platform/render/Texture2D.h"
#include "puzzle/board/Puzzle.h"
#include "tests/online/support/OnlineTestSupport.h"
#include "tests/support/ChildProgram.h"

namespace {

namespace fs = std::filesystem;
using Json = nlohmann::json;

struct Point {
  float x = 0, y = 0;
};

/// The running program, driven line by line.
class Game {
 public:
  Game(const fs::path& folder, const fs::path& data, const fs::path& assets, int run)
      : folder_(folder),
        child_({CUSHION_PROGRAM_FILE, "--headless", "--control"},
               {"CUSHION_DATA_DIR=" + data.string(), "CUSHION_ASSETS_DIR=" + assets.string(), "SDL_VIDEODRIVER=dummy",
                "SDL_AUDIODRIVER=dummy"},
               (folder / ("run" + std::to_string(run) + ".log")).string()) {}

  bool running() const { return child_.running(); }

  Json Ask(const std::string& line) {
    std::optional<std::string> answer = child_.Ask(line);
    if (!answer) {
      ADD_FAILURE() << "no answer to '" << line << "'";
      return Json::object();
    }
    Json json = Json::parse(*answer, nullptr, false);
    EXPECT_FALSE(json.is_discarded() || json.contains("error")) << line << " -> " << *answer;
    return json;
  }
  Json State() { return Ask("state"); }

  /// Frames, a few at a time, until `done` holds for the state (at most `frames`).
  bool WaitFor(const std::function<bool(const Json&)>& done, int frames = 3000) {
    for (int n = 0; n < frames; n += 5) {
      if (done(State())) return true;
      Ask("frames 5");
      // The backend answers on its own thread: leave it a little real time.
      std::this_thread::sleep_for(std::chrono::microseconds(300));
    }
    return done(State());
  }
  void Frames(int n) { Ask("frames " + std::to_string(n)); }

  std::optional<Point> Find(const std::string& name, const std::string& under = "") {
    Json found = Ask("find " + name + (under.empty() ? "" : " " + under));
    if (!found.value("found", false)) return std::nullopt;
    return Point{found["x"].get<float>(), found["y"].get<float>()};
  }
  /// A tap on the object; false when it is not showing.
  bool TapOn(const std::string& name, const std::string& under = "") {
    std::optional<Point> at = Find(name, under);
    if (!at) return false;
    Ask("tap " + std::to_string(at->x) + " " + std::to_string(at->y));
    return true;
  }
  void Drag(Point from, Point to, int frames) {
    std::ostringstream line;
    line << "drag " << from.x << " " << from.y << " " << to.x << " " << to.y << " " << frames;
    Ask(line.str());
  }
  /// The frame as drawn now, saved as `name`.png beside the run's log.
  std::shared_ptr<engine::Texture2D> Shot(const std::string& name) {
    const fs::path file = folder_ / (name + ".png");
    Ask("shot " + file.string());
    auto frame = engine::Texture2D::LoadFile(file.string());
    EXPECT_NE(frame, nullptr) << file;
    return frame;
  }
  Json Stars(int level, int stage) { return Ask("stars " + std::to_string(level) + " " + std::to_string(stage)); }

  int Quit() {
    child_.Ask("quit");
    return child_.Finish();
  }
  void Kill() { child_.Kill(); }

 private:
  fs::path folder_;
  ChildProgram child_;
};

bool HasPopup(const Json& state, const std::string& popup) {
  for (const Json& p : state.value("popups", Json::array()))
    if (p == popup) return true;
  return false;
}
bool InScene(const Json& state, const std::string& scene) { return state.value("scene", "") == scene; }
/// Nothing holds the player's touches back: no input block, no backend call in flight.
bool Idle(const Json& state) { return !state.value("blocked", true) && !state.value("busy", true); }
bool Playable(const Json& state) {
  return Idle(state) && state["board"].is_object() && state["board"].value("touch", false);
}

/// The star art is a warm yellow; the empty star and the frames behind it are not.
bool IsStarColour(engine::Color32 c) { return c.r > 200 && c.g > 150 && c.b < 120 && c.r > c.b + 100; }

class ProgramPlayThroughTest : public ::testing::Test {
 public:
  void SetUp() override {
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    folder = fs::path(CUSHION_PLAYTHROUGH_DIR) / info->name();
    fs::remove_all(folder);
    fs::create_directories(folder);
  }
  void TearDown() override {
    game.reset();
    if (server) server->Stop();
  }

  /// A fresh data folder with its own local backend, and an assets folder that
  /// is the shipped one but for the backend address.
  void NewInstall() {
    game.reset();
    if (server) server->Stop();
    ++install;
    data = folder / ("data" + std::to_string(install));
    fs::create_directories(data);
    // The backend keeps its files where the client's settings look for its certificate.
    server = online_test::StartBackend((data / "backend").string());
    ASSERT_EQ(fs::path(server->CertificateFile()), data / "backend/tls/ca.pem");
    assets = folder / "assets";
    if (!fs::exists(assets)) LinkAssets();
    std::ifstream in(fs::path(CUSHION_TEST_ASSETS_DIR) / "Resources/Settings/GameServiceSettings.json");
    nlohmann::ordered_json settings = nlohmann::ordered_json::parse(in);
    settings["apiHost"] = server->BaseUrl();
    std::ofstream(assets / "Resources/Settings/GameServiceSettings.json", std::ios::trunc) << settings.dump(2);
  }
  void LinkAssets() {
    const fs::path shipped = fs::path(CUSHION_TEST_ASSETS_DIR);
    fs::create_directories(assets / "Resources/Settings");
    for (const auto& entry : fs::directory_iterator(shipped))
      if (entry.path().filename() != "Resources")
        fs::create_directory_symlink(entry.path(), assets / entry.path().filename());
    for (const auto& entry : fs::directory_iterator(shipped / "Resources"))
      if (entry.path().filename() != "Settings")
        fs::create_symlink(entry.path(), assets / "Resources" / entry.path().filename());
    for (const auto& entry : fs::directory_iterator(shipped / "Resources/Settings"))
      if (entry.path().filename() != "GameServiceSettings.json")
        fs::create_symlink(entry.path(), assets / "Resources/Settings" / entry.path().filename());
  }

  void Start() {
    game.reset();
    game = std::make_unique<Game>(folder, data, assets, ++runs);
    ASSERT_TRUE(game->running());
  }

  /// Splash, title and, on a fresh install, the login popup answered as a guest;
  /// done when the lobby's play button shows and the player has a token.
  void ToLobby(bool freshInstall) {
    if (freshInstall) {
      ASSERT_TRUE(game->WaitFor([](const Json& s) { return HasPopup(s, "vask_Login"); })) << game->State();
      game->Frames(60);  // the popup's opening
      game->Shot("login");
      ASSERT_TRUE(game->TapOn("btnGuest", "vask_Login"));
    }
    ASSERT_TRUE(game->WaitFor([this](const Json& s) {
      AnswerInterruptions(s);
      return InScene(s, "title") && s.value("popups", Json::array()).empty() && Idle(s) &&
             !s.value("player", "").empty() && game->Find("btnStartPlay");
    })) << game->State();
    player = game->State()["player"];
  }

  /// Answers the popups that come in between as a player would: the new cat's
  /// popup, the rate prompt and the guest notice are closed, and a guest asked
  /// again after signing in confirms with the guest button.
  void AnswerInterruptions(const Json& state) {
    if (!Idle(state)) return;
    const Json popups = state.value("popups", Json::array());
    if (popups.empty()) return;
    const std::string top = popups.back();
    if (top == "playerReward") game->TapOn("btnOK", "playerReward");
    if (top == "Review") game->TapOn("btnClose", "Review");
    if (top == "vask_WarnGuest") game->TapOn("btnClose", "vask_WarnGuest");
    if (top == "vask_Login") game->TapOn("btnGuest", "vask_Login");
  }

  /// The first clear brings the first cat: its popup comes over the stars and is
  /// answered; then the rate prompt may ask and the player says later. Done when
  /// the clear popup alone is left with its buttons.
  void AnswerTheFirstClear() {
    ASSERT_TRUE(game->WaitFor([](const Json& s) { return HasPopup(s, "playerReward") && Idle(s); })) << game->State();
    game->Shot("new_cat");
    ASSERT_TRUE(game->WaitFor([this](const Json& s) {
      AnswerInterruptions(s);
      return s["popups"] == Json::array({"clear"}) && Idle(s) && game->Find("btnNext", "PanelClear");
    })) << game->State();
  }

  /// The client's balances against the backend's own record of the player.
  void ExpectBalancesOfTheBackend(const char* when) {
    SCOPED_TRACE(when);
    const Json client = game->State()["balances"];
    const auto stored = server->PlayerState(player);
    ASSERT_TRUE(stored);
    for (const char* key : {"coin", "ruby", "hint", "tket"})
      EXPECT_EQ(client.value(key, -1), stored->value(key, -2)) << key;
  }

  /// From the lobby into level 1's first stage, past its greeting.
  void EnterTheFirstStage() {
    // The lobby's buttons may still be settling in when it first looks idle: a player taps again.
    bool entered = false;
    for (int tries = 0; tries < 3 && !entered; ++tries) {
      ASSERT_TRUE(game->TapOn("btnStartPlay"));
      entered = game->WaitFor([](const Json& s) { return HasPopup(s, "tutorialStageEnter"); }, 300);
    }
    ASSERT_TRUE(entered) << game->State();
    ASSERT_TRUE(game->WaitFor([](const Json& s) { return InScene(s, "Game") && Playable(s); })) << game->State();
    EXPECT_EQ(game->State()["level"], 1);
    EXPECT_EQ(game->State()["stage"], 1);
  }

  /// Drags the blocks along the solver's moves; returns the moves made.
  int PlayAlongTheSolver() {
    const Json board = game->State()["board"];
    std::vector<Block> blocks;
    for (const Json& b : board["blocks"])
      blocks.emplace_back(b["horizontal"].get<bool>() ? BlockOrientation::Horizontal : BlockOrientation::Vertical,
                          static_cast<Korvi::BlockType>(b["type"].get<int>()), b["row"].get<int>(), b["col"].get<int>(),
                          b["length"].get<int>());
    const auto solution = Puzzle::FindSolutionBFS(Board(blocks));
    if (!solution) {
      ADD_FAILURE() << "the first stage has no solution: " << board;
      return 0;
    }
    const std::vector<Board> boards = solution->ToArray();
    const float cell = board["cellPixels"].get<float>();
    for (size_t k = 1; k < boards.size(); ++k) {
      const int index = boards[k].HighlightIndex();
      const Block& from = boards[k - 1].Blocks()[index];
      const Block& to = boards[k].Blocks()[index];
      const Json now = game->State()["board"]["blocks"][index];
      const Point at{now["x"].get<float>(), now["y"].get<float>()};
      // Columns grow to the right; rows grow down the screen, whose y is up.
      const int cells = from.IsHorizontal() ? to.Column() - from.Column() : to.Row() - from.Row();
      const Point end = from.IsHorizontal() ? Point{at.x + cells * cell, at.y} : Point{at.x, at.y - cells * cell};
      game->Drag(at, end, std::abs(cells) * 8);
      game->Frames(20);  // the move comes to rest
      if (k + 1 < boards.size()) {
        const Json after = game->State()["board"]["blocks"][index];
        EXPECT_EQ(after["row"], to.Row()) << "move " << k;
        EXPECT_EQ(after["col"], to.Column()) << "move " << k;
      }
    }
    return static_cast<int>(boards.size()) - 1;
  }

  /// The first play-through up to the open stage-clear popup.
  void PlayToTheClearPopup() {
    ASSERT_NO_FATAL_FAILURE(Start());
    ASSERT_NO_FATAL_FAILURE(ToLobby(true));
    ASSERT_NO_FATAL_FAILURE(EnterTheFirstStage());
    PlayAlongTheSolver();
    ASSERT_TRUE(game->WaitFor([](const Json& s) { return HasPopup(s, "clear"); })) << game->State();
  }

  /// Restarts the program on the data folder and checks that the first stage
  /// is cleared exactly when the backend credited it, and the balances are the backend's.
  void RestartAndCompare(const char* when) {
    SCOPED_TRACE(when);
    ASSERT_NO_FATAL_FAILURE(Start());
    ASSERT_NO_FATAL_FAILURE(ToLobby(false));
    const bool credited = server->PlayerState(player)->value("stars", 0) > 0;
    const Json stars = game->Stars(1, 1);
    if (credited) {
      EXPECT_TRUE(stars.value("cleared", false)) << "the backend credited the clear";
      EXPECT_EQ(stars.value("stars", 0), 3) << "played at the minimum";
    }
    ExpectBalancesOfTheBackend("after the restart");
    std::ifstream log(folder / ("run" + std::to_string(runs) + ".log"));
    const std::string text((std::istreambuf_iterator<char>(log)), std::istreambuf_iterator<char>());
    EXPECT_EQ(text.find("Unreadable"), std::string::npos) << "a stored file did not load";
    EXPECT_EQ(game->Quit(), 0);
  }

  fs::path folder, data, assets;
  std::unique_ptr<backend::BackendServer> server;
  std::unique_ptr<Game> game;
  std::string player;
  int install = 0, runs = 0;
};

TEST_F(ProgramPlayThroughTest, AFreshInstallPlaysTheFirstStageAndKeepsItAcrossARestart) {
  ASSERT_NO_FATAL_FAILURE(NewInstall());
  ASSERT_NO_FATAL_FAILURE(Start());
  ASSERT_NO_FATAL_FAILURE(ToLobby(true));
  ExpectBalancesOfTheBackend("in the lobby");
  game->Shot("lobby");

  ASSERT_NO_FATAL_FAILURE(EnterTheFirstStage());
  const auto stageShot = game->Shot("stage_1_1");
  ASSERT_TRUE(stageShot);
  // The board is drawn by the main camera under the UI: no view background may cover it.
  const engine::Color32 viewBackground(250, 236, 214, 255);
  const Json blocks = game->State()["board"]["blocks"];
  for (const Json& b : blocks) {
    const engine::Color32 c = stageShot->GetPixel32(b["x"].get<int>(), b["y"].get<int>());
    EXPECT_FALSE(c.r == viewBackground.r && c.g == viewBackground.g && c.b == viewBackground.b)
        << "block at row " << b["row"] << ", column " << b["col"] << " is not drawn";
  }
  const int moves = PlayAlongTheSolver();
  EXPECT_GT(moves, 0);

  ASSERT_TRUE(game->WaitFor([](const Json& s) { return HasPopup(s, "clear") && Idle(s); })) << game->State();
  ASSERT_NO_FATAL_FAILURE(AnswerTheFirstClear());
  game->Frames(30);
  const auto clearShot = game->Shot("clear");
  const Json stars = game->Stars(1, 1);
  ASSERT_TRUE(stars.value("cleared", false));
  const int earned = stars.value("stars", 0);
  EXPECT_EQ(earned, 3) << "played at the minimum";
  for (int i = 1; i <= 3; ++i) {
    SCOPED_TRACE("star " + std::to_string(i));
    std::optional<Point> at = game->Find("Star" + std::to_string(i), "PanelClear");
    if (i > earned) {
      EXPECT_FALSE(at) << "an unearned star stays hidden";
      continue;
    }
    ASSERT_TRUE(at);
    ASSERT_TRUE(clearShot);
    EXPECT_TRUE(IsStarColour(clearShot->GetPixel32(static_cast<int>(at->x), static_cast<int>(at->y))));
  }
  ASSERT_TRUE(game->WaitFor([this](const Json&) { return server->PlayerState(player)->value("gameOpen", 1) == 0; }))
      << "the finish reaches the backend";
  ExpectBalancesOfTheBackend("after the clear");

  ASSERT_TRUE(game->TapOn("btnNext", "PanelClear"));
  ASSERT_TRUE(game->WaitFor([](const Json& s) {
    if (HasPopup(s, "vask_StageReadyNormal") && Idle(s)) return true;
    return InScene(s, "Game") && s.value("stage", 0) == 2 && s.value("popups", Json::array()).empty();
  })) << game->State();
  game->Shot("next");
  if (HasPopup(game->State(), "vask_StageReadyNormal")) {
    ASSERT_TRUE(game->TapOn("btnStart", "PanelStageReadyNormal"));
    ASSERT_TRUE(game->WaitFor([](const Json& s) { return InScene(s, "Game") && s.value("stage", 0) == 2; }));
  }
  // The second stage teaches the hint once; the player reads it and closes it.
  ASSERT_TRUE(game->WaitFor([this](const Json&) { return game->Find("btnClose", "TutorialHint").has_value(); }))
      << game->State();
  game->Frames(30);
  game->Shot("stage_1_2");
  ASSERT_TRUE(game->TapOn("btnClose", "TutorialHint"));
  ASSERT_TRUE(game->WaitFor(&Playable));

  // The back key in a stage pauses it and, pressed again, resumes; the stage's own back
  // button leads to the stage list (the pause popup's exit leads to the title).
  game->Ask("key escape");
  ASSERT_TRUE(game->WaitFor([](const Json& s) { return HasPopup(s, "pause") && Idle(s); })) << game->State();
  // The player turns the music off there: a setting that must outlive the program.
  ASSERT_TRUE(game->TapOn("btnToggle", "toggleBgm"));
  game->Frames(5);
  game->Shot("pause");
  EXPECT_FALSE(game->State()["settings"].value("bgm", true));
  game->Ask("key escape");
  ASSERT_TRUE(game->WaitFor([](const Json& s) { return s["popups"].empty() && Idle(s); })) << game->State();
  ASSERT_TRUE(game->TapOn("btnPrev", "SceneGame_UI"));
  ASSERT_TRUE(game->WaitFor([](const Json& s) {
    return InScene(s, "SelectStage") && s.value("popups", Json::array()).empty() && Idle(s);
  })) << game->State();
  game->Frames(60);
  const auto listShot = game->Shot("stage_list");
  std::optional<Point> star = game->Find("Star0", "StageButton0");
  ASSERT_TRUE(star) << "the cleared stage shows its stars";
  ASSERT_TRUE(listShot);
  EXPECT_TRUE(IsStarColour(listShot->GetPixel32(static_cast<int>(star->x), static_cast<int>(star->y))));

  const Json before = game->State();
  EXPECT_EQ(game->Quit(), 0);

  ASSERT_NO_FATAL_FAILURE(Start());
  ASSERT_NO_FATAL_FAILURE(ToLobby(false));
  game->Shot("lobby_again");
  const Json again = game->Stars(1, 1);
  EXPECT_TRUE(again.value("cleared", false));
  EXPECT_EQ(again.value("stars", 0), earned);
  ExpectBalancesOfTheBackend("after the restart");
  const Json after = game->State();
  EXPECT_EQ(after["cats"], before["cats"]);
  EXPECT_EQ(after["curCat"], before["curCat"]);
  for (const char* setting : {"bgm", "sfx", "taptic"})
    EXPECT_EQ(after["settings"][setting], before["settings"][setting]) << setting;
  EXPECT_EQ(after["player"], before["player"]);
  EXPECT_EQ(game->Quit(), 0);
}

TEST_F(ProgramPlayThroughTest, AKillAroundTheClearLosesNothingCommitted) {
  struct Case {
    const char* when;
    std::function<void(ProgramPlayThroughTest&)> reach;
  } const cases[] = {
      {"right after the clear popup opens", [](ProgramPlayThroughTest&) {}},
      {"after the finish answer",
       [](ProgramPlayThroughTest& t) {
         ASSERT_TRUE(
             t.game->WaitFor([&t](const Json&) { return t.server->PlayerState(t.player)->value("gameOpen", 1) == 0; }));
       }},
      {"while going to the next stage",
       [](ProgramPlayThroughTest& t) {
         t.AnswerTheFirstClear();
         if (::testing::Test::HasFatalFailure()) return;
         ASSERT_TRUE(t.game->TapOn("btnNext", "PanelClear"));
         t.game->Frames(3);
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.when);
    ASSERT_NO_FATAL_FAILURE(NewInstall());
    ASSERT_NO_FATAL_FAILURE(PlayToTheClearPopup());
    c.reach(*this);
    game->Kill();
    ASSERT_NO_FATAL_FAILURE(RestartAndCompare(c.when));
    if (HasFatalFailure()) return;
  }
}

// The backend goes down while the finish of the first clear is on its way,
// and the program is killed meanwhile. Both start again: the backend's stars,
// season score and coins catch up with the clear, once.
TEST_F(ProgramPlayThroughTest, AFinishTheBackendNeverHadIsSentAgainAtTheNextStartAndCountedOnce) {
  ASSERT_NO_FATAL_FAILURE(NewInstall());
  ASSERT_NO_FATAL_FAILURE(Start());
  ASSERT_NO_FATAL_FAILURE(ToLobby(true));
  ASSERT_NO_FATAL_FAILURE(EnterTheFirstStage());
  const Json before = *server->PlayerState(player);
  const std::string url = server->BaseUrl();
  const int port = std::stoi(url.substr(url.rfind(':') + 1));
  server->Stop();
  PlayAlongTheSolver();
  // The finish finds no backend: the player is offered to try again, and the program is killed there.
  ASSERT_TRUE(game->WaitFor([](const Json& s) { return HasPopup(s, "vask_Error") && !s.value("busy", true); }))
      << game->State();
  game->Shot("finish_unanswered");
  game->Kill();

  server = online_test::StartBackend((data / "backend").string(), port);
  ASSERT_NO_FATAL_FAILURE(Start());
  ASSERT_NO_FATAL_FAILURE(ToLobby(false));
  const Json after = *server->PlayerState(player);
  EXPECT_EQ(server->RequestCount("/api/game/finish"), 1) << "sent again once";
  const std::string fields = server->LastFields("/api/game/finish");
  const auto sc = fields.find("&sc=");
  ASSERT_NE(sc, std::string::npos) << fields;
  const int found = std::stoi(fields.substr(sc + 4));
  EXPECT_EQ(after.value("stars", 0), before.value("stars", 0) + 3);
  EXPECT_EQ(after.value("seasonScore", 0), before.value("seasonScore", 0) + 35) << "three stars and a first clear";
  EXPECT_EQ(after.value("coin", 0), before.value("coin", 0) + std::min(found, 50));
  EXPECT_EQ(after.value("gameOpen", 1), 0);
  ExpectBalancesOfTheBackend("after the restart");
  EXPECT_TRUE(game->Stars(1, 1).value("cleared", false));
  EXPECT_EQ(game->Quit(), 0);

  ASSERT_NO_FATAL_FAILURE(Start());
  ASSERT_NO_FATAL_FAILURE(ToLobby(false));
  EXPECT_EQ(server->RequestCount("/api/game/finish"), 1) << "nothing left to send";
  EXPECT_EQ(server->PlayerState(player)->value("stars", 0), after.value("stars", 0));
  EXPECT_EQ(game->Quit(), 0);
}

}  // namespace
