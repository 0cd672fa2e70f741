/*
 * Tests how packaged assets are fetched, copied into the persistent data folder and read back, and
 * how external programs are run and logged. The fixture replaces the packaged source with an
 * in-memory map and captures error reports, so tests can count fetches and see write failures. Two
 * entry points are contrasted: the utility reports a write into a missing folder, while the
 * streaming provider creates that folder. Path tests check that names leading outside the data
 * folder are refused before a fetch or write. Process tests judge results through the log.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>

#include "foundation/engine/AssetProviders.h"
#include "foundation/engine/ProcessUtil.h"
#include "foundation/engine/StreamingAssetUtil.h"
#include "foundation/runtime/Errors.h"
#include "foundation/runtime/ServiceHooks.h"
#include "platform/engine/Application.h"
#include "tests/support/EngineFixture.h"

using namespace Korvi;
namespace fs = std::filesystem;

namespace {

/// A packaged folder in memory that counts its fetches, and a reporter that
/// records what reaches analytics.
class AssetFilesTest : public EngineTest {
 protected:
  // The base setup runs first. Both hooks are global and capture this fixture, so they must be
  // removed again in TearDown before it is destroyed.
  void SetUp() override {
    EngineTest::SetUp();
    AssetFiles::SetPackagedSource([this](const std::string& p) -> AssetFiles::FetchResult {
      fetches++;
      auto it = packaged.find(p);
      // An absent entry gives no content plus an error text, which differs from a file that exists
      // but is empty.
      if (it == packaged.end()) return {std::nullopt, "404 Not Found"};
      return {AssetFiles::ToBytes(it->second), ""};
    });
    AnalyticsHooks::SetExceptionRecorder([this](const std::string& n, const std::string& r, const std::string& st) {
      reports.push_back(n + ": " + r);
      stacks.push_back(st);
    });
  }
  void TearDown() override {
    AssetFiles::SetPackagedSource({});
    AnalyticsHooks::SetExceptionRecorder({});
    // Clears the global providers so that an implementation used by one test does not carry over
    // into the next.
    PersistentAssetProvider::SetImpl(nullptr);
    StreamingAssetProvider::SetImpl(nullptr);
    EngineTest::TearDown();
  }
  std::string Data(const std::string& rel) const { return (fs::path(engine::Application::persistentDataPath()) / rel).string(); }
  // A missing file reads as an empty string here, so tests that care about existence check it
  // separately.
  std::string FileText(const std::string& rel) const {
    std::ifstream in(Data(rel), std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  }

  std::map<std::string, std::string> packaged{{"lang.json", "{\"hi\":1}"}, {"pack/lang.json", "nested"}};
  int fetches = 0;
  std::vector<std::string> reports;
  std::vector<std::string> stacks;
};

TEST_F(AssetFilesTest, FirstReadFetchesAndKeepsACopyLaterReadsUseIt) {
  auto first = StreamingAssetUtil::ReadBytes("lang.json");
  ASSERT_TRUE(first);
  EXPECT_EQ(AssetFiles::ToText(*first), "{\"hi\":1}");
  EXPECT_EQ(FileText("lang.json"), "{\"hi\":1}");
  // Changing the source after the first read tells the two apart: old text means the copy was
  // used, new text means a fetch.
  packaged["lang.json"] = "changed";
  EXPECT_EQ(StreamingAssetUtil::ReadText("lang.json"), "{\"hi\":1}");  // the copy wins
  EXPECT_EQ(fetches, 1);
  EXPECT_EQ(StreamingAssetUtil::ReadText("lang.json", true), "changed");  // clean fetches again
  EXPECT_EQ(FileText("lang.json"), "changed");
  EXPECT_EQ(fetches, 2);
  EXPECT_TRUE(reports.empty());
}

TEST_F(AssetFilesTest, AMissingPackagedFileLeavesAnEmptyCopy) {
  EXPECT_FALSE(StreamingAssetUtil::ReadBytes("none.bin"));
  EXPECT_TRUE(fs::exists(Data("none.bin")));
  // The empty file left by the failed fetch now counts as the copy. The second read therefore
  // succeeds with no bytes and does not fetch again, so the fetch count stays at 1.
  auto again = StreamingAssetUtil::ReadBytes("none.bin");
  ASSERT_TRUE(again);
  EXPECT_TRUE(again->empty());
  EXPECT_EQ(StreamingAssetUtil::ReadText("none.bin"), "");
  EXPECT_EQ(fetches, 1);
}

TEST_F(AssetFilesTest, ReadIntoAMissingFolderReportsTheWriteAndFetchesAgain) {
  EXPECT_EQ(StreamingAssetUtil::ReadText("pack/lang.json"), "nested");
  // The content is still returned although the copy could not be written. With no copy on disk,
  // the next read fetches and reports once more.
  ASSERT_EQ(reports.size(), 1u);
  EXPECT_FALSE(fs::exists(Data("pack/lang.json")));
  EXPECT_EQ(StreamingAssetUtil::ReadText("pack/lang.json"), "nested");
  EXPECT_EQ(fetches, 2);
  EXPECT_EQ(reports.size(), 2u);

  // The provider creates the folder and keeps the copy.
  EXPECT_EQ(StreamingAssetProvider::impl().ReadText("pack/lang.json"), "nested");
  EXPECT_EQ(FileText("pack/lang.json"), "nested");
  EXPECT_EQ(reports.size(), 2u);
  EXPECT_TRUE(StreamingAssetProvider::impl().IsExists("pack/lang.json"));
}

TEST_F(AssetFilesTest, WritesReplaceWholeFilesAndReportFailures) {
  std::string path = StreamingAssetUtil::WriteText("note.txt", "first version, longer");
  EXPECT_EQ(path, fs::weakly_canonical(Data("note.txt")).string());
  // The new text is shorter than the old one, so an overwrite without truncation would leave a
  // visible tail.
  StreamingAssetUtil::WriteText("note.txt", "second");
  EXPECT_EQ(FileText("note.txt"), "second");
  // No file with a .tmp name may remain in the data folder after a finished write.
  for (const auto& entry : fs::directory_iterator(engine::Application::persistentDataPath()))
    EXPECT_EQ(entry.path().string().find(".tmp"), std::string::npos) << "temporary file left behind";

  std::string missing = StreamingAssetUtil::WriteBytes("nofolder/pic.png", {1, 2, 3});
  EXPECT_EQ(missing, fs::weakly_canonical(Data("nofolder/pic.png")).string());  // returned all the same
  ASSERT_EQ(reports.size(), 1u);
  EXPECT_NE(reports[0].find("nofolder/pic.png"), std::string::npos);
  EXPECT_FALSE(stacks[0].empty());
}

TEST_F(AssetFilesTest, LocationsFileRemovalAndFolders) {
  EXPECT_EQ(StreamingAssetUtil::GetLocations("a.txt"), StreamingAssetUtil::LocationType::None);
  EXPECT_FALSE(StreamingAssetUtil::IsExists("a.txt"));
  StreamingAssetUtil::WriteText("a.txt", "x");
  EXPECT_EQ(StreamingAssetUtil::GetLocations("a.txt"), StreamingAssetUtil::LocationType::PersistentData);
  EXPECT_TRUE(StreamingAssetUtil::IsExists("a.txt"));
  StreamingAssetUtil::RemoveFile("a.txt");
  StreamingAssetUtil::RemoveFile("a.txt");  // missing: nothing
  EXPECT_FALSE(StreamingAssetUtil::IsExists("a.txt"));

  // The folder has to exist before the writes below, because WriteText does not create it.
  StreamingAssetUtil::CreateDirectory("cache/deep");
  StreamingAssetUtil::WriteText("cache/one", "1");
  StreamingAssetUtil::WriteText("cache/two", "2");
  StreamingAssetUtil::RemoveFiles("cache");
  EXPECT_FALSE(fs::exists(Data("cache/one")));
  EXPECT_TRUE(fs::is_directory(Data("cache/deep")));  // sub-folders stay
  // Unlike RemoveFile, which ignores a missing file, clearing a missing folder throws.
  EXPECT_THROW(StreamingAssetUtil::RemoveFiles("nothere"), fs::filesystem_error);
}

TEST_F(AssetFilesTest, PathsThatLeaveTheDataFolderAreRefused) {
  // The second path goes down one folder and up two, so it ends outside even though it starts with
  // an ordinary name.
  const char* bad[] = {"../escape.txt", "a/../../escape.txt", "/etc/passwd", "/tmp/x.txt"};
  for (const char* p : bad) {
    EXPECT_THROW(StreamingAssetUtil::WriteText(p, "x"), ArgumentError) << p;
    EXPECT_THROW(StreamingAssetUtil::ReadBytes(p), ArgumentError) << p;
    EXPECT_THROW(PersistentAssetProvider::impl().GetRealPath(p), ArgumentError) << p;
    EXPECT_THROW(StreamingAssetProvider::impl().Touch(p), ArgumentError) << p;
  }
  // A sibling folder whose name merely starts with the data folder's is outside too.
  std::string data = engine::Application::persistentDataPath();
  EXPECT_THROW(PersistentAssetProvider::impl().GetRealPath(data + "-other/x"), ArgumentError);
  // The refusal comes before the packaged source is asked, so a rejected path costs no fetch.
  EXPECT_EQ(fetches, 0);
  EXPECT_FALSE(fs::exists(fs::path(data).parent_path() / "escape.txt"));
}

TEST_F(AssetFilesTest, SymbolicLinksOutOfTheDataFolderAreRefused) {
  fs::path outside = fs::path(engine::Application::persistentDataPath()).parent_path() / "outside-dir";
  fs::create_directories(outside);
  // The link itself sits inside the data folder, but its target does not. Comparing path text
  // alone would miss this, so links must be resolved before the check.
  fs::create_directory_symlink(outside, Data("link"));
  EXPECT_THROW(StreamingAssetUtil::WriteText("link/x.txt", "x"), ArgumentError);
  EXPECT_FALSE(fs::exists(outside / "x.txt"));
  fs::remove_all(outside);
}

TEST_F(AssetFilesTest, PersistentProviderKeepsPathsInsideAsTheyAre) {
  auto& p = PersistentAssetProvider::impl();
  std::string inside = p.GetRealPath("f.txt");
  // Resolving is repeatable: an absolute path already inside the folder comes back unchanged, so
  // callers may pass on a returned path.
  EXPECT_EQ(p.GetRealPath(inside), inside);
  EXPECT_FALSE(p.ReadText("f.txt"));
  EXPECT_EQ(p.WriteText("f.txt", "abc"), inside);
  EXPECT_EQ(p.ReadText(inside), "abc");
  EXPECT_TRUE(p.IsExists("f.txt"));
  p.WriteText("missing/f.txt", "abc");
  // The earlier read of a missing file added no report; the single one comes from the failed
  // write.
  EXPECT_EQ(reports.size(), 1u);
}

TEST_F(AssetFilesTest, TouchMakesTheCopyOnlyWhenNeeded) {
  auto& s = StreamingAssetProvider::impl();
  EXPECT_FALSE(s.Touch("none.bin"));
  // Unlike ReadBytes, a failed Touch leaves no empty copy behind.
  EXPECT_FALSE(fs::exists(Data("none.bin")));
  EXPECT_TRUE(s.Touch("pack/lang.json"));
  EXPECT_EQ(FileText("pack/lang.json"), "nested");
  packaged["pack/lang.json"] = "new";
  EXPECT_TRUE(s.Touch("pack/lang.json"));
  // One fetch was for none.bin and one for the first Touch of the nested file. The second Touch
  // found the copy and fetched nothing.
  EXPECT_EQ(fetches, 2);
  EXPECT_EQ(FileText("pack/lang.json"), "nested");
  EXPECT_TRUE(s.Touch("pack/lang.json", true));
  EXPECT_EQ(FileText("pack/lang.json"), "new");
}

TEST_F(AssetFilesTest, AWriteFailureBeforeAnalyticsStartsIsLoggedNotThrown) {
  // Without a recorder the failure has to go to the log, and the caller still sees no exception.
  AnalyticsHooks::SetExceptionRecorder({});
  EXPECT_NO_THROW(StreamingAssetUtil::WriteText("missing/x.txt", "x"));
  EXPECT_TRUE(LogContains("missing/x.txt"));
}

TEST_F(AssetFilesTest, DefaultPackagedSourceReadsThePackagedFolderOnly) {
  AssetFiles::SetPackagedSource({});
  // A path that climbs out of the packaged folder gives an error and no content instead of an
  // exception.
  auto r = AssetFiles::FetchPackaged("../Resources/anything");
  EXPECT_FALSE(r.content);
  EXPECT_FALSE(r.error.empty());
  EXPECT_FALSE(AssetFiles::FetchPackaged("surely-not-packaged.bin").error.empty());
}

class ProcessUtilTest : public EngineTest {};

TEST_F(ProcessUtilTest, LogsTheCallAndTheOutcome) {
  // The printed output decides the outcome, not the exit code: echo exits normally in both calls,
  // yet "1" is a success and "0" a failure.
  ProcessUtil::CallExternalProgram("echo", {"1"});
  EXPECT_TRUE(LogContains("[CALL External Program] echo 1"));
  EXPECT_TRUE(LogContains("SUCCESS"));
  // Logs are cleared between calls so that a match cannot come from an earlier program.
  ClearLogs();
  ProcessUtil::CallExternalProgram("echo", {"0"});
  EXPECT_TRUE(LogContains("FAIL\n\n0\n\n"));
  ClearLogs();
  // Arguments never reach a shell: this is one argument, printed as it is.
  ProcessUtil::CallExternalProgram("echo", {"1; touch /tmp/cushion-should-not-exist"});
  EXPECT_TRUE(LogContains("FAIL\n\n1; touch /tmp/cushion-should-not-exist\n\n"));
  EXPECT_FALSE(fs::exists("/tmp/cushion-should-not-exist"));
  ClearLogs();
  ProcessUtil::CallExternalProgram("sh", {"-c", "echo oops >&2; echo 1"});
  // Error output is logged but does not turn the result into a failure, since standard output
  // still says 1.
  EXPECT_TRUE(LogContains("oops\n\n"));
  EXPECT_TRUE(LogContains("SUCCESS"));
  ClearLogs();
  // A child that fills its error stream first must not stall the read of its output.
  ProcessUtil::CallExternalProgram("sh", {"-c", "head -c 300000 /dev/zero | tr '\\0' x >&2; echo 1"});
  // 300000 bytes exceed a normal pipe buffer (64 KiB on Linux). Reading output to its end before
  // touching the error stream would leave both processes waiting on each other.
  EXPECT_TRUE(LogContains("SUCCESS"));
  ClearLogs();
  ProcessUtil::CallExternalProgram("/no/such/program-xyz");
  // A program that cannot be started gives exactly one error entry and no exception.
  EXPECT_EQ(CountLogs("program-xyz", engine::LogType::Error), 1);
}

}  // namespace
