// Where cat profile pictures live and how their folder is removed safely.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "game/manager/CatAssembly.h"
#include "tests/support/EngineFixture.h"

namespace fs = std::filesystem;

namespace {

class ProfilePicturesTest : public EngineTest {
 protected:
  // Makes the parent folders first, as opening the stream would not create them.
  static void Touch(const fs::path& file) {
    fs::create_directories(file.parent_path());
    std::ofstream(file) << "png";
  }
  // Spelled out rather than asked of CatAssembly, so the tests do not lean on the code they check.
  fs::path folder() const { return fs::path(dataDir) / "CatProfile"; }
};

TEST_F(ProfilePicturesTest, PicturesLiveInTheDataFolderByCatId) {
  EXPECT_EQ(CatAssembly::GetCatProfilePicDir(), dataDir + "/CatProfile");
  EXPECT_EQ(CatAssembly::GetCatProfilePicFilePath(7), dataDir + "/CatProfile/Cat_7.png");
}

TEST_F(ProfilePicturesTest, DeleteRemovesTheFolderWithEverythingInIt) {
  Touch(folder() / "Cat_1.png");
  Touch(folder() / "old" / "Cat_2.png");
  // A neighbour of the picture folder, to show that the deletion stops at that folder.
  Touch(fs::path(dataDir) / "keep.txt");
  CatAssembly::DeleteProfilePictures();
  EXPECT_FALSE(fs::exists(folder()));
  EXPECT_TRUE(fs::exists(fs::path(dataDir) / "keep.txt"));
  ClearLogs();
  CatAssembly::DeleteProfilePictures();  // nothing there: nothing happens
  EXPECT_EQ(CountLogs("", engine::LogType::Warning), 0);
}

TEST_F(ProfilePicturesTest, LinksAreRemovedNeverFollowed) {
  // A sibling of the data folder, named after it so that it lies outside everything the deletion
  // may touch.
  const fs::path outside = fs::path(dataDir).parent_path() / (fs::path(dataDir).filename().string() + "-outside");
  Touch(outside / "precious.png");
  // The folder itself a link to elsewhere.
  fs::create_directory_symlink(outside, folder());
  CatAssembly::DeleteProfilePictures();
  // symlink_status looks at the link itself; a plain exists would follow it and report on the
  // target.
  EXPECT_FALSE(fs::exists(fs::symlink_status(folder())));
  EXPECT_TRUE(fs::exists(outside / "precious.png"));
  // A link inside the folder.
  Touch(folder() / "Cat_1.png");
  // Now the folder is real and the link sits inside it, so the recursive removal must drop the
  // link without entering it.
  fs::create_directory_symlink(outside, folder() / "elsewhere");
  CatAssembly::DeleteProfilePictures();
  EXPECT_FALSE(fs::exists(fs::symlink_status(folder())));
  EXPECT_TRUE(fs::exists(outside / "precious.png"));
  // Lies outside the data folder, so the test removes it itself.
  fs::remove_all(outside);
}

TEST_F(ProfilePicturesTest, AFolderThatIsNotAnAbsoluteDataFolderIsRefused) {
  // "/tmp/.." is absolute as written but leads back to the root, so checking for a leading slash
  // is not enough.
  for (const char* dataFolder : {"", "relative/data", "/", "/tmp/.."}) {
    ClearLogs();
    EXPECT_FALSE(CatAssembly::DeleteProfilePicturesIn(dataFolder)) << dataFolder;
    EXPECT_EQ(CountLogs("refused", engine::LogType::Error), 1) << dataFolder;
  }
  // The counterpart: an absolute data folder is accepted, so the refusals above are not simply a
  // function that always says no.
  Touch(folder() / "Cat_1.png");
  EXPECT_TRUE(CatAssembly::DeleteProfilePicturesIn(dataDir));
}

}  // namespace
