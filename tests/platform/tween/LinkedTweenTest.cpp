/*
 * Runs tweens against the transforms of game objects and lets the engine's own frame stepping move
 * them. The fixture installs the tween manager once the engine is up and kills the remaining
 * tweens before the engine goes down. The tests then check position, callbacks and the count of
 * live tweens.
 */
#include <gtest/gtest.h>

#include "platform/engine/GameObject.h"
#include "platform/engine/Time.h"
#include "platform/engine/Transform.h"
#include "platform/tween/Tween.h"
#include "tests/support/EngineFixture.h"

using namespace engine;

namespace {

class LinkedTweenTest : public EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    TweenManager::Install();
  }
  void TearDown() override {
    TweenManager::KillAll();
    EngineTest::TearDown();
  }
};

TEST_F(LinkedTweenTest, MoveRunsOnTheFrameClockAndStopsByName) {
  GameObject* block = GameObject::Create("block");
  bool ended = false;
  Tweens::Move(block->transform(), {1, 2, 0}, 0.5f)->SetEase(Ease::Linear).SetId("TouchUpTween").OnComplete([&] {
    ended = true;
  });
  StepFrames(15, 1.0 / 60);  // a quarter second
  // 15 frames are 0.25 s, half of the 0.5 s tween, so x is half of 1. One frame more or less
  // shifts x by 0.033, which the tolerance covers.
  EXPECT_NEAR(block->transform()->position().x, 0.5f, 0.05f);
  StepFrames(30, 1.0 / 60);
  EXPECT_TRUE(ended);
  EXPECT_EQ(block->transform()->position(), (Vector3{1, 2, 0}));
  Tweens::Move(block->transform(), {5, 5, 0}, 1)->SetId("TouchUpTween");
  StepFrames(2);
  // The first tween with this id has already completed, so the count of 1 is the second tween
  // alone.
  EXPECT_EQ(TweenManager::KillById("TouchUpTween"), 1);
  Vector3 stopped = block->transform()->position();
  StepFrames(10);
  EXPECT_EQ(block->transform()->position(), stopped);
}

TEST_F(LinkedTweenTest, DestroyingTheObjectKillsItsTweensWithoutTouchingIt) {
  GameObject* go = GameObject::Create("gone");
  bool killed = false;
  Tweens::Scale(go->transform(), {3, 3, 3}, 1)->OnKill([&] { killed = true; });
  StepFrames(3);
  Object::DestroyImmediate(go);
  StepFrames(3);  // the setter would touch freed memory if the tween ran on
  EXPECT_TRUE(killed);
  EXPECT_EQ(TweenManager::activeCount(), 0);
}

TEST_F(LinkedTweenTest, DelayedCallInRealTimeRunsWhileTheGameIsPaused) {
  bool ran = false;
  Time::SetTimeScale(0);
  Tweens::DelayedCall(0.5f, [&] { ran = true; });
  // Game time stands still here, so the 0.5 s can only run out on unscaled time.
  StepSeconds(0.6);
  Time::SetTimeScale(1);
  EXPECT_TRUE(ran);
}

}  // namespace
