#include "platform/engine/StaticState.h"

#include <gtest/gtest.h>

#include <string>

namespace {

std::string calls;
void ResetA() { calls += "a"; }
void ResetB() { calls += "b"; }

TEST(StaticStateTest, ResetAllRunsEachRegisteredResetOnceInRegistrationOrder) {
  EXPECT_TRUE(engine::StaticState::Register(&ResetA));
  EXPECT_TRUE(engine::StaticState::Register(&ResetB));
  EXPECT_TRUE(engine::StaticState::Register(&ResetA));  // already listed
  EXPECT_TRUE(engine::StaticState::Register(nullptr));  // ignored
  calls.clear();
  engine::StaticState::ResetAll();
  // Other resets of this program run too; ours run once each, a before b.
  EXPECT_EQ(calls, "ab");
}

}  // namespace
