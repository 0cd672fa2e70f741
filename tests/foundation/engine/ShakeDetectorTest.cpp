/*
 * Drives a shake detector with made-up accelerometer readings, frame by frame, and checks when its
 * handlers are called. A reading is compared with a low-pass value that follows it, so the tests
 * set the filter width to control how far the two differ. A second group covers stored boolean
 * preferences, random ranges and attribute defaults.
 */
#include "foundation/engine/ShakeDetector.h"

#include "foundation/engine/EditorAttributes.h"
#include "foundation/engine/PlayerPrefsExtension.h"
#include "tests/foundation/engine/SceneFixture.h"

using namespace Korvi;

namespace {

class ShakeDetectorTest : public foundation_test::SceneTest {
 protected:
  void SetUp() override {
    SceneTest::SetUp();
    // The callback reads the fixture's member through this, so a test changes the input just by
    // assigning reading. TearDown has to replace it before the fixture is gone, or the detector's
    // static source would keep a dangling pointer.
    ShakeDetector::SetAccelerometer([this] { return reading; });
  }
  void TearDown() override {
    ShakeDetector::SetAccelerometer({});
    SceneTest::TearDown();
  }
  /// One frame with `v` read, then the reading goes back to rest.
  void Jolt(engine::Vector3 v) {
    // The reading must be set before the frame is stepped, because the detector samples it during
    // the frame.
    reading = v;
    StepFrames(1);
    reading = {};
  }
  engine::Vector3 reading{};
  int shakes = 0;
};

TEST_F(ShakeDetectorTest, AnExactDepartureOfTheThresholdFires) {
  ShakeDetector* d = ShakeDetector::instance();
  d->lowPassKernelWidthInSeconds = 1e9f;  // freeze the filter so the departure is exact
  ShakeDetector::AddHandler([this] { shakes++; });
  StepFrames(1);
  EXPECT_EQ(d->gameObject()->name(), "_ShakeDetector");
  EXPECT_FLOAT_EQ(d->detectionThreshold, 4);
  // The squared length of this jolt is 2 * 2 = 4, equal to the threshold, so reaching it exactly
  // is enough to fire.
  Jolt({2, 0, 0});
  EXPECT_EQ(shakes, 1);
  EXPECT_FLOAT_EQ(d->fired, 1.4f);
}

TEST_F(ShakeDetectorTest, DetectionPausesForTheRepeatDelay) {
  ShakeDetector::instance();
  ShakeDetector::AddHandler([this] { shakes++; });
  StepFrames(1);
  Jolt({5, 0, 0});
  EXPECT_EQ(shakes, 1);
  StepSeconds(1.0);
  Jolt({5, 0, 0});  // 1 s later: still paused
  EXPECT_EQ(shakes, 1);
  // The ignored jolt must not restart the pause: 1 s was too short a wait, so a restart would
  // still block the detector after this further half second.
  StepSeconds(0.5);
  Jolt({5, 0, 0});
  EXPECT_EQ(shakes, 2);
}

TEST_F(ShakeDetectorTest, AFilterFactorAboveOneIsClampedAndNeverFires) {
  ShakeDetector* d = ShakeDetector::instance();
  // Such a narrow width pushes the filter factor above one. Clamped to one, it makes the low-pass
  // value take over the whole reading of 50 at once, leaving a departure of zero and nothing to
  // fire on.
  d->lowPassKernelWidthInSeconds = 0.001f;
  ShakeDetector::AddHandler([this] { shakes++; });
  StepFrames(1);
  Jolt({50, 0, 0});
  EXPECT_EQ(shakes, 0);
  EXPECT_EQ(d->lowPassValue, (engine::Vector3{50, 0, 0}));
}

TEST_F(ShakeDetectorTest, DestroyingDropsTheInstanceAndTheHandlers) {
  ShakeDetector* d = ShakeDetector::instance();
  EXPECT_EQ(ShakeDetector::instance(), d);
  ShakeDetector::AddHandler([this] { shakes++; });
  engine::Object::DestroyImmediate(d->gameObject());
  // The handlers are static and capture the test by this, so they have to go together with the
  // instance. The next call to instance() then builds a new object.
  EXPECT_EQ(ShakeDetector::handlerCount(), 0u);
  ShakeDetector* fresh = ShakeDetector::instance();
  ASSERT_NE(fresh, nullptr);
  EXPECT_EQ(fresh->gameObject()->name(), "_ShakeDetector");
  StepFrames(1);
  EXPECT_EQ(fresh->ToString(),
            "[ShakeDetector]\n  lowPassValue=(0.00, 0.00, 0.00)\n  deltaAcceleration=(0.00, 0.00, 0.00)");
}

class EngineHelpersTest : public foundation_test::SceneTest {};

TEST_F(EngineHelpersTest, BoolPreferencesAreTrueOnlyForOne) {
  PlayerPrefsExtension::SetBool("_T.flag", true);
  EXPECT_EQ(engine::PlayerPrefs::GetInt("_T.flag"), 1);
  EXPECT_TRUE(PlayerPrefsExtension::GetBool("_T.flag", false));
  // A stored 2 reads as false even with a default of true, since the default applies just to a
  // missing key. Reading a missing key does not create it either.
  engine::PlayerPrefs::SetInt("_T.flag", 2);
  EXPECT_FALSE(PlayerPrefsExtension::GetBool("_T.flag", true));
  EXPECT_TRUE(PlayerPrefsExtension::GetBool("_T.missing", true));
  EXPECT_FALSE(engine::PlayerPrefs::HasKey("_T.missing"));
}

TEST_F(EngineHelpersTest, RangesAndMarkerDefaults) {
  // The upper end of an integer range is excluded, so 3 to 4 can give nothing but 3; the repeated
  // draws would expose a stray 4.
  IntRange ir{3, 4};
  FloatRange fr{2.5f, 2.5f};
  for (int i = 0; i < 50; i++) {
    EXPECT_EQ(ir.Get(), 3);
    EXPECT_EQ(static_cast<float>(fr), 2.5f);
  }
  auto source = std::make_shared<ScriptedRandomSource>();
  // The scripted draws are used in order: 1 + 0 * 2 = 1, then 1 + 1 * 2 = 3.
  source->floats = {0.0f, 1.0f};
  GlobalRandom::SetSource(source);
  FloatRange wide{1, 3};
  EXPECT_EQ(wide.Get(), 1);
  EXPECT_EQ(wide.Get(), 3);  // both ends included
  // The source is global, so the scripted one is taken out again before it can affect later draws.
  GlobalRandom::SetSource(nullptr);

  ReorderableAttribute r;
  EXPECT_EQ(r.header, "");
  EXPECT_TRUE(r.isZeroIndex);
  EXPECT_FALSE(r.isSingleLine);
  EXPECT_TRUE(r.showIndexOnly);
  EXPECT_EQ(DividerAttribute("Head").subtitle, "");
  ExposeMethodInEditorAttribute e(ExposeMethodInEditorAttribute::Spacing::After);
  EXPECT_FALSE(e.name.has_value());
  EXPECT_EQ(e.mode, ExposeMethodInEditorAttribute::Mode::AlwaysEnabled);
}

}  // namespace
