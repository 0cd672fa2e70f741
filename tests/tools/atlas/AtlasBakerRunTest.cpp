// Runs the atlas baker as the build does, on small fixtures of its own.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

extern char** environ;

namespace fs = std::filesystem;

namespace {

// The exit code stays -1 when the baker could not be started or was ended by a signal, so it
// cannot be mistaken for a normal exit.
struct RunResult {
  int exitCode = -1;
  std::string errors;
};

// Starts the baker with an argument vector (no shell), its stderr to a file.
RunResult Bake(const std::vector<std::string>& args, const fs::path& errFile) {
  std::vector<std::string> argv{ATLAS_BAKER_PATH};
  argv.insert(argv.end(), args.begin(), args.end());
  // posix_spawn wants a null-terminated array of char pointers. These point into argv, which must
  // not change from here on.
  std::vector<char*> raw;
  for (auto& a : argv) raw.push_back(a.data());
  raw.push_back(nullptr);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  // Truncating the file means that `errors` holds the messages of this run alone, even when a test
  // bakes several times.
  posix_spawn_file_actions_addopen(&actions, 2, errFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
  // As in the build: the SVG library's caches are not leaks worth failing on.
  std::vector<std::string> env;
  // An inherited ASAN_OPTIONS is dropped before ours is added, so the child sees exactly one value
  // for it.
  for (char** e = environ; *e; ++e)
    if (std::string(*e).rfind("ASAN_OPTIONS=", 0) != 0) env.emplace_back(*e);
  env.emplace_back("ASAN_OPTIONS=detect_leaks=0");
  std::vector<char*> rawEnv;
  for (auto& e : env) rawEnv.push_back(e.data());
  rawEnv.push_back(nullptr);
  pid_t pid = 0;
  RunResult result;
  if (posix_spawn(&pid, raw[0], &actions, nullptr, raw.data(), rawEnv.data()) == 0) {
    int status = 0;
    waitpid(pid, &status, 0);
    result.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  }
  posix_spawn_file_actions_destroy(&actions);
  // Read only after waitpid has returned, when the baker has finished writing.
  std::ifstream in(errFile);
  std::ostringstream text;
  text << in.rdbuf();
  result.errors = text.str();
  return result;
}

// Gives each test a private tree: sources under art, results in out, the stamp file and the
// captured errors beside them. Run passes the first three to the baker in that order.
class AtlasBakerRun : public ::testing::Test {
 protected:
  void SetUp() override {
    // The process id and the test name keep tests that run in parallel out of each other's
    // folders.
    root = fs::temp_directory_path() / ("atlas-baker-test-" + std::to_string(::getpid()) + "-" +
                                        ::testing::UnitTest::GetInstance()->current_test_info()->name());
    // A crashed earlier run with the same process id may have left files behind.
    fs::remove_all(root);
    fs::create_directories(root / "art" / "Icons");
  }
  void TearDown() override { fs::remove_all(root); }
  // The temporary stream closes at the end of the statement, so the text is on disk before the
  // baker starts.
  void Write(const std::string& rel, const std::string& text) { std::ofstream(root / "art" / rel) << text; }
  RunResult Run() {
    return Bake({(root / "art").string(), (root / "out").string(), (root / "stamp").string()}, root / "err.txt");
  }
  fs::path root;
};

// The four border numbers all differ, so a swapped side would show up in the index.
const char* kSquare =
    R"(<svg xmlns="http://www.w3.org/2000/svg" width="20" height="10" data-border="2 3 4 5"><rect width="20" height="10" fill="#f00"/></svg>)";

TEST_F(AtlasBakerRun, BakesAPageAndItsIndexAndWritesTheStamp) {
  Write("Icons/Square.svg", kSquare);
  RunResult r = Run();
  ASSERT_EQ(r.exitCode, 0) << r.errors;
  EXPECT_TRUE(fs::exists(root / "out" / "Icons.png"));
  EXPECT_TRUE(fs::exists(root / "stamp"));
  nlohmann::json index = nlohmann::json::parse(std::ifstream(root / "out" / "Icons.json"));
  ASSERT_EQ(index["sprites"].size(), 1u);
  EXPECT_EQ(index["sprites"][0]["name"], "Square");
  EXPECT_EQ(index["sprites"][0]["w"], 20);
  EXPECT_EQ(index["sprites"][0]["border"], nlohmann::json({2, 3, 4, 5}));
}

TEST_F(AtlasBakerRun, SecondRunOverUnchangedSourcesLeavesThePageAloneAndAChangeRebakesIt) {
  Write("Icons/Square.svg", kSquare);
  ASSERT_EQ(Run().exitCode, 0);
  auto firstTime = fs::last_write_time(root / "out" / "Icons.png");
  // The page is made an hour older so that a rewrite is visible even where file times are coarse.
  // Without this, a quick second bake could leave the same time and look like no bake at all.
  fs::last_write_time(root / "out" / "Icons.png", firstTime - std::chrono::hours(1));
  // The time is read back because the file system may round what was set.
  auto aged = fs::last_write_time(root / "out" / "Icons.png");
  ASSERT_EQ(Run().exitCode, 0);
  EXPECT_EQ(fs::last_write_time(root / "out" / "Icons.png"), aged) << "another build tree finds it current";
  // Only the fill colour changes, from #f00 to #0f0. The text keeps its length, so a check of the
  // file size alone would miss it.
  Write("Icons/Square.svg", std::string(kSquare).replace(std::string(kSquare).find("#f00"), 4, "#0f0"));
  ASSERT_EQ(Run().exitCode, 0);
  EXPECT_NE(fs::last_write_time(root / "out" / "Icons.png"), aged);
}

TEST_F(AtlasBakerRun, FailsWithTheFileNameWhenASourceIsBroken) {
  struct Case {
    const char* svg;
    const char* message;
  };
  // The cases are cut-off markup, a missing size, two border numbers in place of four, and a
  // border that does not fit: 6 and 6 take 12 of the 10 pixels, though either alone would fit.
  const Case cases[] = {
      {R"(<svg xmlns="http://www.w3.org/2000/svg" width="10" height="10"><rect)", "not a valid SVG"},
      {R"(<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 10 10"><rect width="1" height="1"/></svg>)",
       "needs a width and a height"},
      {R"(<svg xmlns="http://www.w3.org/2000/svg" width="10" height="10" data-border="1 2"></svg>)",
       "data-border needs 4 numbers"},
      {R"(<svg xmlns="http://www.w3.org/2000/svg" width="10" height="10" data-border="6 0 6 0"></svg>)",
       "larger than the sprite"},
  };
  // Each pass overwrites the same Broken.svg, so just one fault is present at a time. No pass
  // succeeds, so a stamp found at any point would come from a failed bake.
  for (const Case& c : cases) {
    Write("Icons/Broken.svg", c.svg);
    RunResult r = Run();
    EXPECT_EQ(r.exitCode, 1) << c.message;
    // The message has to name the source file as well as the fault, so that a failed build shows
    // which drawing to mend.
    EXPECT_NE(r.errors.find("Broken.svg"), std::string::npos) << r.errors;
    EXPECT_NE(r.errors.find(c.message), std::string::npos) << r.errors;
    EXPECT_FALSE(fs::exists(root / "stamp")) << "a failed bake leaves the build step to run again";
  }
}

}  // namespace
