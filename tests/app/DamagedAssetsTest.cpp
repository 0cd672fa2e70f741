// A damaged or missing asset costs the game that piece only: the program runs
// on a copy of the assets folder with a truncated atlas image, an animation
// clip that is not JSON and a sound taken away; each is logged with its file's
// path, and the first stage is still played to its clear.
//
// The loaders keep what they loaded for the whole process, so the damaged
// folder is played in a process of its own.

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/engine/Application.h"
#include "shell/tables/TableStage.h"
#include "tests/app/FlowTestSupport.h"
#include "tests/game/play/PlayFixture.h"
#include "tests/support/ChildRun.h"

namespace {

namespace fs = std::filesystem;
using Korvi::PopupType;
using Korvi::SceneType;

constexpr const char* kVariable = "CUSHION_DAMAGED_ASSETS";

// The damaged files, relative to the Resources folder.
constexpr const char* kTruncatedPng = "Atlas/Game.png";
constexpr const char* kBadClip = "Anim/LAni_stageclear_in.json";
constexpr const char* kMissingSound = "Sound/SFX_Move.wav";

// `from` again under `to`: folders on the way to a damaged file are made, every
// other entry is a link to the original.
void LinkTree(const fs::path& from, const fs::path& to, const std::vector<fs::path>& damaged) {
  fs::create_directories(to);
  for (const fs::directory_entry& entry : fs::directory_iterator(from)) {
    const fs::path name = entry.path().filename();
    bool onTheWay = false;
    for (const fs::path& d : damaged) onTheWay = onTheWay || (entry.is_directory() && *d.begin() == name);
    if (onTheWay) {
      std::vector<fs::path> inside;
      for (const fs::path& d : damaged)
        if (*d.begin() == name) inside.push_back(d.lexically_relative(name));
      LinkTree(entry.path(), to / name, inside);
    } else if (std::find(damaged.begin(), damaged.end(), name) == damaged.end()) {
      fs::create_symlink(entry.path(), to / name);
    }
  }
}

TEST(DamagedAssetsTest, EachDamagedFileIsLoggedWithItsPathAndTheFirstStageStillClears) {
  const fs::path original = CUSHION_ASSETS_DIR_DEFAULT;
  const fs::path copy = fs::temp_directory_path() / ("cushion-damaged-" + std::to_string(::getpid()));
  fs::remove_all(copy);
  fs::create_directories(copy);
  fs::create_symlink(original / "StreamingAssets", copy / "StreamingAssets");
  LinkTree(original / "Resources", copy / "Resources", {kTruncatedPng, kBadClip, kMissingSound});

  // Half an image: its header reads, its data ends early.
  std::ifstream png(original / "Resources" / kTruncatedPng, std::ios::binary);
  std::string bytes((std::istreambuf_iterator<char>(png)), std::istreambuf_iterator<char>());
  ASSERT_GT(bytes.size(), 100u);
  std::ofstream(copy / "Resources" / kTruncatedPng, std::ios::binary) << bytes.substr(0, bytes.size() / 2);
  std::ofstream(copy / "Resources" / kBadClip) << "{\"name\": \"LAni_stageclear_in\", \"curves\": [{\"path\": ";

  EXPECT_EQ(
      RunThisProgramOn("DamagedAssetsChild.*", {"CUSHION_ASSETS_DIR=" + copy.string(), std::string(kVariable) + "=1"}),
      0);
  fs::remove_all(copy);
}

// The program on the damaged folder, as the test above starts it.
class DamagedAssetsChild : public flowtest::FlowTest {
 protected:
  void SetUp() override {
    if (!std::getenv(kVariable)) GTEST_SKIP() << "runs only as a child of DamagedAssetsTest";
    started_ = true;
    FlowTest::SetUp();
  }
  void TearDown() override {
    if (started_) FlowTest::TearDown();
  }

  /// The first stage runs in hint mode: a touch on the block the hint shows
  /// moves it one step of the solution.
  void TouchBlock(int index) {
    const engine::Vector2 at = playtest::PlayTest::CellCentre(playtest::PlayTest::board().Blocks()[index]);
    engine::Input::InjectPointerDown(at);
    StepFrames(1);
    engine::Input::InjectPointerUp(at);
    StepSeconds(0.5);
  }

 private:
  bool started_ = false;
};

TEST_F(DamagedAssetsChild, PlaysTheFirstStage) {
  SignedInBefore();
  Boot();
  ASSERT_TRUE(Pump(&InLobby));
  StepSeconds(1);
  Tap(Title()->btnStartPlay.get());
  ASSERT_TRUE(Pump([] { return Manager()->GetCurSceneType() == SceneType::Game; }));
  ASSERT_TRUE(Pump([] { return Top() == PopupType::none && !Manager()->IsBlocked(); })) << "the stage's banner leaves";
  StepFrames(2);  // the game view takes touches again from its next update

  ASSERT_TRUE(GameControllerBase::HintMode() && GameControllerBase::sln());
  const std::vector<Board> boards = GameControllerBase::sln()->ToArray();
  for (size_t k = 1; k < boards.size(); ++k) {
    TouchBlock(boards[k].HighlightIndex());
    ASSERT_TRUE(playtest::PlayTest::board().Equals(boards[k])) << "step " << k;
  }
  EXPECT_TRUE(Pump([] { return IsOpen(PopupType::clear); })) << "the clear popup opens";
  EXPECT_TRUE(TableStage::instance()->IsCleared(1, 1));

  for (const char* damaged : {kTruncatedPng, kBadClip, kMissingSound}) {
    const std::string file = engine::Application::resourcesPath() + "/" + damaged;
    EXPECT_TRUE(CountLogs(file, engine::LogType::Warning) > 0) << "nothing logged names " << file;
  }
}

}  // namespace
