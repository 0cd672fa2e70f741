// Sharing shares nothing in this program; writing a picture for a share puts
// a PNG inside the data folder, or nothing at all.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "foundation/engine/AssetFiles.h"
#include "foundation/runtime/ServiceHooks.h"
#include "services/share/SocialShareControl.h"
#include "tests/support/EngineFixture.h"

using namespace Korvi;
namespace fs = std::filesystem;

namespace {

// Holds a three by two picture and the names of the exceptions reported during a test. WriteImage
// hands the picture to the shared control and returns its answer: the path written, or an empty
// string.
class SocialShareTest : public EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    // The recorder captures this fixture, so TearDown puts an empty one in its place; a later
    // report would otherwise write into a destroyed object.
    AnalyticsHooks::SetExceptionRecorder(
        [this](const std::string& name, const std::string& reason, const std::string&) { reported.push_back(name); });
    image = engine::Texture2D(3, 2);
    // The colour tells the position: pixel (2, 1) is red 80, green 90, blue 200, alpha 135.
    // Swapped rows, mirrored columns or a lost alpha channel therefore fail the comparison.
    for (int y = 0; y < 2; ++y)
      for (int x = 0; x < 3; ++x)
        image.SetPixel32(x, y,
                         engine::Color32(static_cast<std::uint8_t>(40 * x), static_cast<std::uint8_t>(90 * y), 200,
                                         static_cast<std::uint8_t>(255 - 60 * x)));
  }
  void TearDown() override {
    AnalyticsHooks::SetExceptionRecorder({});
    EngineTest::TearDown();
  }
  std::string WriteImage(const std::string& path) { return SocialShareControl::impl().WriteImage(image, path); }
  std::vector<std::string> reported;
  engine::Texture2D image;
};

TEST_F(SocialShareTest, ThePictureReadsBackPixelForPixel) {
  fs::create_directories(dataDir + "/share");
  const std::string path = WriteImage("share/cat.png");
  // The answer is a resolved path, so the expected one is resolved too.
  EXPECT_EQ(path, fs::weakly_canonical(dataDir + "/share/cat.png").string());
  engine::Texture2D loaded;
  ASSERT_TRUE(loaded.LoadImage(AssetFiles::ReadAll(path)));
  ASSERT_EQ(loaded.width(), 3);
  ASSERT_EQ(loaded.height(), 2);
  for (int y = 0; y < 2; ++y)
    for (int x = 0; x < 3; ++x) {
      EXPECT_TRUE(image.GetPixel32(x, y) == loaded.GetPixel32(x, y)) << x << "," << y;
    }
  EXPECT_TRUE(reported.empty());
  // Sharing itself does nothing, and says nothing.
  ClearLogs();
  SocialShareControl::Share(image, "look", "Cushion");
  SocialShareControl::Share("look", "Cushion");
  EXPECT_TRUE(logs().empty());
}

TEST_F(SocialShareTest, AFailedWriteAnswersEmptyAndIsReportedOnce) {
  EXPECT_EQ(WriteImage("missing/cat.png"), "");
  ASSERT_EQ(reported.size(), 1u);
  EXPECT_FALSE(fs::exists(dataDir + "/missing"));
  // A folder in the picture's place cannot be replaced.
  fs::create_directories(dataDir + "/old/dir.png/inner");
  EXPECT_EQ(WriteImage("old/dir.png"), "");
  // The list grows through the test: one name from the first failure, one from this.
  EXPECT_EQ(reported.size(), 2u);
}

TEST_F(SocialShareTest, APathLeadingOutOfTheDataFolderWritesNothing) {
  // This name begins with the whole data folder path, so a plain comparison of string prefixes
  // would take it for a place inside.
  const std::string outside = dataDir + "-outside";
  fs::create_directories(outside);
  // By its text link/x.png lies inside the data folder; following the link leads out of it.
  fs::create_directory_symlink(outside, dataDir + "/link");
  for (const std::string& path : {std::string("../x.png"), std::string("a/../../x.png"), outside + "/x.png",
                                  std::string("/tmp/x-cushion-share.png"), std::string("link/x.png")}) {
    SCOPED_TRACE(path);
    ClearLogs();
    EXPECT_EQ(WriteImage(path), "");
    EXPECT_EQ(CountLogs("[KORVI::SocialShareImpl] WriteImage::", engine::LogType::Error), 1);
  }
  EXPECT_TRUE(fs::is_empty(outside));
  EXPECT_FALSE(fs::exists(fs::path(dataDir).parent_path() / "x.png"));
  EXPECT_FALSE(fs::exists("/tmp/x-cushion-share.png"));
  // A refused path is logged as an error but not handed to the recorder, unlike the failed writes
  // above.
  EXPECT_TRUE(reported.empty());
  fs::remove_all(outside);
}

}  // namespace
