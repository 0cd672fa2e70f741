/*
 * Feeds touches, keys and text to the UI controls and checks the outcome in their state, their
 * callbacks and the rendered pixels. The tests build their widgets under a panel or the fixture's
 * root and step one frame before the first input. Event order is checked with a recording
 * component whose log is compared as a whole. The fall-through receiver is shared state in
 * UICamera, so tests that set it also clear it.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/widgets/UIButton.h"
#include "platform/widgets/UICamera.h"
#include "platform/widgets/UIEventListener.h"
#include "platform/widgets/UIInput.h"
#include "platform/widgets/UIProgressBar.h"
#include "platform/widgets/UIToggle.h"
#include "tests/platform/widgets/WidgetTestBase.h"

using namespace engine;
using namespace engine::ui;

namespace {

class ControlsTest : public WidgetTest {
 protected:
  UIPanel* panel = nullptr;
  void SetUp() override {
    WidgetTest::SetUp();
    panel = Panel("panel", 1);
  }
  // Touch positions in the tests follow from this 100 by 60 size: a button at the origin covers x
  // from -50 to 50 and y from -30 to 30.
  UIButton* Button(const std::string& name, Vector3 pos, int depth = 1) {
    UISprite* s = Sprite(panel->gameObject(), "white", 100, 60, depth, Color::white(), pos);
    s->gameObject()->SetName(name);
    auto* b = s->gameObject()->AddComponent<UIButton>();
    // State changes take no time, so colours can be compared exactly right after a press or
    // release.
    b->duration = 0;
    return b;
  }
};

// Records every notification an object receives.
class Recorder : public Behaviour, public UIEventReceiver {
 public:
  std::vector<std::string> log;
  void OnPress(bool p) override { log.push_back(p ? "press" : "release"); }
  void OnClick() override { log.push_back("click"); }
  void OnDoubleClick() override { log.push_back("double"); }
  void OnDragStart() override { log.push_back("dragstart"); }
  void OnDrag(Vector2) override {
    // Consecutive drag calls fold into one entry, so expected logs don't depend on how many moves
    // a drag takes.
    if (log.empty() || log.back() != "drag") log.push_back("drag");
  }
  void OnDragEnd() override { log.push_back("dragend"); }
  void OnDrop(GameObject* g) override { log.push_back("drop:" + (g ? g->name() : std::string("null"))); }
  void OnKey(KeyCode k) override { log.push_back(k == KeyCode::Escape ? "escape" : "key"); }
  void OnSelect(bool s) override { log.push_back(s ? "select" : "deselect"); }
};

TEST_F(ControlsTest, HeldButtonShowsItsPressedLookUntilReleasedAndThenClicks) {
  UIButton* b = Button("ok", {0, 0, 0});
  b->pressed = Color(1, 0, 0, 1);
  int clicks = 0;
  EventDelegate::Add(b->onClick, [&] {
    ++clicks;
    // current names the sender only while its callbacks run; after the release it is expected to
    // be null again.
    EXPECT_EQ(UIButton::current, b);
  });
  StepFrames(1);
  Press(0, 0);
  // Holding for several frames must neither end the pressed state nor cause a click.
  StepFrames(3);
  EXPECT_EQ(b->state(), ButtonState::Pressed);
  EXPECT_EQ(PixelAt(0, 0), Color32(255, 0, 0, 255));  // the pressed colour while held
  EXPECT_EQ(clicks, 0);
  Release(0, 0);
  EXPECT_EQ(clicks, 1);
  EXPECT_EQ(PixelAt(0, 0), Color32(255, 255, 255, 255));
  EXPECT_EQ(UIButton::current, nullptr);
}

TEST_F(ControlsTest, PressedSpriteSwapsWhileHeld) {
  UIButton* b = Button("sprite", {0, 0, 0});
  b->pressedSprite = "framed";
  b->pressed = Color::white();  // only the sprite changes
  auto* s = b->GetComponent<UISprite>();
  // Slicing keeps the sprite's border unstretched at the edges of the widget, so the corner pixel
  // read below shows the frame.
  s->type = SpriteType::Sliced;
  StepFrames(1);
  Press(0, 0);
  EXPECT_EQ(s->spriteName(), "framed");
  EXPECT_EQ(PixelAt(-50, -30), Color32(255, 0, 0, 255));  // the framed sprite's corner
  Release(0, 0);
  EXPECT_EQ(s->spriteName(), "white");
}

TEST_F(ControlsTest, DisabledButtonIgnoresTouchesAndLetsThemFallThrough) {
  UIButton* b = Button("off", {0, 0, 0});
  GameObject* catcher = Child("catcher", root);
  auto* rec = catcher->AddComponent<Recorder>();
  UICamera::SetFallThrough(catcher);
  int clicks = 0;
  EventDelegate::Add(b->onClick, [&] { ++clicks; });
  b->SetIsEnabled(false);
  StepFrames(1);
  EXPECT_EQ(b->state(), ButtonState::Disabled);
  // Disabling a button stops its input but leaves its object active.
  EXPECT_TRUE(b->gameObject()->activeSelf());
  Tap(0, 0);
  EXPECT_EQ(clicks, 0);
  // The tap lands on the disabled button, yet the catcher gets the complete series: a disabled
  // button doesn't block what lies behind it.
  EXPECT_EQ(rec->log, (std::vector<std::string>{"select", "press", "release", "click"}));
  b->SetIsEnabled(true);
  Tap(0, 0);
  EXPECT_EQ(clicks, 1);
  // The catcher belongs to this test, so UICamera must not keep pointing at it afterwards.
  UICamera::SetFallThrough(nullptr);
}

TEST_F(ControlsTest, TopmostWidgetByDepthTakesTheTouch) {
  UIButton* under = Button("under", {0, 0, 0}, 1);
  UIButton* over = Button("over", {20, 0, 0}, 5);
  UIPanel* front = Panel("front", 10);
  // Depth 0 is below both buttons, so only the panel's depth of 10 can make this sprite win. It
  // covers x from -60 to -20 and y from -20 to 20, while "over" begins at x = -30. The tap at
  // (-40, 0) therefore meets "under" and this one, and (-45, 25) passes above it.
  UISprite* s = Sprite(front->gameObject(), "white", 40, 40, 0, Color::white(), {-40, 0, 0});
  auto* topButton = s->gameObject()->AddComponent<UIButton>();
  std::vector<std::string> clicked;
  EventDelegate::Add(under->onClick, [&] { clicked.push_back("under"); });
  EventDelegate::Add(over->onClick, [&] { clicked.push_back("over"); });
  EventDelegate::Add(topButton->onClick, [&] { clicked.push_back("front"); });
  StepFrames(1);
  Tap(0, 0);     // both buttons: the deeper one wins
  Tap(-40, 0);   // a panel of higher depth wins over any widget depth below it
  Tap(-45, 25);  // only "under"
  EXPECT_EQ(clicked, (std::vector<std::string>{"over", "front", "under"}));
}

TEST_F(ControlsTest, DragRaisesStartDragEndAndDropInOrderAndNoClick) {
  UISprite* a = Sprite(panel->gameObject(), "white", 100, 100, 1, Color::white(), {-100, 0, 0});
  UISprite* b = Sprite(panel->gameObject(), "white", 100, 100, 1, Color::white(), {100, 0, 0});
  a->gameObject()->SetName("a");
  // The sprites carry only a recorder and no control, so they are made touchable by hand.
  a->raycastTarget = b->raycastTarget = true;
  auto* ra = a->gameObject()->AddComponent<Recorder>();
  auto* rb = b->gameObject()->AddComponent<Recorder>();
  StepFrames(1);
  Press(-100, 0);
  MoveTo(-50, 0);
  // The finger is now over b, so the release drops a there.
  MoveTo(100, 0);
  Release(100, 0);
  // The end of the drag is reported before the release. The press belongs to a until the finger
  // lifts, which is why b hears of nothing but the drop.
  EXPECT_EQ(ra->log, (std::vector<std::string>{"select", "press", "dragstart", "drag", "dragend", "release"}));
  EXPECT_EQ(rb->log, (std::vector<std::string>{"drop:a"}));
}

TEST_F(ControlsTest, TwoQuickTapsMakeADoubleClickAndEscapeReachesTheSelectedObject) {
  UISprite* a = Sprite(panel->gameObject(), "white", 100, 100, 1);
  a->raycastTarget = true;
  auto* r = a->gameObject()->AddComponent<Recorder>();
  StepFrames(1);
  // No time is stepped between the two taps, which keeps them close enough for a double click. The
  // second tap adds no "select", as the object is selected already, and "double" comes in addition
  // to the second click.
  Tap(0, 0);
  Tap(0, 0);
  Input::InjectKey(KeyCode::Escape, true);
  Input::InjectKey(KeyCode::Escape, false);
  StepFrames(1);
  EXPECT_EQ(r->log, (std::vector<std::string>{"select", "press", "release", "click", "press", "release", "click",
                                              "double", "escape"}));
  // Slow taps are two single clicks.
  r->log.clear();
  // This tap follows the earlier pair after a single frame, so the expected count of 0 also means
  // that a third quick tap does not form another double click with the second.
  Tap(0, 0);
  StepSeconds(0.5);
  Tap(0, 0);
  EXPECT_EQ(std::count(r->log.begin(), r->log.end(), "double"), 0);
}

TEST_F(ControlsTest, EscapeWithNothingSelectedGoesToTheFallThrough) {
  GameObject* catcher = Child("catcher", root);
  auto* rec = catcher->AddComponent<Recorder>();
  UICamera::SetFallThrough(catcher);
  StepFrames(1);
  Input::InjectKey(KeyCode::Escape, true);
  StepFrames(1);
  // Passing the key to the catcher doesn't use it up: code that polls the input still sees it in
  // this frame.
  EXPECT_TRUE(Input::GetKeyDown(KeyCode::Escape));
  EXPECT_EQ(rec->log, (std::vector<std::string>{"escape"}));
  UICamera::SetFallThrough(nullptr);
}

TEST_F(ControlsTest, EventListenerCallbacksReceiveTheObject) {
  UISprite* a = Sprite(panel->gameObject(), "white", 100, 100, 1);
  // The test doesn't set raycastTarget itself; touches must reach the object once its listener has
  // been obtained.
  auto* l = UIEventListener::Get(a->gameObject());
  GameObject* clicked = nullptr;
  bool pressed = false;
  l->onClick = [&](GameObject* go) { clicked = go; };
  l->onPress = [&](GameObject*, bool p) { pressed = p; };
  StepFrames(1);
  Press(0, 0);
  EXPECT_TRUE(pressed);
  Release(0, 0);
  EXPECT_FALSE(pressed);
  EXPECT_EQ(clicked, a->gameObject());
}

TEST_F(ControlsTest, ToggleGroupKeepsOneOptionOnAndReportsEveryChange) {
  std::vector<UIToggle*> toggles;
  std::vector<std::string> changes;
  for (int i = 0; i < 3; ++i) {
    UISprite* s = Sprite(panel->gameObject(), "white", 50, 50, 1, Color::white(), {-100.0f + 100 * i, 0, 0});
    UISprite* check = Sprite(s->gameObject(), "white", 20, 20, 2, Color::green());
    auto* t = s->gameObject()->AddComponent<UIToggle>();
    // Sharing a group makes the three exclude each other. The checkbox further down leaves the
    // group at its default and can be turned off by a tap.
    t->group = 7;
    t->activeSprite = check;
    // Set before the handler is attached, so the initial state cannot appear in changes.
    t->Set(i == 0, false);
    // t and i are captured by value because they end with each pass of the loop, while the handler
    // is called later. changes outlives the loop and can be captured by reference.
    EventDelegate::Add(t->onChange,
                       [&changes, t, i] { changes.push_back(std::to_string(i) + (t->value() ? "+" : "-")); });
    toggles.push_back(t);
  }
  StepFrames(1);
  Tap(0, 0);    // option 1
  Tap(0, 0);    // clicking the option that is on keeps it on
  Tap(100, 0);  // option 2
  // The option that loses reports first: a tap on option 1 gives "0-" and then "1+". The second
  // tap on it changes nothing and leaves no entry.
  EXPECT_EQ(changes, (std::vector<std::string>{"0-", "1+", "1-", "2+"}));
  EXPECT_EQ(UIToggle::GetActiveToggle(7), toggles[2]);
  // The green check mark lies over the middle of its option, so this pixel is green when the
  // option is on and shows the white sprite beneath when it is off.
  EXPECT_EQ(PixelAt(100, 0), Color32(0, 255, 0, 255));
  EXPECT_EQ(PixelAt(-100, 0), Color32(255, 255, 255, 255));
  // A plain checkbox turns on and off.
  UISprite* box = Sprite(panel->gameObject(), "white", 50, 50, 1, Color::white(), {0, 200, 0});
  auto* solo = box->gameObject()->AddComponent<UIToggle>();
  StepFrames(1);
  Tap(0, 200);
  EXPECT_TRUE(solo->value());
  Tap(0, 200);
  EXPECT_FALSE(solo->value());
}

TEST_F(ControlsTest, ProgressBarShowsItsValueAndSliderFollowsTheFinger) {
  UISprite* bg = Sprite(panel->gameObject(), "white", 200, 20, 1, Color(0.2f, 0.2f, 0.2f, 1));
  UISprite* fg = Sprite(bg->gameObject(), "white", 200, 20, 2, Color::green());
  fg->type = SpriteType::Filled;
  auto* bar = bg->gameObject()->AddComponent<UISlider>();
  bar->backgroundWidget = bg;
  bar->foregroundWidget = fg;
  int changes = 0;
  EventDelegate::Add(bar->onChange, [&] { ++changes; });
  bar->SetValue(0.25f);
  StepFrames(1);
  // The bar spans x from -100 to 100, so a quarter fills it up to -50. The two pixels lie on
  // either side of that edge.
  EXPECT_EQ(PixelAt(-60, 0), Color32(0, 255, 0, 255));
  EXPECT_NE(PixelAt(-40, 0), Color32(0, 255, 0, 255));
  bar->SetValue(3);  // clamped
  EXPECT_FLOAT_EQ(bar->value(), 1);
  // Five steps allow 0, 0.25, 0.5, 0.75 and 1, so 0.3 snaps to 0.25.
  bar->numberOfSteps = 5;
  bar->SetValue(0.3f);
  EXPECT_FLOAT_EQ(bar->value(), 0.25f);
  int before = changes;
  bar->SetValue(0.25f);  // no change, no notification
  EXPECT_EQ(changes, before);
  // Without steps the value follows the finger continuously: x = 50 is 150 of 200 units from the
  // left end, or 0.75.
  bar->numberOfSteps = 0;
  Press(50, 0);
  EXPECT_NEAR(bar->value(), 0.75f, 0.01f);
  MoveTo(-100, 0);
  EXPECT_NEAR(bar->value(), 0.0f, 0.01f);
  Release(-100, 0);
}

TEST_F(ControlsTest, InputFieldTakesTypedTextAndSubmitsOnReturn) {
  UISprite* box = Sprite(panel->gameObject(), "white", 300, 60, 1, Color(0.1f, 0.1f, 0.1f, 1));
  auto* labelGo = Child("label", box->gameObject());
  auto* label = labelGo->AddComponent<UILabel>();
  label->SetDimensions(280, 50);
  auto* input = box->gameObject()->AddComponent<UIInput>();
  input->label = label;
  input->characterLimit = 5;
  input->SetDefaultText("Name");
  std::vector<std::string> changes, submits;
  // Reads the value through current, which must point to this field while its callbacks run.
  EventDelegate::Add(input->onChange, [&] { changes.push_back(UIInput::current->value()); });
  EventDelegate::Add(input->onSubmit, [&] { submits.push_back(input->value()); });
  StepFrames(1);
  // The default text is for display only: the label shows it while the field's value is still
  // empty.
  EXPECT_EQ(label->text(), "Name");
  Input::InjectText("ab");  // not selected yet: ignored
  StepFrames(1);
  EXPECT_EQ(input->value(), "");
  Tap(0, 0);
  EXPECT_TRUE(input->isSelected());
  // "é" takes two bytes in UTF-8, so a limit counted in bytes would stop at "héll". Counted in
  // characters, only the "!" is dropped.
  Input::InjectText("héllo!");
  StepFrames(1);
  EXPECT_EQ(input->value(), "héllo");  // five characters, the limit
  Input::InjectKey(KeyCode::Backspace, true);
  // Pressed and released before the frame runs; the key must still delete one character.
  Input::InjectKey(KeyCode::Backspace, false);
  StepFrames(1);
  EXPECT_EQ(input->value(), "héll");
  Input::InjectKey(KeyCode::Return, true);
  StepFrames(1);
  // The injected text is reported as one change, not one for each character, and Return submits
  // without adding another.
  EXPECT_EQ(changes, (std::vector<std::string>{"héllo", "héll"}));
  EXPECT_EQ(submits, (std::vector<std::string>{"héll"}));
  EXPECT_EQ(label->text(), "héll");
}

}  // namespace
