// What the program and the local backend do with command lines and control
// lines they cannot use: each is answered (a usage and exit status 2, or an
// error line) and nothing runs unbounded; SIGTERM ends a run between frames.

#include <gtest/gtest.h>
#include <signal.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "tests/support/ChildProgram.h"

namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

// Runs the program and the backend as child processes and checks how they answer input they cannot
// use. A test gets a folder named after it, with the child's data and a numbered log for its error
// output. Exit statuses, that log and the answers to control lines are the evidence, and the waits
// on a child have time limits.
class ProgramInputTest : public ::testing::Test {
 public:
  void SetUp() override {
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    folder = fs::path(CUSHION_PLAYTHROUGH_DIR) / info->name();
    // Removes what an earlier run left, so an old log cannot satisfy a check.
    fs::remove_all(folder);
    fs::create_directories(folder / "data");
  }
  std::vector<std::string> Environment() const {
    // The dummy drivers let SDL run without a display or a sound device.
    return {"CUSHION_DATA_DIR=" + (folder / "data").string(), "CUSHION_ASSETS_DIR=" CUSHION_TEST_ASSETS_DIR,
            "SDL_VIDEODRIVER=dummy", "SDL_AUDIODRIVER=dummy"};
  }
  std::string Stderr(int run) const {
    std::stringstream text;
    text << std::ifstream(folder / ("run" + std::to_string(run) + ".log")).rdbuf();
    return text.str();
  }
  std::string StderrFile(int run) const { return (folder / ("run" + std::to_string(run) + ".log")).string(); }

  fs::path folder;
};

TEST_F(ProgramInputTest, CommandLinesThatCannotBeUsedPrintTheUsageAndEndWithStatusTwo) {
  struct Case {
    std::vector<std::string> argv;
    const char* message;
  } const cases[] = {
      {{CUSHION_PROGRAM_FILE, "--headless", "--frames", "99999999999999999999"}, "--frames wants a number"},
      {{CUSHION_PROGRAM_FILE, "--headless", "--frames", "-1"}, "--frames wants a number"},
      {{CUSHION_BACKEND_FILE, "--help"}, "usage:"},
      {{CUSHION_BACKEND_FILE, "--frobnicate"}, "usage:"},
      {{CUSHION_BACKEND_FILE, "--port"}, "usage:"},
      {{CUSHION_BACKEND_FILE, "--port", "abc"}, "--port wants a port number"},
      {{CUSHION_BACKEND_FILE, "--port", "99999"}, "--port wants a port number"},
      {{CUSHION_BACKEND_FILE, "--port", "18443x"}, "--port wants a port number"},
  };
  int run = 0;
  for (const Case& c : cases) {
    // Numbers the children from 1, so their messages land in separate logs.
    ++run;
    // Labels a failure with the option and its last argument, for example "--port abc".
    SCOPED_TRACE(c.argv[1] + (c.argv.size() > 2 ? " " + c.argv.back() : ""));
    ChildProgram child(c.argv, Environment(), StderrFile(run));
    ASSERT_TRUE(child.running());
    EXPECT_EQ(child.Finish(20s), 2) << "ended with status 2 at once, serving or running nothing";
    EXPECT_NE(Stderr(run).find(c.message), std::string::npos) << Stderr(run);
  }
}

TEST_F(ProgramInputTest, TheControlHookAnswersLinesItCannotUseAndSigtermEndsARunBetweenFrames) {
  ChildProgram game({CUSHION_PROGRAM_FILE, "--headless", "--control"}, Environment(), StderrFile(1));
  ASSERT_TRUE(game.running());
  auto ask = [&](const std::string& line) {
    const auto answer = game.Ask(line, 60s);
    EXPECT_TRUE(answer) << line;
    // Parsing does not throw here: malformed text gives a discarded value and a missing answer
    // gives null, and neither passes the object check below.
    return nlohmann::json::parse(answer.value_or("null"), nullptr, false);
  };
  // Covers bytes that are not valid UTF-8 and counts that are too large; 36001 is one above the
  // longest run allowed.
  for (const char* line : {"\xFF\xFE", "tap\xC3( 1 2", "frames 99999999999", "frames 36001",
                           "drag 1 1 2 2 99999999"}) {
    const auto answer = ask(line);
    EXPECT_TRUE(answer.is_object() && answer.contains("error")) << line << " -> " << answer;
  }
  // Here a bad byte is just a name that matches nothing. The default of true makes an answer
  // without the field fail.
  EXPECT_EQ(ask("find \x80").value("found", true), false);
  EXPECT_EQ(ask("frames 2").value("ok", false), true) << "the program answers on";

  // The longest run allowed, ended early by SIGTERM.
  EXPECT_FALSE(game.Ask("frames 36000", 500ms)) << "still running its frames";
  // Status 0 shows that the program handled the signal and left normally, with most of its 36000
  // frames still to run.
  game.Signal(SIGTERM);
  EXPECT_EQ(game.Finish(20s), 0) << "ended between two frames, as quit does";
}

}  // namespace
