#pragma once
// Tests that need a fresh process (state fixed once per process, such as the
// preference store's secret or the culture read from the locale at start-up):
// the parent test runs this test program again on one of its tests, and that
// test does its work only when started so.
//
//   TEST_F(MyTest, SurvivesARestart) {
//     EXPECT_EQ(RunThisProgramOn("MyChild.Writes", {"CUSHION_CHILD_DIR=" + dataDir}), 0);
//   }
//   class MyChild : public ChildEngineTest {};
//   TEST_F(MyChild, Writes) { ... }  // skipped unless started by the test above

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/engine/Clock.h"

/// Runs this test program on the test `filter` with the current environment
/// and `variables` ("NAME=value", each replacing any variable of that name).
/// Returns its exit status, or -1 when it could not run or did not exit.
int RunThisProgramOn(const std::string& filter, const std::vector<std::string>& variables);

/// A test of a child run: the engine on the data folder that the parent names
/// in CUSHION_CHILD_DIR; skipped when the program was not started as a child.
class ChildEngineTest : public ::testing::Test {
 public:
  static constexpr const char* kDirVariable = "CUSHION_CHILD_DIR";

 protected:
  void SetUp() override;
  void TearDown() override;

  engine::FakeClock clock;
  std::string dir;
};
