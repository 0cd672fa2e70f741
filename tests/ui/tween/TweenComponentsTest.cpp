#include <gtest/gtest.h>

#include <optional>
#include "framework/device/VibrationPlayUI.h"
#include "platform/widgets/Localization.h"
#include "platform/widgets/Make.h"
#include "tests/ui/UITestBase.h"
#include "ui/UIToolkitStartup.h"
#include "ui/tween/TweenLabelCounter.h"
#include "ui/tween/TweenPositionProp.h"
#include "ui/tween/TweenProgressBar.h"

using namespace engine;
using namespace engine::ui;
using namespace Korvi;

namespace {

class TweenComponentsTest : public UITest {
 protected:
  TweenLabelCounter* Counter(int from, int to) {
    UILabel* label = Make::Label(root, "lbl", "start", 30);
    auto* c = label->gameObject()->AddComponent<TweenLabelCounter>();
    c->uiLabel = label;
    c->from = from;
    c->to = to;
    c->SetEnabled(false);
    return c;
  }
  void TearDown() override {
    Localization::Reload();
    UITest::TearDown();
  }
};

TEST_F(TweenComponentsTest, TheCounterRoundsEachSampleUpAndFormatsTheNumber) {
  Localization::LoadCsv("key,en\n@coins,{0} coins\n");
  struct Case {
    const char* name;
    int from, to;
    float factor;
    std::string format;
    bool n0;
    std::string shown;
  };
  for (const Case& c :
       {Case{"up, a twentieth in", 0, 10, 0.05f, "", false, "1"}, Case{"up, at the end", 0, 10, 1, "", false, "10"},
        Case{"down, a twentieth in", 10, 0, 0.05f, "", false, "10"}, Case{"grouped", 0, 12345, 1, "", true, "12,345"},
        Case{"a keyed format", 0, 7, 1, "@coins", false, "7 coins"},
        Case{"a plain format", 0, 7, 1, "x{0}x{0}", false, "x7x7"}}) {
    SCOPED_TRACE(c.name);
    auto* counter = Counter(c.from, c.to);
    counter->format = c.format;
    counter->formatN0 = c.n0;
    counter->Sample(c.factor, false);
    EXPECT_EQ(counter->uiLabel->text(), c.shown);
  }
}

TEST_F(TweenComponentsTest, TheCounterRunsOnChangeOnlyWhenTheShownNumberChanges) {
  auto* counter = Counter(0, 2);
  int changes = 0;
  EventDelegate::Add(counter->onChange, [&] { ++changes; });
  for (float f : {0.0f, 0.2f, 0.4f, 0.5f, 0.9f, 1.0f}) counter->Sample(f, false);
  EXPECT_EQ(changes, 2) << "0 -> 1 at 0.2, 1 -> 2 at 0.9";
}

TEST_F(TweenComponentsTest, DynamicDurationsGrowWithTheChangeWithinTheirBounds) {
  auto* counter = Counter(0, 0);
  struct Case {
    int change;
    float seconds;
  };
  for (const Case& c : {Case{1, 0.3f}, Case{3, 0.3f}, Case{5, 0.4f}, Case{10, 0.8f}, Case{500, 0.8f}})
    EXPECT_NEAR(counter->DynamicDuration(c.change), c.seconds, 1e-5f) << c.change;
  counter->durationMin = 0;
  counter->durationMax = 0;
  EXPECT_NEAR(counter->DynamicDuration(500), 40, 1e-3f) << "bounds of 0 are off";
  counter->incrPerStep = 0;
  EXPECT_NEAR(counter->DynamicDuration(500), 0.08f, 1e-6f) << "no step size: one step";
}

TEST_F(TweenComponentsTest, SetValueCountsWithATweenAndOnlyStoresWithout) {
  auto* counter = Counter(0, 0);
  counter->useDynamicDuration = true;
  counter->SetValue(5, true);
  EXPECT_FLOAT_EQ(counter->duration, 0.4f);
  StepSeconds(0.5);
  EXPECT_EQ(counter->uiLabel->text(), "5");
  EXPECT_FALSE(counter->enabled());

  counter->SetValue(7, false);
  EXPECT_EQ(counter->uiLabel->text(), "5") << "without a tween the label is not rewritten";
  EXPECT_EQ(counter->currentCount, 7);
  EXPECT_EQ(counter->from, 7);
  EXPECT_EQ(counter->to, 7);

  auto* instant = TweenLabelCounter::Begin(counter->gameObject(), 0, 3, 9);
  EXPECT_EQ(instant->uiLabel->text(), "9");
  EXPECT_FALSE(instant->enabled());
}

TEST_F(TweenComponentsTest, IncrCountMovesTheCountAsIfTimeHadPassed) {
  auto* counter = TweenLabelCounter::Begin(Counter(0, 0)->gameObject(), 2, 0, 100);
  counter->IncrCount(0.5f);
  EXPECT_EQ(counter->currentCount, 25);
  counter->IncrCount(5);
  EXPECT_EQ(counter->currentCount, 100);
  EXPECT_FALSE(counter->enabled());
  counter->IncrCount(1);
  EXPECT_EQ(counter->currentCount, 100) << "an ended count stays";
}

TEST_F(TweenComponentsTest, BarTweensBySpeedLastTheirDistanceOverTheSpeedWithinBounds) {
  struct Case {
    float from, to, speed, maxDuration, seconds;
  };
  for (const Case& c : {Case{0.2f, 0.9f, 0.5f, 5, 1.4f}, Case{0.2f, 0.9f, 0.5f, 1, 1}, Case{0.5f, 0.52f, 0.5f, 5, 0.1f},
                        Case{0.9f, 0.2f, 0.5f, 5, 1.4f}}) {
    UIProgressBar* bar = Child("bar", root)->AddComponent<UIProgressBar>();
    bar->SetValue(c.from);
    auto* t = TweenProgressBar::Begin(bar, c.to, c.speed, c.maxDuration);
    EXPECT_NEAR(t->duration, c.seconds, 1e-4f) << c.from << " -> " << c.to;
    EXPECT_FLOAT_EQ(t->from, c.from);
  }
  UIProgressBar* bar = Child("bar", root)->AddComponent<UIProgressBar>();
  bar->SetValue(0.2f);
  auto* t = TweenProgressBar::Begin(bar, 0.9f, -1, 5);
  EXPECT_FLOAT_EQ(bar->value(), 0.9f) << "a negative speed ends at once";
  EXPECT_FALSE(t->enabled());
}

TEST_F(TweenComponentsTest, BarTweensFillTheBarAndShowTheEndWhenCutShort) {
  GameObject* go = Child("bar", root);
  UIProgressBar* bar = go->AddComponent<UIProgressBar>();
  bar->SetValue(0.4f);
  auto* t = TweenProgressBar::Begin(go, 1, 1.0f);
  EXPECT_FLOAT_EQ(t->from, 0.4f) << "from the bar's own value";
  StepSeconds(0.5);
  EXPECT_NEAR(bar->value(), 0.7f, 0.03f);
  t->SetEnabled(false);
  EXPECT_FLOAT_EQ(bar->value(), 1.0f);

  auto* fromTo = TweenProgressBar::Begin(go, 1, 0.25f, 0.75f);
  EXPECT_FLOAT_EQ(bar->value(), 0.25f);
  EXPECT_FLOAT_EQ(fromTo->tweenFactor(), 0.25f) << "writing the value sets the factor too";

  UISlider* slider = Child("slider", root)->AddComponent<UISlider>();
  slider->SetValue(0.1f);
  auto* s = TweenSlider::Begin(slider, 0, 0.6f);
  EXPECT_FLOAT_EQ(slider->value(), 0.6f);
  EXPECT_FALSE(s->enabled());
}

TEST_F(TweenComponentsTest, AxisTweensMoveOneCoordinateAndAnchoredWidgetsKeepTheirOtherAxis) {
  GameObject* plain = Child("plain", root, {5, 7, 1});
  TweenPositionX::Begin(plain, 0, 40);
  EXPECT_EQ(plain->transform()->localPosition(), Vector3(40, 7, 1));
  TweenPositionY::Begin(plain, 0, -3);
  EXPECT_EQ(plain->transform()->localPosition(), Vector3(40, -3, 1));

  UISprite* anchored = Sprite(root, "white", 100, 50, 1);
  anchored->SetAnchor(nullptr, 10, 20, -510, -1140);
  StepFrames(1);
  float y = anchored->transform()->localPosition().y;
  auto* t = TweenPositionX::Begin(anchored->gameObject(), 1, anchored->transform()->localPosition().x + 100);
  StepSeconds(1.1);
  EXPECT_FALSE(t->enabled());
  EXPECT_NEAR(anchored->transform()->localPosition().x, t->to, 0.01f);
  EXPECT_FLOAT_EQ(anchored->transform()->localPosition().y, y);
  StepFrames(1);
  EXPECT_NEAR(anchored->transform()->localPosition().x, t->to, 0.01f) << "its anchors moved with it";

  GameObject* world = Child("world", root, {0, 0, 0});
  TweenPositionY::Begin(world, 0, 0.5f, true);
  EXPECT_FLOAT_EQ(world->transform()->position().y, 0.5f);
}

}  // namespace

TEST_F(TweenComponentsTest, TheToolkitStartUpLetsWidgetVibrationsFollowACounterThatMayDie) {
  UIToolkitStartup::Install();
  TweenLabelCounter* counter = Counter(0, 0);
  ASSERT_FALSE(VibrationPlayUI::CounterLookup(root)) << "an object without a counter has none";
  std::optional<VibrationPlayUI::Counter> view = VibrationPlayUI::CounterLookup(counter->gameObject());
  ASSERT_TRUE(view);
  int changes = 0;
  view->addOnChange([&changes] { ++changes; });
  TweenLabelCounter::Begin(counter->gameObject(), 1, 0, 10);
  StepSeconds(0.5);
  EXPECT_GT(view->value(), 0.3f);
  EXPECT_LT(view->value(), 0.7f);
  EXPECT_GT(changes, 0);
  engine::Object::DestroyImmediate(counter->gameObject());
  EXPECT_EQ(view->value(), 0.0f) << "a dead counter reads as not started";
  view->addOnChange([] {});  // and takes no callback
}
