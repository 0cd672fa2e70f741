/*
 * Drives buttons, toggles, labels and rounded sprites through their states and checks which
 * objects are active or what geometry and pixels come out. Button tests wire state objects into a
 * button that is still asleep, wake it, set states and compare the names of the objects left
 * active. Rounded sprites are checked in three stages: the bare geometry function, the widget that
 * clamps the radius and may decline to fill, and a captured frame.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/render/Display.h"
#include "platform/widgets/Tweeners.h"
#include "platform/widgets/UIToggle.h"
#include "tests/ui/UITestBase.h"
#include "ui/widgets/UIButton2.h"
#include "ui/widgets/UIRoundSprite.h"
#include "ui/widgets/UIStylizedLabel.h"
#include "ui/widgets/UIToggledComponents2.h"

using namespace engine;
using namespace engine::ui;
using Korvi::UIButton2;
using Korvi::UIButtonToggleTarget;
using Korvi::UIButtonWidget;
using Korvi::UIRoundSprite;
using Korvi::UIToggledComponents2;

namespace {

/// A button state and the names of the state objects shown in it.
struct StateCase {
  ButtonState state;
  const char* shown;
};

class StateWidgetsTest : public UITest {
 protected:
  /// A button of type T on an object that wakes only after `wire` has set its fields.
  template <class T, class Wire>
  T* Button(Wire wire) {
    GameObject* go = Child("button", root);
    go->SetActive(false);
    Sprite(go, "white", 10, 10, 1);
    // This sprite is on the button's own object, unlike the one above, and is the one a test later
    // colours through GetComponent.
    go->AddComponent<UISprite>()->SetAtlas(TestAtlas());
    auto* b = go->AddComponent<T>();
    wire(*b);
    go->SetActive(true);
    return b;
  }
  /// The names of the objects that are active, among those given.
  static std::string Shown(std::initializer_list<GameObject*> objects) {
    // Names are joined by spaces in the order given, as in "on1 on2". Null entries are skipped,
    // and an object's own active flag counts, not that of its parents.
    std::string shown;
    for (GameObject* go : objects)
      if (go && go->activeSelf()) shown += (shown.empty() ? "" : " ") + go->name();
    return shown;
  }
};

TEST_F(StateWidgetsTest, ButtonTwoShowsItsDisabledObjectOnlyWhileDisabled) {
  GameObject* normal = Child("normal", root);
  GameObject* disabled = Child("disabled", root);
  auto* b = Button<UIButton2>([&](UIButton2& b) {
    b.normalWidget = normal;
    b.disabledWidget = disabled;
  });
  // Hover and pressed have no object of their own here and fall back to the normal one. Disabled
  // stands first and last so that the switch is seen in both directions.
  for (const StateCase& c : {StateCase{ButtonState::Disabled, "disabled"}, StateCase{ButtonState::Normal, "normal"},
                             StateCase{ButtonState::Hover, "normal"}, StateCase{ButtonState::Pressed, "normal"},
                             StateCase{ButtonState::Disabled, "disabled"}}) {
    b->SetState(c.state, true);
    EXPECT_EQ(Shown({normal, disabled}), c.shown) << static_cast<int>(c.state);
  }
  b->SetIsEnabled(true);
  EXPECT_EQ(Shown({normal, disabled}), "normal");
  b->SetIsEnabled(false);
  EXPECT_EQ(Shown({normal, disabled}), "disabled");
}

TEST_F(StateWidgetsTest, ButtonTwoLeavesPressOrHoverWhenItsObjectIsDisabledButStaysDisabled) {
  struct Case {
    ButtonState before, after;
  };
  // Press and hover are dropped when the object goes inactive; disabled is kept, so hiding a
  // disabled button does not enable it.
  for (const Case& c : {Case{ButtonState::Pressed, ButtonState::Normal}, Case{ButtonState::Hover, ButtonState::Normal},
                        Case{ButtonState::Disabled, ButtonState::Disabled}}) {
    auto* b = Button<UIButton2>([](UIButton2&) {});
    b->GetComponent<UISprite>()->color = Color(1, 0, 0, 1);
    b->SetDefaultColor(Color(1, 0, 0, 1));
    auto* tween = b->gameObject()->AddComponent<TweenColor>();
    // The tween is moved to blue, away from the red default, so that a return can be told from
    // never having moved.
    tween->SetValue(Color(0, 0, 1, 1));
    b->SetState(c.before, false);
    b->gameObject()->SetActive(false);
    EXPECT_EQ(b->state(), c.after) << static_cast<int>(c.before);
    if (c.before != ButtonState::Disabled) {
      EXPECT_EQ(tween->value(), Color(1, 0, 0, 1)) << "the colour tween returns to the default colour";
      EXPECT_FALSE(tween->enabled());
    }
  }
}

TEST_F(StateWidgetsTest, ButtonWidgetShowsTheObjectOfItsStateOrTheNormalOne) {
  GameObject* normal = Child("normal", root);
  GameObject* pressed = Child("pressed", root);
  GameObject* disabled = Child("disabled", root);
  auto* b = Button<UIButtonWidget>([&](UIButtonWidget& b) {
    b.normalWidget = normal;
    b.pressedWidget = pressed;
    b.disabledWidget = disabled;
  });
  // Hover comes straight after pressed, so the fallback to the normal object must also hide the
  // pressed one.
  for (const StateCase& c : {StateCase{ButtonState::Pressed, "pressed"}, StateCase{ButtonState::Hover, "normal"},
                             StateCase{ButtonState::Disabled, "disabled"}, StateCase{ButtonState::Normal, "normal"}}) {
    b->SetState(c.state, true);
    EXPECT_EQ(Shown({normal, pressed, disabled}), c.shown) << static_cast<int>(c.state);
  }
}

TEST_F(StateWidgetsTest, AClickFlipsTheTargetOfTheButtonToggle) {
  GameObject* target = Child("target", root);
  auto* b = Button<UIButton>([](UIButton&) {});
  b->gameObject()->AddComponent<UIButtonToggleTarget>()->target = target;
  StepFrames(1);
  b->OnClick();
  EXPECT_FALSE(target->activeSelf());
  b->OnClick();
  EXPECT_TRUE(target->activeSelf());
}

TEST_F(StateWidgetsTest, TheToggledComponentsFollowTheToggleThatChanged) {
  GameObject* on1 = Child("on1", root);
  GameObject* on2 = Child("on2", root);
  GameObject* off = Child("off", root);
  GameObject* go = Child("toggle", root);
  auto* toggle = go->AddComponent<UIToggle>();
  auto* links = go->AddComponent<UIToggledComponents2>();
  links->activate = {on1, on2};
  links->deactivate = {off};
  toggle->Set(true);
  EXPECT_EQ(Shown({on1, on2, off}), "on1 on2");
  toggle->Set(false);
  EXPECT_EQ(Shown({on1, on2, off}), "off");
  // The toggle itself still changes to on; the linked objects stay as the last change left them.
  links->SetEnabled(false);
  toggle->Set(true);
  EXPECT_EQ(Shown({on1, on2, off}), "off") << "a disabled component ignores changes";
}

TEST_F(StateWidgetsTest, AStylizedLabelIsAPlainLabel) {
  auto* label = Child("label", root)->AddComponent<Korvi::UIStylizedLabel>();
  label->SetText("abc");
  label->CheckStyle();
  EXPECT_EQ(label->text(), "abc");
  Korvi::UILabelStyle style;
  EXPECT_EQ(style.fontSize, 16);
  EXPECT_EQ(style.gradientBottom, Color(0.7f, 0.7f, 0.7f, 1));
}

TEST_F(StateWidgetsTest, RoundGeometryHasTwoNPlusOneQuadsOfNSegmentsPerCorner) {
  struct Case {
    float r;
    int segments, vertices;
  };
  // There are 4 (2n + 1) vertices: n strips on the left, n on the right and one middle quad. The
  // cases fit n as half the radius, rounded up and capped at 20: radius 3 gives 2 segments and 4 x
  // 5 = 20 vertices, radius 100 stops at 20 segments and 164 vertices.
  for (const Case& c : {Case{1, 1, 12}, Case{2, 1, 12}, Case{3, 2, 20}, Case{40, 20, 164}, Case{100, 20, 164}}) {
    std::vector<UIRoundSprite::Vertex> v;
    UIRoundSprite::AddRoundedGeometry(v, Vector4(0, 0, 400, 300), Vector4(0, 0, 1, 1), Color::white(), c.r);
    EXPECT_EQ(UIRoundSprite::Segments(c.r), c.segments) << c.r;
    EXPECT_EQ(static_cast<int>(v.size()), c.vertices) << c.r;
  }
  // Radius 1: one segment per corner, a strip on each side of the middle quad.
  std::vector<UIRoundSprite::Vertex> v;
  UIRoundSprite::AddRoundedGeometry(v, Vector4(10, 20, 110, 70), Vector4(0, 0, 100, 50), Color(1, 0, 0, 1), 1);
  // Vertices 0 to 3 are the left strip, 4 to 7 the middle quad and 8 to 11 the right strip, which
  // is listed from its outer edge. The outer edges run from 21 to 69, one radius short of the
  // box's 20 and 70, while the inner ones take the full height.
  const std::vector<Vector2> positions{{10, 21},  {10, 69},  {11, 70},  {11, 20},  {11, 20},  {11, 70},
                                       {109, 70}, {109, 20}, {110, 21}, {110, 69}, {109, 70}, {109, 20}};
  for (size_t i = 0; i < positions.size(); ++i) {
    EXPECT_NEAR(v[i].position.x, positions[i].x, 1e-4) << i;
    EXPECT_NEAR(v[i].position.y, positions[i].y, 1e-4) << i;
    EXPECT_EQ(v[i].color, Color(1, 0, 0, 1));
  }
  // The texture area and the box are both 100 x 50, so one unit is one texel and a radius of 1
  // shifts the UV by 1.
  EXPECT_NEAR(v[4].uv.x, 1, 1e-4) << "the UV radius follows the texel-to-unit ratio";
  EXPECT_NEAR(v[0].uv.y, 1, 1e-4);
}

TEST_F(StateWidgetsTest, TheRadiusIsClampedToHalfTheSmallerSideAndOnlySimpleSpritesAreRounded) {
  auto* s = Child("round", root)->AddComponent<UIRoundSprite>();
  s->SetAtlas(TestAtlas());
  s->SetSpriteName("white");
  s->SetDimensions(40, 60);
  // The smaller side is 40, so 100 is cut to 20. That gives 10 segments, 21 quads and 84 vertices.
  s->SetRound(100);
  EXPECT_FLOAT_EQ(s->drawnRadius(), 20);
  std::vector<UIRoundSprite::Vertex> v;
  ASSERT_TRUE(s->FillGeometry(v));
  EXPECT_EQ(v.size(), 4u * (2 * 10 + 1));
  // The box is centred on the origin; the extra 0.001 allows for float rounding on the arcs.
  for (const auto& p : v) {
    EXPECT_GE(p.position.x, -20.001f);
    EXPECT_LE(p.position.x, 20.001f);
    EXPECT_GE(p.position.y, -30.001f);
    EXPECT_LE(p.position.y, 30.001f);
  }
  for (SpriteType t : {SpriteType::Sliced, SpriteType::Tiled, SpriteType::Filled}) {
    s->type = t;
    v.clear();
    EXPECT_FALSE(s->FillGeometry(v));
    EXPECT_TRUE(v.empty());
  }
  // With the type simple again, the radius of 0 is the reason why nothing is filled.
  s->type = SpriteType::Simple;
  s->SetRound(0);
  EXPECT_FALSE(s->FillGeometry(v));
}

TEST_F(StateWidgetsTest, CapturedFrameShowsTheRoundSpriteWithClearCorners) {
  RenderPipeline::SetEnabled(true);
  GameObject* panel = Panel("panel", 1)->gameObject();
  auto* s = Child("round", panel)->AddComponent<UIRoundSprite>();
  s->SetAtlas(TestAtlas());
  s->SetSpriteName("white");
  s->SetDimensions(300, 200);
  s->SetRound(60);
  // The plain sprite spans y from -400 to -200, well apart from the rounded one's -100 to 100.
  Sprite(panel, "white", 300, 200, 1, Color::white(), {0, -300, 0});
  StepFrames(1);
  ASSERT_TRUE(CaptureFrame("round_sprite.png"));
  const Color32 white(255, 255, 255, 255), black(0, 0, 0, 255);
  EXPECT_TRUE(Near(PixelAt(0, 0), white));
  EXPECT_TRUE(Near(PixelAt(-148, 0), white)) << "the middle of each side is filled";
  EXPECT_TRUE(Near(PixelAt(0, 98), white));
  // A point 3 in from both sides is 57 from the arc's centre on either axis, so about 80.6 away
  // and outside the radius of 60.
  for (Vector2 corner : {Vector2{-147, -97}, Vector2{147, -97}, Vector2{-147, 97}, Vector2{147, 97}})
    EXPECT_TRUE(Near(PixelAt(corner.x, corner.y), black)) << corner.x << "," << corner.y;
  // On the arc's diagonal, 60 (1 - 1/sqrt 2) = 17.6 in from each side: just outside clear, just inside filled.
  EXPECT_TRUE(Near(PixelAt(-150 + 14, 100 - 14), black));
  EXPECT_TRUE(Near(PixelAt(-150 + 21, 100 - 21), white));
  EXPECT_TRUE(Near(PixelAt(-147, -297), white)) << "a plain sprite keeps its corners";
}

}  // namespace
