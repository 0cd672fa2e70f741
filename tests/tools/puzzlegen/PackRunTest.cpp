// The database must not depend on the number of threads that made it: every tree shares one
// file through a stamp of the generator's inputs, and CI makes it with whatever cores it has.

#include <gtest/gtest.h>

#include "tests/tools/puzzlegen/SmallPlan.h"
#include "tools/puzzlegen/PackRun.h"

namespace {

TEST(PackRun, RowsAreTheSameForEveryNumberOfThreads) {
  using namespace puzzlegen::testing;
  const puzzlegen::PackRunResult one = puzzlegen::MakeRows(SmallPlan(), 7, 1, kSmallPortfolioSteps);
  const puzzlegen::PackRunResult several = puzzlegen::MakeRows(SmallPlan(), 7, 5, kSmallPortfolioSteps);
  ASSERT_EQ(one.rows.size(), 12u);
  ASSERT_EQ(several.rows.size(), one.rows.size());
  for (size_t i = 0; i < one.rows.size(); ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(several.rows[i].pack, one.rows[i].pack);
    EXPECT_EQ(several.rows[i].puzzleId, one.rows[i].puzzleId);
    EXPECT_EQ(several.rows[i].position, one.rows[i].position);
    EXPECT_EQ(several.rows[i].minMove, one.rows[i].minMove);
  }
  EXPECT_EQ(several.repeats, one.repeats);
}

}  // namespace
