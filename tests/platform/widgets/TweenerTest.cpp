/*
 * Steps tween components through frames of 0.1 s and checks the values they leave on the
 * transform, or on the widget, of the same object. A test adds a component or calls Begin, sets
 * public fields, then steps, so ten steps make one second of tween time. Finished callbacks write
 * to locals captured by reference, which shows whether and how often a tween ended. The easing
 * test calls Sample directly and needs no frames, and the last two tests check how anchors and
 * positions agree.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/engine/Time.h"
#include "platform/widgets/Tweeners.h"
#include "tests/platform/widgets/WidgetTestBase.h"

using namespace engine;
using namespace engine::ui;

namespace {

class TweenerTest : public WidgetTest {
 protected:
  void SetUp() override {
    WidgetTest::SetUp();
    // The tests read only transforms and widget fields, never pixels, so no frame has to be drawn.
    RenderPipeline::SetEnabled(false);
    // The target hangs under a panel so that widgets added to it have one above them.
    go = Child("target", Panel("p", 1)->gameObject());
  }
  // Frames of exactly 0.1 s.
  void Step(int n) { StepFrames(n, 0.1); }
  GameObject* go = nullptr;
};

// Twenty steps make 2 s against 0.5 s of delay and 1 s of duration. After ten steps the tween is
// 0.5 s into its run, so x is 50; the last five steps fall after the end and must not fire the
// callback again.
TEST_F(TweenerTest, OnceTweenRunsOverItsDurationAfterItsDelayThenFinishesAndDisables) {
  auto* t = go->AddComponent<TweenPosition>();
  t->from = {0, 0, 0};
  t->to = {100, 0, 0};
  t->duration = 1;
  t->delay = 0.5f;
  int finished = 0;
  t->AddOnFinished([&] {
    ++finished;
    // The static names the running tweener only from inside its callback, so the check has to sit
    // here.
    EXPECT_EQ(UITweener::current, t);
  });
  Step(5);  // the delay
  EXPECT_NEAR(go->transform()->localPosition().x, 0, 1e-3f);
  Step(5);
  EXPECT_NEAR(go->transform()->localPosition().x, 50, 1.0f);
  Step(10);
  EXPECT_FLOAT_EQ(go->transform()->localPosition().x, 100);
  EXPECT_EQ(finished, 1);
  EXPECT_FALSE(t->enabled());
}

// Reversing keeps the current factor: 0.5 less three steps of 0.1 gives 0.2, and five more steps
// run past 0, where the value is held and the tween finishes.
TEST_F(TweenerTest, PlayReverseRunsBackFromWhereItStandsAndResetGoesToTheStartOfTheDirection) {
  auto* t = go->AddComponent<TweenAlpha>();
  auto* w = go->AddComponent<UISprite>();
  t->from = 0;
  t->to = 1;
  t->duration = 1;
  Step(5);  // factor 0.5
  EXPECT_NEAR(w->alpha(), 0.5f, 0.01f);
  int finished = 0;
  t->SetOnFinished([&] { ++finished; });
  t->PlayReverse();
  Step(3);
  EXPECT_NEAR(w->alpha(), 0.2f, 0.05f);
  Step(5);
  EXPECT_FLOAT_EQ(w->alpha(), 0);
  EXPECT_EQ(finished, 1);
  EXPECT_EQ(t->direction(), -1);
  t->ResetToBeginning();  // backward: the beginning is the end value
  EXPECT_FLOAT_EQ(w->alpha(), 1);
  // The direction must be turned before the reset, because ResetToBeginning picks its end from the
  // direction: forward gives `from`, here 0.
  t->PlayForward();
  t->ResetToBeginning();
  EXPECT_FLOAT_EQ(w->alpha(), 0);
}

TEST_F(TweenerTest, SetOnFinishedReplacesTheListAndAddOnFinishedAppends) {
  auto* t = go->AddComponent<TweenScale>();
  t->to = {2, 2, 2};
  t->duration = 0.2f;
  std::vector<std::string> log;
  t->AddOnFinished([&] { log.push_back("a"); });
  t->AddOnFinished([&] { log.push_back("b"); });
  // This drops "a" and "b", while "extra" is appended after it. The log therefore also proves that
  // callbacks run in the order they were added, once each.
  t->SetOnFinished([&] { log.push_back("only"); });
  t->AddOnFinished([&] { log.push_back("extra"); });
  Step(5);
  EXPECT_EQ(log, (std::vector<std::string>{"only", "extra"}));
  EXPECT_EQ(go->transform()->localScale(), (Vector3{2, 2, 2}));
}

TEST_F(TweenerTest, LoopAndPingPongStylesNeverFinish) {
  auto* w = go->AddComponent<UISprite>();
  auto* loop = go->AddComponent<TweenWidth>();
  loop->from = 0;
  loop->to = 100;
  loop->duration = 1;
  loop->style = UITweener::Style::PingPong;
  int finished = 0;
  loop->AddOnFinished([&] { ++finished; });
  Step(8);  // factor 0.8
  EXPECT_NEAR(w->width(), 80, 1);
  Step(5);  // up to 1, then back: 0.7
  EXPECT_NEAR(w->width(), 70, 1);
  EXPECT_EQ(loop->direction(), -1);
  // The style is switched while the tween runs backward. Thirty steps are three full durations,
  // enough for a tween that could finish to do so.
  loop->style = UITweener::Style::Loop;
  Step(30);
  EXPECT_EQ(finished, 0);
  EXPECT_TRUE(loop->enabled());
}

TEST_F(TweenerTest, UnscaledTweenersIgnoreTheTimeScale) {
  auto* scaled = go->AddComponent<TweenPosition>();
  scaled->to = {10, 0, 0};
  // The other tween leaves this flag alone, so the test also relies on its default being true.
  // Both keep the default duration, which must fit into the 2 s stepped below.
  scaled->ignoreTimeScale = false;
  GameObject* other = Child("other", go);
  auto* unscaled = other->AddComponent<TweenPosition>();
  unscaled->to = {10, 0, 0};
  Time::SetTimeScale(0);
  Step(20);
  // The scale is global state, so it is put back before the checks rather than left for later
  // tests.
  Time::SetTimeScale(1);
  EXPECT_FLOAT_EQ(go->transform()->localPosition().x, 0);
  EXPECT_FLOAT_EQ(other->transform()->localPosition().x, 10);
}

TEST_F(TweenerTest, BeginRestartsTheTweenOfThatTypeFromTheCurrentValue) {
  go->transform()->SetLocalPosition({5, 7, 0});
  int stale = 0;
  auto* t = TweenPosition::Begin(go, 1, {105, 7, 0});
  t->AddOnFinished([&] { ++stale; });
  Step(3);
  auto* again = TweenPosition::Begin(go, 0.5f, {0, 0, 0});
  EXPECT_EQ(again, t);  // the same component is reused
  EXPECT_EQ(go->GetComponents<TweenPosition>().size(), 1u);
  // Three steps of a one-second run from 5 to 105 bring x to about 35, so a `from` above 5 shows
  // that the restart took the current position and not the first start.
  Vector3 from = again->from;
  EXPECT_GT(from.x, 5);
  Step(10);
  EXPECT_EQ(go->transform()->localPosition(), (Vector3{0, 0, 0}));
  EXPECT_EQ(stale, 0);  // earlier finished callbacks were removed
  // A zero duration lands at once.
  auto* w = go->AddComponent<UISprite>();
  TweenColor::Begin(go, 0, Color::red());
  EXPECT_EQ(w->color, Color::red());
}

TEST_F(TweenerTest, MethodsShapeTheFactor) {
  auto* t = go->AddComponent<TweenPosition>();
  t->to = {100, 0, 0};
  struct Case {
    UITweener::Method method;
    // The x expected at factor 0.25 on a run from 0 to 100: 25 for Linear, about 7.6 for EaseIn,
    // 38.3 for EaseOut and 9.1 for EaseInOut.
    float at25;
  } cases[] = {
      {UITweener::Method::Linear, 25},
      {UITweener::Method::EaseIn, 100 * (1 - std::sin(0.5f * 3.14159265f * 0.75f))},
      {UITweener::Method::EaseOut, 100 * std::sin(0.5f * 3.14159265f * 0.25f)},
      {UITweener::Method::EaseInOut, 100 * (0.25f - std::sin(2 * 3.14159265f * 0.25f) / (2 * 3.14159265f))},
  };
  for (const auto& c : cases) {
    t->method = c.method;
    t->Sample(0.25f, false);
    EXPECT_NEAR(go->transform()->localPosition().x, c.at25, 0.01f) << static_cast<int>(c.method);
  }
  // The curve reshapes the factor on top of the method: with Linear, 0.5 becomes 0.25, so x is 25.
  t->animationCurve = [](float f) { return f * f; };
  t->method = UITweener::Method::Linear;
  t->Sample(0.5f, false);
  EXPECT_NEAR(go->transform()->localPosition().x, 25, 0.01f);
}

TEST_F(TweenerTest, AnchoredWidgetTweenedOnXKeepsItsYAndItsAnchorsFollow) {
  UISprite* anchorTarget = Sprite(go, "white", 200, 200, 0);
  UISprite* s = Sprite(go, "white", 50, 50, 1);
  // The target spans -100 to 100 on both axes. Offsets of 10 and -140 put the sides at -90 and
  // -40, which gives a width of 50 and a centre of -65.
  s->SetAnchor(anchorTarget->gameObject(), 10, 10, -140, -140);  // 50 x 50 at the target's bottom-left
  StepFrames(1);
  Vector3 start = s->transform()->localPosition();
  EXPECT_NEAR(start.x, -65, 0.01f);
  EXPECT_NEAR(start.y, -65, 0.01f);
  auto* t = TweenPosition::Begin(s->gameObject(), 0.5f, {35, start.y, 0});
  (void)t;
  Step(10);
  EXPECT_NEAR(s->transform()->localPosition().x, 35, 0.01f);
  EXPECT_NEAR(s->transform()->localPosition().y, -65, 0.01f);
  EXPECT_EQ(s->width(), 50);
  // The anchors moved too: the next anchor update keeps the new place.
  s->UpdateAnchors();
  EXPECT_NEAR(s->transform()->localPosition().x, 35, 0.01f);
}

TEST_F(TweenerTest, WidgetAnchoredToTheScreenStretchesWithIt) {
  UISprite* bar = Sprite(go, "white", 10, 10, 0);
  bar->SetAnchor(nullptr, 0, 0, 0, 0);                 // the whole screen
  bar->SetAnchorSide(UIWidget::Top, nullptr, 0, 100);  // a 100-pixel strip at the bottom
  bar->UpdateAnchors();
  EXPECT_EQ(bar->width(), kDesignWidth);
  EXPECT_EQ(bar->height(), 100);
  // The strip's centre lies 50 above the bottom edge: -640 + 50 = -590, for a design height of
  // 1280.
  EXPECT_NEAR(bar->transform()->localPosition().y, -590, 0.01f);
}

}  // namespace
