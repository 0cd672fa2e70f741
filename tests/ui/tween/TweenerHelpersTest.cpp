/*
 * Checks the ease codes, timing, rotation and widget tweens of the helpers against the tween
 * library. The fixture's tests step simulated time and then read what the tween wrote to: the time
 * scale, a transform or a widget. Some of them leave the static time scale at 0, so the fixture
 * sets it back to 1 for the tests that follow.
 */
#include <gtest/gtest.h>

#include "platform/engine/Object.h"
#include "platform/engine/Time.h"
#include "platform/engine/Transform.h"
#include "tests/ui/UITestBase.h"
#include "ui/tween/TweenerExtension.h"
#include "ui/tween/TweenerUtil.h"

using namespace engine;
using namespace engine::ui;
using Korvi::TweenerExtension;
using Korvi::TweenerUtil;

namespace {

class TweenerHelpersTest : public UITest {
 protected:
  void TearDown() override {
    Time::SetTimeScale(1);
    UITest::TearDown();
  }
};

TEST(EaseCodeTest, CodesMapToTheLibrarysCurvesInItsOwnOrder) {
  struct Case {
    int code;
    Ease curve;
  };
  // Codes outside 1 to 30 fall back to the linear curve, as -1, 0 and 31 show.
  for (const Case& c : {Case{-1, Ease::Linear}, Case{0, Ease::Linear}, Case{1, Ease::InSine}, Case{6, Ease::InOutQuad},
                        Case{22, Ease::InElastic}, Case{30, Ease::InOutBounce}, Case{31, Ease::Linear}}) {
    EXPECT_EQ(TweenerUtil::ConvertEaseType(c.code), c.curve) << c.code;
  }
  struct Back {
    Ease curve;
    int code;
  };
  // Curves without a code of their own, such as the flash ones, give 0 and would therefore come
  // back as linear.
  for (const Back& b :
       {Back{Ease::Unset, 0}, Back{Ease::Linear, 0}, Back{Ease::InSine, 1}, Back{Ease::OutBack, 26},
        Back{Ease::InOutBounce, 30}, Back{Ease::Flash, 0}, Back{Ease::InOutFlash, 0}, Back{Ease::INTERNAL_Custom, 0}}) {
    EXPECT_EQ(TweenerUtil::ConvertEaseType(b.curve), b.code) << static_cast<int>(b.curve);
  }
  for (int code = 1; code <= 30; ++code)
    EXPECT_EQ(TweenerUtil::ConvertEaseType(TweenerUtil::ConvertEaseType(code)), code);
}

TEST_F(TweenerHelpersTest, ATimeScaleTweenTowardsZeroEnds) {
  auto t = TweenerUtil::TweenTimeScale(0, 1);
  t->SetEase(Ease::Linear);
  // The tween must run on unscaled time: slowed by its own result, the scale would still be near
  // 0.61 here and would approach 0 without arriving.
  StepSeconds(0.5);
  EXPECT_NEAR(Time::timeScale(), 0.5f, 0.05f);
  StepSeconds(0.6);
  EXPECT_EQ(Time::timeScale(), 0);
  EXPECT_TRUE(t->IsComplete());
}

TEST_F(TweenerHelpersTest, DelayedCallsRunInUnscaledTime) {
  Time::SetTimeScale(0);
  int calls = 0, aliasCalls = 0;
  TweenerUtil::DelayedCall(0.5f, [&] { ++calls; });
  TweenerUtil::DelayCall(0.5f, [&] { ++aliasCalls; });
  StepSeconds(0.4);
  EXPECT_EQ(calls, 0);
  StepSeconds(0.2);
  EXPECT_EQ(calls, 1);
  EXPECT_EQ(aliasCalls, 1);
}

TEST_F(TweenerHelpersTest, RotateAroundLandsExactlyOnItsEndAndRefreshesTheObject) {
  GameObject* go = GameObject::Create("arm");
  go->transform()->SetPosition({10, 0, 0});
  auto* probe = go->AddComponent<EnableProbe>();
  // A quarter turn about z takes (10, 0, 0) to (0, 10, 0). The steps add up to 0.883 s before the
  // last one, which overshoots the 1 s end by 0.283 s, so the final pose must be clamped.
  auto t = TweenerExtension::TweenRotateAround(go->transform(), {0, 0, 0}, {0, 0, 1}, 90, 1, true);
  // Uneven steps: each one starts again from the recorded pose.
  for (double dt : {0.07, 0.31, 0.013, 0.29, 0.2, 0.4}) StepFrames(1, dt);
  EXPECT_TRUE(t->IsComplete());
  Vector3 p = go->transform()->position();
  EXPECT_NEAR(p.x, 0, 1e-4f);
  EXPECT_NEAR(p.y, 10, 1e-4f);
  EXPECT_NEAR(go->transform()->eulerAngles().z, 90, 1e-3f);
  // The first enable comes from adding the probe, the second from the object being switched off
  // and on.
  EXPECT_EQ(probe->disables, 1);
  EXPECT_EQ(probe->enables, 2);
}

TEST_F(TweenerHelpersTest, WidgetTweensTargetTheirWidgetAndStopWithIt) {
  UISprite* s = Sprite(root, "white", 10, 10, 1, Color(1, 0, 0, 1));
  auto alpha = TweenerExtension::TweenWidgetAlpha(s, 0, 1);
  auto color = TweenerExtension::TweenWidgetColor(s, Color(0, 0, 1, 0.5f), 1);
  EXPECT_EQ(alpha->target(), s);
  EXPECT_EQ(color->target(), s);
  StepSeconds(1.1);
  EXPECT_EQ(s->color, Color(0, 0, 1, 0.5f)) << "the colour tween ran last, over all four channels";

  UISprite* other = Sprite(root, "white", 10, 10, 1);
  auto gone = TweenerExtension::TweenWidgetAlpha(other, 0, 1);
  StepFrames(2);
  // The widget goes while its tween is still running, so the tween has to notice by itself.
  Object::DestroyImmediate(other->gameObject());
  StepFrames(2);  // would write to the destroyed widget
  EXPECT_FALSE(gone->IsActive());
}

}  // namespace
