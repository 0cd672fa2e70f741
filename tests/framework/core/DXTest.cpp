/*
 * Checks DX, a log that collects timed entries with the caller's stack, echoes them to the engine
 * log and writes them to a file when its object is destroyed. The fixture sets a fixed clock and
 * the tests set a made-up stack text, so whole entries and file names can be compared exactly.
 * After Dispose the log is silent until Reopen.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "framework/core/DX.h"
#include "framework/time/DateTime.h"
#include "platform/engine/GameObject.h"
#include "tests/support/EngineFixture.h"

namespace Korvi {
namespace {

class DXTest : public EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    // An earlier test may have ended with Dispose, which leaves the log silent.
    DX::Reopen();
    // The extra 1234567 ticks of 100 ns show up as 12345 in an entry: the first five digits of the
    // fraction, cut and not rounded.
    const std::int64_t ticks = DateTime(2026, 12, 18, 9, 5, 3, DateTimeKind::Utc, 1234567).Ticks();
    DateTime::SetClock([ticks] { return ticks; }, [](std::int64_t) { return TimeSpan(); });
  }
  void TearDown() override {
    DX::stackText = saved;
    DateTime::SetClock(nullptr, nullptr);
    EngineTest::TearDown();
  }
  void Dispose() { engine::Object::DestroyImmediate(DX::instance()->gameObject()); }
  static std::string Read(const std::string& path) {
    std::ifstream in(path);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
  }
  // Taken when the fixture is built, before a test replaces it; TearDown puts it back because the
  // hook is static.
  std::function<std::string()> saved = DX::stackText;
};

TEST_F(DXTest, EntryKeepsTheTimeTheMessageAndTheCallersFrames) {
  // The first three lines are dropped as the log's own frames; each line left gets a tab.
  DX::stackText = [] { return std::string("log1\nlog2\nlog3\ncaller\nmain"); };
  DX::LogWarning("nothing changed");
  EXPECT_EQ(DX::text(), "09:05:03 12345] nothing changed\n\tcaller\n\tmain\n");
  EXPECT_EQ(CountLogs("nothing changed", engine::LogType::Warning), 1);
  EXPECT_NE(engine::GameObject::Find("_DX"), nullptr);
}

TEST_F(DXTest, DefaultStackTextHasOneFramePerLine) {
  ASSERT_TRUE(saved);
  const std::string stack = saved();
  EXPECT_GE(std::count(stack.begin(), stack.end(), '\n'), 3);
}

TEST_F(DXTest, ShortStackGivesAnEmptyLine) {
  DX::stackText = [] { return std::string("a\nb\nc"); };
  DX::Log("m");
  EXPECT_EQ(DX::text(), "09:05:03 12345] m\n\n");
}

TEST_F(DXTest, DestroyWritesAUniqueFileInTheLogFolderAndSilencesTheLog) {
  DX::stackText = [] { return std::string(); };
  DX::LogWarning("first run");
  Dispose();
  const std::string expected = dataDir + "/logs/2026-12-18 090503.log";
  EXPECT_EQ(DX::lastFile(), expected);
  EXPECT_EQ(Read(expected), "09:05:03 12345] first run\n\n");
  struct stat st {};
  ASSERT_EQ(stat(expected.c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 0777, 0600u);

  ClearLogs();
  DX::LogWarning("after");
  EXPECT_EQ(CountLogs("after"), 0);

  // A second run in the same second keeps the first file.
  DX::Reopen();
  DX::LogWarning("second run");
  Dispose();
  EXPECT_EQ(DX::lastFile(), dataDir + "/logs/2026-12-18 090503 (2).log");
  EXPECT_EQ(Read(expected), "09:05:03 12345] first run\n\n");
}

TEST_F(DXTest, NeverWritesThroughASymbolicLink) {
  DX::stackText = [] { return std::string(); };
  std::filesystem::create_directories(dataDir + "/logs");
  const std::string victim = dataDir + "/victim.txt";
  std::ofstream(victim) << "keep";
  // The name the log would take is already a link, so it must move on to the (2) name; writing
  // through the link would change the victim's text.
  ASSERT_EQ(symlink(victim.c_str(), (dataDir + "/logs/2026-12-18 090503.log").c_str()), 0);
  DX::LogWarning("x");
  Dispose();
  EXPECT_EQ(Read(victim), "keep");
  EXPECT_EQ(DX::lastFile(), dataDir + "/logs/2026-12-18 090503 (2).log");
}

TEST_F(DXTest, LogFolderThatIsALinkIsRefused) {
  DX::stackText = [] { return std::string(); };
  std::filesystem::create_directories(dataDir + "/elsewhere");
  // symlink fails if the path exists, so a folder already there has to go first.
  std::filesystem::remove_all(dataDir + "/logs");
  ASSERT_EQ(symlink((dataDir + "/elsewhere").c_str(), (dataDir + "/logs").c_str()), 0);
  DX::LogWarning("x");
  Dispose();
  EXPECT_TRUE(std::filesystem::is_empty(dataDir + "/elsewhere"));
  EXPECT_EQ(CountLogs("the log folder cannot be used", engine::LogType::Error), 1);
}

}  // namespace
}  // namespace Korvi
