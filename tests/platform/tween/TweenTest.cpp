/*
 * Drives the tween manager without an engine by handing it scaled and unscaled frame times
 * directly. The tweens read and write local variables of the test through getter and setter
 * lambdas, so a result can be checked right after a step. Sequences, loops, delays and kills are
 * all observed that way, while the ease curves are tested on their own as plain functions.
 */
#include "platform/tween/Tween.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace engine {
namespace {

class TweenTest : public ::testing::Test {
 protected:
  // Some tests end with tweens still running whose lambdas refer to locals of the finished test
  // body. Dropping them here keeps a later Update from calling into those.
  void TearDown() override { TweenManager::KillAll(); }
  // Steps n frames of dt seconds (scaled by timeScale).
  void Step(int n, float dt = 0.1f, float timeScale = 1) {
    // The first argument is scaled time, the second unscaled, so a timeScale of 0 still moves the
    // second clock by dt.
    for (int i = 0; i < n; ++i) TweenManager::Update(dt * timeScale, dt);
  }
};

TEST(EaseTest, CurvesStartAtZeroEndAtOneAndPassTheirKnownMidpoints) {
  // Relies on the Ease values being contiguous from Linear to InOutBounce; a curve added after
  // InOutBounce is not covered until the upper bound moves.
  for (int e = static_cast<int>(Ease::Linear); e <= static_cast<int>(Ease::InOutBounce); ++e) {
    EXPECT_FLOAT_EQ(EvaluateEase(static_cast<Ease>(e), 0), 0) << e;
    EXPECT_FLOAT_EQ(EvaluateEase(static_cast<Ease>(e), 1), 1) << e;
  }
  struct Mid {
    Ease ease;
    float t, value;
  } mids[] = {
      {Ease::Linear, 0.3f, 0.3f},
      {Ease::InQuad, 0.5f, 0.25f},
      {Ease::OutQuad, 0.5f, 0.75f},
      {Ease::InCubic, 0.5f, 0.125f},
      {Ease::InOutQuad, 0.5f, 0.5f},
      {Ease::InOutSine, 0.5f, 0.5f},
      {Ease::InSine, 1.0f / 3, 1 - std::cos(3.14159265f / 6)},
      {Ease::OutBounce, 1 / 2.75f, 1.0f},
      {Ease::InExpo, 0.5f, 0.03125f},
      {Ease::InOutBounce, 0.5f, 0.5f},
      {Ease::InOutCirc, 0.5f, 0.5f},
  };
  // InExpo at 0.5 is 2^-5 = 0.03125, InSine at a third is 1 - cos(30°), about 0.134, and OutBounce
  // at 1 / 2.75 is its first touch of the end value.
  for (const auto& m : mids) EXPECT_NEAR(EvaluateEase(m.ease, m.t), m.value, 1e-4f) << static_cast<int>(m.ease);
  EXPECT_LT(EvaluateEase(Ease::InBack, 0.2f), 0);      // pulls back first
  EXPECT_GT(EvaluateEase(Ease::OutBack, 0.8f), 1);     // overshoots
  EXPECT_GT(EvaluateEase(Ease::OutElastic, 0.1f), 1);  // rings past the end
}

TEST_F(TweenTest, ValueTweenReachesItsEndAfterItsDurationAndCompletesOnce) {
  float v = 2;
  int completed = 0;
  auto t = Tweens::To([&] { return v; }, [&](float x) { v = x; }, 12.0f, 1.0f);
  t->SetEase(Ease::Linear).OnComplete([&] { ++completed; });
  Step(5);
  // Half of the way from 2 to 12: 2 + 10 * 0.5 = 7.
  EXPECT_NEAR(v, 7, 1e-4f);
  // Goes on 0.5 s past the end, so an overshoot or a second completion would show.
  Step(10);
  EXPECT_FLOAT_EQ(v, 12);
  EXPECT_EQ(completed, 1);
  EXPECT_FALSE(t->IsActive());
  EXPECT_EQ(TweenManager::activeCount(), 0);
}

TEST_F(TweenTest, DelayHoldsTheStartAndTheStartValueIsReadWhenTheDelayEnds) {
  float v = 0;
  auto t = Tweens::To([&] { return v; }, [&](float x) { v = x; }, 10.0f, 1.0f);
  t->SetEase(Ease::Linear).SetDelay(0.5f);
  Step(3);  // 0.3 s: still waiting
  EXPECT_FLOAT_EQ(v, 0);
  v = 5;    // changed during the delay: the tween starts from here
  Step(3);  // 0.6 s: 0.1 s into the tween
  // 5 + (10 - 5) * 0.1 = 5.5. A start value read at creation would give 1 instead.
  EXPECT_NEAR(v, 5.5f, 1e-3f);
}

TEST_F(TweenTest, ScaledTweensStopWithTheTimeScaleAndUnscaledOnesGoOn) {
  float scaled = 0, unscaled = 0;
  Tweens::To([&] { return scaled; }, [&](float x) { scaled = x; }, 1.0f, 1.0f)->SetEase(Ease::Linear);
  Tweens::To([&] { return unscaled; }, [&](float x) { unscaled = x; }, 1.0f, 1.0f)
      ->SetEase(Ease::Linear)
      .SetUpdate(true);
  Step(5, 0.1f, 0.0f);
  EXPECT_FLOAT_EQ(scaled, 0);
  EXPECT_NEAR(unscaled, 0.5f, 1e-4f);
  bool called = false;
  // No SetUpdate is needed: a delayed call counts unscaled time by default, unlike the value
  // tweens above.
  Tweens::DelayedCall(0.3f, [&] { called = true; });
  Step(4, 0.1f, 0.0f);
  EXPECT_TRUE(called);
}

TEST_F(TweenTest, LoopStylesRestartGoBackOrAddUp) {
  struct LoopCase {
    LoopType type;
    float atOnePointTwoFive, atEnd;
  } cases[] = {
      {LoopType::Restart, 0.25f, 1.0f},
      {LoopType::Yoyo, 0.75f, 0.0f},
      {LoopType::Incremental, 1.25f, 2.0f},
  };
  for (const auto& c : cases) {
    // Each pass has its own v, so its tween must finish within the pass; two loops of 1 s fit into
    // the 6.25 s stepped.
    float v = 0;
    Tweens::To([&] { return v; }, [&](float x) { v = x; }, 1.0f, 1.0f)->SetEase(Ease::Linear).SetLoops(2, c.type);
    // One large step has to cross the loop boundary and keep the remainder. It lands a quarter
    // into the second loop: Restart gives 0.25, Yoyo 1 - 0.25, Incremental 1 + 0.25.
    TweenManager::Update(1.25f, 1.25f);
    EXPECT_NEAR(v, c.atOnePointTwoFive, 1e-4f) << static_cast<int>(c.type);
    // Far more than the 0.75 s left, so the value must rest where the second loop ends. For Yoyo
    // with two loops that is the start value.
    TweenManager::Update(5, 5);
    EXPECT_NEAR(v, c.atEnd, 1e-4f) << static_cast<int>(c.type);
  }
}

TEST_F(TweenTest, KillByTargetOrIdStopsOnlyThoseTweens) {
  int a = 0, b = 0;
  float va = 0, vb = 0;
  // The target is a tag to find the tween by: the address of a is never written through, the
  // setter changes va.
  Tweens::To([&] { return va; }, [&](float x) { va = x; }, 1.0f, 1.0f)->SetTarget(&a).SetId("TouchUpTween");
  Tweens::To([&] { return vb; }, [&](float x) { vb = x; }, 1.0f, 1.0f)->SetTarget(&b);
  EXPECT_TRUE(TweenManager::IsTweening(&a));
  EXPECT_EQ(TweenManager::TweensById("TouchUpTween").size(), 1u);
  EXPECT_EQ(TweenManager::KillById("TouchUpTween"), 1);
  Step(3);
  // Killed before its first update, so va still has its initial value.
  EXPECT_FLOAT_EQ(va, 0);
  EXPECT_GT(vb, 0);
  EXPECT_EQ(TweenManager::Kill(&b, true), 1);
  EXPECT_FLOAT_EQ(vb, 1);  // completed on the way out
  EXPECT_FALSE(TweenManager::IsTweening(&b));
}

TEST_F(TweenTest, FromPlaysFromTheEndValueBackToTheCurrentOne) {
  float v = 3;
  Tweens::To([&] { return v; }, [&](float x) { v = x; }, 10.0f, 1.0f)->SetEase(Ease::Linear).From();
  Step(1);
  // The tween now starts at 10 and heads for the 3 that v held: 10 - 7 * 0.1 = 9.3.
  EXPECT_NEAR(v, 9.3f, 1e-4f);
  Step(20);
  EXPECT_FLOAT_EQ(v, 3);
}

TEST_F(TweenTest, SequencePlaysInOrderJoinsRunTogetherAndCallbacksFireOnce) {
  std::vector<std::string> log;
  float x = 0, y = 0, z = 0;
  auto seq = Tweens::NewSequence();
  auto tx = Tweens::To([&] { return x; }, [&](float v) { x = v; }, 1.0f, 0.5f);
  tx->SetEase(Ease::Linear).OnComplete([&] { log.push_back("x"); });
  auto ty = Tweens::To([&] { return y; }, [&](float v) { y = v; }, 1.0f, 0.5f);
  ty->SetEase(Ease::Linear);
  auto tz = Tweens::To([&] { return z; }, [&](float v) { z = v; }, 1.0f, 0.5f);
  tz->SetEase(Ease::Linear).OnComplete([&] { log.push_back("z"); });
  bool done = false;
  // The timeline is tx from 0 to 0.5 s, the callback at 0.5 s, ty and tz side by side until 1.0 s,
  // then an empty 0.2 s, 1.2 s in all. Join starts tz together with ty, the tween appended last,
  // so tz adds no length.
  seq->Append(tx).AppendCallback([&] { log.push_back("cb"); }).Append(ty).Join(tz).AppendInterval(0.2f);
  seq->OnComplete([&] { done = true; });
  EXPECT_NEAR(seq->Duration(), 1.2f, 1e-5f);
  Step(3);  // 0.3 s
  EXPECT_NEAR(x, 0.6f, 1e-4f);
  EXPECT_FLOAT_EQ(y, 0);
  Step(5);  // 0.8 s
  EXPECT_FLOAT_EQ(x, 1);
  // 0.8 s is 0.3 s into the second pair, and 0.3 / 0.5 = 0.6.
  EXPECT_NEAR(y, 0.6f, 1e-3f);
  EXPECT_NEAR(z, 0.6f, 1e-3f);
  EXPECT_FALSE(done);
  Step(5);
  EXPECT_TRUE(done);
  // Comparing the whole log checks order and count at once, since a callback that fired twice
  // would leave an extra entry.
  EXPECT_EQ(log, (std::vector<std::string>{"x", "cb", "z"}));
}

TEST_F(TweenTest, ZeroDurationTweenLandsOnItsEndAtTheFirstUpdate) {
  Vector3 p{1, 2, 3};
  // Progress cannot be computed as elapsed time over a duration of 0, so the tween has to go
  // straight to its end.
  Tweens::To([&] { return p; }, [&](Vector3 v) { p = v; }, Vector3{4, 5, 6}, 0.0f);
  Step(1);
  EXPECT_EQ(p, (Vector3{4, 5, 6}));
}

TEST_F(TweenTest, ACallbackThatThrowsKillsOnlyItsTween) {
  float a = 0, b = 0;
  Tweens::To([&] { return a; },
             [&](float v) {
               a = v;
               throw std::runtime_error("boom");
             },
             1.0f, 1.0f);
  // Added after the throwing tween, so it moves only if Update catches the exception and carries
  // on with the rest.
  Tweens::To([&] { return b; }, [&](float v) { b = v; }, 1.0f, 1.0f)->SetEase(Ease::Linear);
  Step(2);
  EXPECT_NEAR(b, 0.2f, 1e-4f);
  EXPECT_EQ(TweenManager::activeCount(), 1);
}

}  // namespace
}  // namespace engine
