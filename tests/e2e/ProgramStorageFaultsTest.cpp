// The program in a child process on a data folder it cannot use as it
// wishes: a second launch on a folder a game already runs on, a disk with no
// room (a file-size limit of 0 makes every write fail as a full disk does),
// an unwritable HOME, and an assets folder that is missing or empty. In each
// the player is told in plain words, plays on where that can be done, and
// nothing the device or the backend committed is lost.

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <thread>

#include "tests/online/support/OnlineTestSupport.h"
#include "tests/support/ChildProgram.h"

namespace {

namespace fs = std::filesystem;
using Json = nlohmann::json;

std::string ReadAll(const fs::path& file) {
  std::ifstream in(file);
  return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

class ProgramStorageFaultsTest : public ::testing::Test {
 public:
  void SetUp() override {
    folder = fs::path(CUSHION_PLAYTHROUGH_DIR) / ::testing::UnitTest::GetInstance()->current_test_info()->name();
    fs::remove_all(folder);
    fs::create_directories(folder);
    data = folder / "data";
    // The backend keeps its files outside the data folder, which the test may make unusable.
    server = online_test::StartBackend((folder / "backend").string());
    assets = folder / "assets";
    const fs::path shipped = fs::path(CUSHION_TEST_ASSETS_DIR);
    fs::create_directories(assets / "Resources/Settings");
    auto linkAllBut = [](const fs::path& from, const fs::path& to, const std::string& except) {
      for (const auto& entry : fs::directory_iterator(from))
        if (entry.path().filename() != except) fs::create_symlink(entry.path(), to / entry.path().filename());
    };
    linkAllBut(shipped, assets, "Resources");
    linkAllBut(shipped / "Resources", assets / "Resources", "Settings");
    linkAllBut(shipped / "Resources/Settings", assets / "Resources/Settings", "GameServiceSettings.json");
    std::ifstream in(shipped / "Resources/Settings/GameServiceSettings.json");
    nlohmann::ordered_json settings = nlohmann::ordered_json::parse(in);
    settings["apiHost"] = server->BaseUrl();
    settings["extraCaFile"] = server->CertificateFile();
    std::ofstream(assets / "Resources/Settings/GameServiceSettings.json", std::ios::trunc) << settings.dump(2);
  }
  void TearDown() override {
    game.reset();
    server->Stop();
  }

  /// The program's variables, with those of `changed` ("NAME=value") in place of the usual ones.
  std::vector<std::string> Environment(const std::vector<std::string>& changed = {}) const {
    std::vector<std::string> env = changed;
    for (const std::string& usual : {"CUSHION_DATA_DIR=" + data.string(), "CUSHION_ASSETS_DIR=" + assets.string(),
                                     std::string("SDL_VIDEODRIVER=dummy"), std::string("SDL_AUDIODRIVER=dummy")}) {
      const std::string name = usual.substr(0, usual.find('=') + 1);
      if (std::none_of(env.begin(), env.end(), [&](const std::string& v) { return v.rfind(name, 0) == 0; }))
        env.push_back(usual);
    }
    return env;
  }
  fs::path Log(int run) const { return folder / ("run" + std::to_string(run) + ".log"); }

  /// The program under `command` (a wrapper's words first, the program after).
  std::unique_ptr<ChildProgram> Launch(const std::vector<std::string>& args, const std::vector<std::string>& env,
                                       const std::vector<std::string>& wrapper = {}) {
    std::vector<std::string> argv = wrapper;
    argv.push_back(CUSHION_PROGRAM_FILE);
    argv.insert(argv.end(), args.begin(), args.end());
    return std::make_unique<ChildProgram>(argv, env, Log(++runs).string());
  }
  void Start(const std::vector<std::string>& env, const std::vector<std::string>& wrapper = {}) {
    game = Launch({"--headless", "--control"}, env, wrapper);
    ASSERT_TRUE(game->running());
  }

  Json Ask(const std::string& line) {
    std::optional<std::string> answer = game->Ask(line);
    if (!answer) {
      ADD_FAILURE() << "no answer to '" << line << "'";
      return Json::object();
    }
    return Json::parse(*answer, nullptr, false);
  }
  bool WaitFor(const std::function<bool(const Json&)>& done, int frames = 3000) {
    for (int n = 0; n < frames; n += 5) {
      if (done(Ask("state"))) return true;
      Ask("frames 5");
      std::this_thread::sleep_for(std::chrono::microseconds(300));
    }
    return done(Ask("state"));
  }
  bool TapOn(const std::string& name, const std::string& under = "") {
    Json found = Ask("find " + name + (under.empty() ? "" : " " + under));
    if (!found.value("found", false)) return false;
    Ask("tap " + std::to_string(found["x"].get<float>()) + " " + std::to_string(found["y"].get<float>()));
    return true;
  }
  static bool Idle(const Json& s) { return !s.value("blocked", true) && !s.value("busy", true); }

  /// Through the title into the lobby, answering what a player answers on the
  /// way: the login as a guest, the guest notice, and the notice that the game
  /// cannot save (`told` counts it).
  void ToLobby(int* told = nullptr) {
    ASSERT_TRUE(WaitFor([&](const Json& s) {
      if (Idle(s) && !s["popups"].empty()) {
        const std::string top = s["popups"].back();
        if (top == "vask_Login") TapOn("btnGuest", "vask_Login");
        if (top == "vask_WarnGuest") TapOn("btnClose", "vask_WarnGuest");
        if (top == "notice") {
          Ask("frames 40");
          Ask("shot " + (folder / ("cannot-save" + std::to_string(runs) + ".png")).string());
          if (told) ++*told;
          TapOn("btnClose", "notice");
        }
      }
      return s.value("scene", "") == "title" && s["popups"].empty() && Idle(s) && !s.value("player", "").empty() &&
             Ask("find btnStartPlay").value("found", false);
    })) << Ask("state");
  }
  int Quit() {
    game->Ask("quit");
    return game->Finish();
  }

  std::vector<fs::path> SetAside() const {
    std::vector<fs::path> out;
    for (const auto& e : fs::directory_iterator(data))
      if (e.path().filename().string().find(".bad-") != std::string::npos) out.push_back(e.path());
    return out;
  }

  fs::path folder, data, assets;
  std::unique_ptr<backend::BackendServer> server;
  std::unique_ptr<ChildProgram> game;
  int runs = 0;
};

TEST_F(ProgramStorageFaultsTest, ASecondLaunchOnTheDataFolderHandsOnItsLinkAndEnds) {
  ASSERT_NO_FATAL_FAILURE(Start(Environment()));
  ASSERT_NO_FATAL_FAILURE(ToLobby());
  const Json before = Ask("state");
  for (const char* link : {"", "cushion://open?wallet=W1", "cushion://open?wallet=W2\nsecond line"}) {
    SCOPED_TRACE(link);
    std::vector<std::string> args = {"--headless", "--frames", "600"};
    if (*link) args.emplace_back(link);
    auto second = Launch(args, Environment());
    ASSERT_TRUE(second->running());
    EXPECT_EQ(second->Finish(std::chrono::milliseconds(10000)), 0);
    EXPECT_NE(ReadAll(Log(runs)).find("already runs"), std::string::npos) << "it says why it ends";
  }
  // The first game plays on, alone on its folder.
  Ask("frames 30");
  const Json after = Ask("state");
  EXPECT_EQ(after["player"], before["player"]);
  EXPECT_EQ(after["balances"], before["balances"]);
  EXPECT_EQ(Quit(), 0);
}

TEST_F(ProgramStorageFaultsTest, AFullDiskKeepsTheStoreTellsThePlayerAndTheNextRunHasEverything) {
  ASSERT_NO_FATAL_FAILURE(Start(Environment()));
  ASSERT_NO_FATAL_FAILURE(ToLobby());
  const Json first = Ask("state");
  EXPECT_EQ(Quit(), 0);

  // No file may grow: every write fails as on a full disk (the limit's signal
  // ignored, as a full disk sends none). The log reaches its file through a
  // pipe and a writer outside the limit; the answers go straight to the test.
  ASSERT_NO_FATAL_FAILURE(Start(
      Environment(), {"/bin/sh", "-c",
                      "{ ( trap '' XFSZ; ulimit -f 0; exec \"$0\" \"$@\" ) 2>&1 1>&3 | cat >&2; } 3>&1"}));
  int told = 0;
  ASSERT_NO_FATAL_FAILURE(ToLobby(&told));
  EXPECT_EQ(told, 1) << "the player hears once that the game cannot save";
  EXPECT_EQ(Ask("state")["player"], first["player"]) << "the same account, read from the store left in place";
  Quit();
  EXPECT_NE(ReadAll(Log(runs)).find(data.string()), std::string::npos);
  EXPECT_EQ(ReadAll(Log(runs)).find("moved to"), std::string::npos);
  EXPECT_TRUE(SetAside().empty()) << "an intact store is never set aside";

  ASSERT_NO_FATAL_FAILURE(Start(Environment()));
  told = 0;
  ASSERT_NO_FATAL_FAILURE(ToLobby(&told));
  EXPECT_EQ(told, 0);
  EXPECT_EQ(Ask("state")["player"], first["player"]);
  EXPECT_EQ(Quit(), 0);
}

TEST_F(ProgramStorageFaultsTest, AnUnwritableHomeIsNamedAndThePlayerPlaysWithoutSaving) {
  // HOME is a file: no folder can be made under it, as on a read-only disk.
  const fs::path home = folder / "home-is-a-file";
  std::ofstream(home) << "not a folder";
  // No CUSHION_DATA_DIR nor XDG_DATA_HOME: the folder comes from HOME.
  ASSERT_NO_FATAL_FAILURE(Start(Environment({"HOME=" + home.string(), "XDG_DATA_HOME=", "CUSHION_DATA_DIR="})));
  int told = 0;
  ASSERT_NO_FATAL_FAILURE(ToLobby(&told));
  EXPECT_EQ(told, 1);
  // The stages are there to play, read from the packaged database.
  ASSERT_TRUE(TapOn("btnStartPlay"));
  ASSERT_TRUE(WaitFor([](const Json& s) {
    return s.value("scene", "") == "Game" && s["board"].is_object() && !s["board"]["blocks"].empty();
  })) << Ask("state");
  EXPECT_EQ(Quit(), 0);
  EXPECT_NE(ReadAll(Log(runs)).find((home / ".local/share/cushion").string()), std::string::npos)
      << "the log names the folder";
}

TEST_F(ProgramStorageFaultsTest, AMissingOrEmptyAssetsFolderNamesTheMissingFileAndExitsWithOne) {
  fs::create_directories(folder / "empty-assets");
  for (const fs::path& where : {folder / "no-assets", folder / "empty-assets"}) {
    SCOPED_TRACE(where.string());
    auto run = Launch({"--headless", "--control"}, Environment({"CUSHION_ASSETS_DIR=" + where.string()}));
    ASSERT_TRUE(run->running());
    EXPECT_EQ(run->Finish(std::chrono::milliseconds(20000)), 1);
    const std::string log = ReadAll(Log(runs));
    EXPECT_NE(log.find(where.string() + "/"), std::string::npos) << "names the missing file: " << log;
  }
}

}  // namespace
