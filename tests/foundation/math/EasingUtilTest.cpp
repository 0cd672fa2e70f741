/*
 * Pins the sine lookup table and the easing curves to values worked out by hand. SinLookup is
 * tested entry by entry, then by quadrant, then in a sweep that recomputes the table index for
 * each angle. The curves take elapsed time, start value, total change and duration, in that order,
 * so at full time they are expected to give start plus change.
 */
#include "foundation/math/EasingUtil.h"

#include <gtest/gtest.h>

#include "foundation/math/SinLookup.h"
#include "foundation/runtime/Errors.h"

using namespace Korvi;

namespace {

TEST(SinLookup, TableEntriesAreTruncatedToSixDecimals) {
  const auto& t = SinLookup::SIN90();
  EXPECT_FLOAT_EQ(t[1], 0.000174f);
  EXPECT_FLOAT_EQ(t[3000], 0.499999f);
  EXPECT_FLOAT_EQ(t[4500], 0.707106f);
  EXPECT_FLOAT_EQ(t[8999], 0.999999f);
  EXPECT_EQ(t[9000], 1.0f);
}

TEST(SinLookup, LookupsByQuadrant) {
  struct Case {
    float deg;
    float sin;
  };
  // Angles outside 0..360 are folded back: -30 becomes 330 and reads the 30 degree entry negated,
  // and 390 becomes 30. 90.004 rounds to the 90 degree entry, hence exactly 1. -720 is the lowest
  // angle accepted.
  const Case cases[] = {{30, 0.499999f}, {-30, -0.499999f}, {390, 0.499999f}, {150, 0.499999f},
                        {210, -0.499999f}, {90.004f, 1}, {-720, 0}, {270, -1}};
  for (const auto& c : cases) EXPECT_FLOAT_EQ(SinLookup::Sin(c.deg), c.sin) << c.deg;
  EXPECT_EQ(SinLookup::Cos(0), 1);
  EXPECT_EQ(SinLookup::Cos(180), -1);
  EXPECT_EQ(SinLookup::Tan(90), INFINITY);
  EXPECT_FLOAT_EQ(SinLookup::Tan(45), 1);
  EXPECT_THROW(SinLookup::Sin(-721), OutOfRangeError);
  // NaN compares false with everything, so a range check must reject it deliberately.
  EXPECT_THROW(SinLookup::Cos(NAN), OutOfRangeError);
}

TEST(EasingUtil, CurvesMeetTheirEnds) {
  using Curve = float (*)(float, float, float, float);
  const Curve exact[] = {EasingUtil::Linear,     EasingUtil::QuadIn,     EasingUtil::QuadOut,
                         EasingUtil::QuadInOut,  EasingUtil::QuadOutIn,  EasingUtil::CubicIn,
                         EasingUtil::CubicInOut, EasingUtil::CubicOutIn, EasingUtil::QuartOut,
                         EasingUtil::QuintInOut, EasingUtil::CircIn,     EasingUtil::CircOutIn,
                         EasingUtil::BackIn,     EasingUtil::BackInOut,  EasingUtil::BounceOut,
                         EasingUtil::BounceIn,   EasingUtil::BounceInOut, EasingUtil::SineOut,
                         EasingUtil::SineIn,     EasingUtil::SineInOut};
  // With start 2, change 3 and duration 4, the ends are 2 and 2 + 3 = 5.
  for (Curve f : exact) {
    EXPECT_NEAR(f(0, 2, 3, 4), 2, 1e-5);
    EXPECT_NEAR(f(4, 2, 3, 4), 5, 1e-5);
  }
  EXPECT_EQ(EasingUtil::ElasticOut(1, 0, 1, 1), 1);
  EXPECT_EQ(EasingUtil::ElasticIn(1, 0, 1, 1), 1);
  EXPECT_EQ(EasingUtil::ElasticInOut(2, 3, 1, 2), 4);
  // The Expo curves miss one end by 2^-10, so they can't join the list above.
  EXPECT_FLOAT_EQ(EasingUtil::ExpoIn(0, 0, 1, 1), 1.0f / 1024);
  EXPECT_FLOAT_EQ(EasingUtil::ExpoOut(1, 0, 1, 1), 1023.0f / 1024);
}

TEST(EasingUtil, QuadInScalesListItemsQuadratically) {
  EXPECT_FLOAT_EQ(EasingUtil::QuadIn(0, 1, 0.5f, 2), 1);
  // 1 + 0.5 * (1/2)^2 = 1.125.
  EXPECT_FLOAT_EQ(EasingUtil::QuadIn(1, 1, 0.5f, 2), 1.125f);
  EXPECT_FLOAT_EQ(EasingUtil::QuadIn(2, 1, 0.5f, 2), 1.5f);
}

TEST(EasingUtil, OutInIsTheOutCurveThenTheInCurve) {
  // Each half runs at double speed over half the change. Time 1 of 4 becomes QuadOut at time 2
  // with change 5, and time 3 becomes QuadIn at 3 * 2 - 4 = 2, starting from 5.
  EXPECT_FLOAT_EQ(EasingUtil::QuadOutIn(1, 0, 10, 4), EasingUtil::QuadOut(2, 0, 5, 4));
  EXPECT_FLOAT_EQ(EasingUtil::QuadOutIn(3, 0, 10, 4), EasingUtil::QuadIn(2, 5, 5, 4));
  EXPECT_FLOAT_EQ(EasingUtil::CubicOutIn(2, 0, 10, 4), 5);
}

TEST(EasingUtil, BackDipsBelowTheStart) {
  float lowest = 0;
  for (int i = 0; i <= 100; i++) lowest = std::min(lowest, EasingUtil::BackIn(i / 100.0f, 0, 1, 1));
  EXPECT_NEAR(lowest, -0.1, 0.005);
}

TEST(EasingUtil, PunchIsOneAtBothEnds) {
  EXPECT_EQ(EasingUtil::Punch(0, 7, 2, 1), 1);
  EXPECT_EQ(EasingUtil::Punch(1, -3, 2, 1), 1);
  EXPECT_NE(EasingUtil::Punch(0.1f, 0, 2, 1), 1);
}

TEST(EasingUtil, SpringLerpStepsOncePerMillisecond) {
  struct Case {
    float strength, dt, expected;
  };
  // At strength 100 each millisecond closes a tenth of the remaining gap, so 16 steps give 1 -
  // 0.9^16 = 0.8146979. 0.4 ms rounds to no step, strength 5000 is capped at the whole gap, and
  // negative time does nothing.
  const Case cases[] = {{100, 0.016f, 0.8146979f}, {100, 0.0004f, 0}, {5000, 0.1f, 1}, {100, -0.5f, 0}};
  for (const auto& c : cases) EXPECT_NEAR(EasingUtil::SpringLerp(c.strength, c.dt), c.expected, 1e-5) << c.dt;
  EXPECT_NEAR(EasingUtil::SpringLerp(10.0f, 20.0f, 100, 0.016f), 18.146979f, 1e-4);
  auto q = EasingUtil::SpringLerp(engine::Quaternion::identity(), engine::Quaternion::Euler(0, 90, 0), 5000, 0.1f);
  EXPECT_TRUE(q == engine::Quaternion::Euler(0, 90, 0));
}

TEST(EasingUtil, BezierEndsAndMiddle) {
  engine::Vector3 p1{0, 0, 0}, p2{1, 1, 1}, c1{0, 0, 0}, c2{1, 1, 1};
  EXPECT_EQ(EasingUtil::Bezier2(p1, p2, {5, 5, 5}, 0), p1);
  EXPECT_EQ(EasingUtil::Bezier2(p1, p2, {5, 5, 5}, 1), p2);
  // The weights at 0.5 are 1/8, 3/8, 3/8 and 1/8. Only c2 and p2 are non-zero, giving 3/8 + 1/8 =
  // 0.5.
  EXPECT_EQ(EasingUtil::Bezier3(p1, p2, c1, c2, 0.5f), (engine::Vector3{0.5f, 0.5f, 0.5f}));
  EXPECT_EQ(EasingUtil::Bezier3(p1, p2, {3, 0, 0}, {-2, 0, 0}, 1), p2);
}

}  // namespace

namespace {
TEST(SinLookup, AgreesWithTheRemainderRuleAcrossTheWholeRange) {
  // Every table read must be the one (deg + 720) fmod 360 selects.
  for (float deg = -720.0f; deg < 1500.0f; deg += 0.37f) {
    // The sweep starts at -720, so the fmod argument is never negative and the remainder stays
    // within 0..360.
    float a = std::fmod(deg + 720.0f, 360.0f);
    float expected;
    const auto& t = SinLookup::SIN90();
    auto at = [&](float x) { return t[static_cast<size_t>(std::floor(x + 0.5f))]; };
    if (a <= 90) expected = at(a * 100);
    else if (a <= 180) expected = at((180 - a) * 100);
    else if (a <= 270) expected = -at((a - 180) * 100);
    else expected = -at((360 - a) * 100);
    // Exact equality is intended: both sides must read the same table entry, so even a
    // neighbouring index fails.
    ASSERT_EQ(SinLookup::Sin(deg), expected) << deg;
  }
}
}  // namespace
