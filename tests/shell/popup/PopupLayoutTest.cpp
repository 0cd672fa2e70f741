/*
 * Popups are built through PopupLayout and then checked the way a player meets them: opened and
 * closed by PopupControl, measured, sampled as pixels and tapped. Geometry is compared in the
 * frame's own space, with the origin at the frame's centre and y pointing up; RectIn and FrameRect
 * produce such rectangles and Inside compares them. Build has to run before the popup and frame
 * pointers of the helper fixture are used. Most expected edges come from PopupLayout's constants,
 * while the rendering test also uses fixed positions that belong to its 560 by 720 frame.
 */
#include "shell/popup/PopupLayout.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "platform/widgets/UIWidget.h"
#include "shell/popup/PopupControl.h"
#include "tests/platform/widgets/WidgetTestBase.h"
#include "tests/support/EngineFixture.h"

namespace {

class PopupLayoutTest : public EngineTest {};

TEST_F(PopupLayoutTest, ABuiltPopupOpensAndClosesWithItsFrameAnimation) {
  auto* root = engine::GameObject::Create("Popups");
  auto* control = root->AddComponent<PopupControl>();
  control->block = PopupLayout::CreateBlock(root->transform());
  auto* animated = PopupLayout::Create<PopupBase>(root->transform(), "Option");
  auto* instant = PopupLayout::Create<PopupBase>(root->transform(), "Loading", 200, 200, false);
  control->Register(Korvi::PopupType::option, animated);
  control->Register(Korvi::PopupType::loading, instant);
  control->Init();

  ASSERT_NE(PopupLayout::Frame(animated->gameObject()), nullptr);
  // The opening tweeners are what an animated popup waits for. The instant one has none, so
  // further down it must be open without time being stepped.
  EXPECT_EQ(animated->openingTweeners.size(), 2u);
  EXPECT_TRUE(instant->openingTweeners.empty());
  EXPECT_FALSE(control->block->activeSelf());
  EXPECT_TRUE(control->block->GetComponent<engine::ui::UIWidget>()->raycastTarget);

  control->Open(Korvi::PopupType::option);
  EXPECT_TRUE(control->IsBlocked());
  // Stepping 0.05 seconds past the animation's length makes sure its end has been handled; until
  // then the popup isn't open and the block stays up.
  StepSeconds(PopupLayout::kOpenSeconds + 0.05);
  EXPECT_TRUE(animated->isOpened);
  EXPECT_FALSE(control->IsBlocked());
  EXPECT_FLOAT_EQ(PopupLayout::Frame(animated->gameObject())->localScale().x, 1);

  control->OpenLoading();
  EXPECT_TRUE(instant->isOpened) << "the loading overlay stands open at once";
  control->CloseLoading();
  EXPECT_FALSE(instant->gameObject()->activeSelf());

  control->Close(Korvi::PopupType::option, true);
  // Closing gets the same time as opening. Only once it has run out must the object be inactive
  // and the block lifted.
  StepSeconds(PopupLayout::kOpenSeconds + 0.05);
  EXPECT_FALSE(animated->gameObject()->activeSelf());
  EXPECT_FALSE(control->IsBlocked());
}

// ---- title, button row and list ------------------------------------------------

using engine::Vector4;
namespace ui = engine::ui;

/// A widget's rectangle in its frame's space: x0, y0, x1, y1.
Vector4 RectIn(engine::Transform* frame, const ui::UIWidget* w) {
  // Corners 0 and 2 are opposite ones, lower left and upper right, so two points describe the
  // widget as long as it isn't rotated against the frame. Going through world space keeps the
  // result independent of how deep the widget is nested.
  auto corners = w->worldCorners();
  engine::Vector3 lo = frame->InverseTransformPoint(corners[0]), hi = frame->InverseTransformPoint(corners[2]);
  return {lo.x, lo.y, hi.x, hi.y};
}

// Touching edges count as inside, and 0.01 absorbs float error from the transforms: with an outer
// left edge of -275, an inner one of -275.005 passes and -275.02 fails.
bool Inside(Vector4 inner, Vector4 outer) {
  const float e = 0.01f;
  return inner.x >= outer.x - e && inner.y >= outer.y - e && inner.z <= outer.z + e && inner.w <= outer.w + e;
}

class PopupLayoutHelpersTest : public WidgetTest {
 protected:
  PopupBase* popup = nullptr;
  engine::Transform* frame = nullptr;

  // Activates the popup directly instead of opening it, so its layout can be measured without a
  // control. A second call only overwrites the two pointers; the earlier popup stays under root
  // unless the test destroys it.
  void Build(int width, int height, bool animated = false) {
    popup = PopupLayout::Create<PopupBase>(root->transform(), "Popup", width, height, animated);
    popup->gameObject()->SetActive(true);
    frame = PopupLayout::Frame(popup->gameObject());
  }
  // Half the size on each side is right only for a frame whose pivot is its centre: 600 by 700
  // gives {-300, -350, 300, 350}.
  Vector4 FrameRect() const {
    auto* w = frame->gameObject()->GetComponent<ui::UIWidget>();
    return {-w->width() / 2.0f, -w->height() / 2.0f, w->width() / 2.0f, w->height() / 2.0f};
  }
};

TEST_F(PopupLayoutHelpersTest, ButtonRowsSitSideBySideAlongTheBottomInsideTheFrame) {
  struct Case {
    int frameWidth, count;
  };
  // The last two cases are the tight ones: 460 / 3 and 600 / 4 leave about 153 and 150 units per
  // button before margins and gaps are taken off.
  for (const Case& c : {Case{600, 1}, Case{600, 2}, Case{600, 3}, Case{460, 3}, Case{600, 4}}) {
    SCOPED_TRACE(std::to_string(c.frameWidth) + " wide, " + std::to_string(c.count) + " buttons");
    Build(c.frameWidth, 700);
    std::vector<PopupLayout::RowButton> wanted;
    for (int i = 0; i < c.count; ++i) wanted.push_back({"btn" + std::to_string(i), "Button " + std::to_string(i), {}});
    auto buttons = PopupLayout::ButtonRow(frame, wanted);
    ASSERT_EQ(static_cast<int>(buttons.size()), c.count);
    const Vector4 body = FrameRect();
    // Starting at the frame's left edge lets one strict comparison serve every button: the first
    // must stand clear of the edge, each later one clear of its neighbour.
    float previousRight = body.x;
    for (int i = 0; i < c.count; ++i) {
      EXPECT_EQ(buttons[i]->gameObject()->name(), wanted[i].name);
      Vector4 r = RectIn(frame, buttons[i]->GetComponent<ui::UIWidget>());
      EXPECT_TRUE(Inside(r, {body.x + PopupLayout::kMargin, body.y + PopupLayout::kMargin,
                             body.z - PopupLayout::kMargin, body.y + PopupLayout::kButtonBand}));
      EXPECT_GT(r.x, previousRight) << "no overlap";
      previousRight = r.z;
      auto* caption = buttons[i]->transform()->GetChild(0)->GetComponent<ui::UILabel>();
      ASSERT_NE(caption, nullptr);
      EXPECT_EQ(caption->text(), wanted[i].text);
    }
    // Centred: as much room on the right as on the left.
    Vector4 first = RectIn(frame, buttons.front()->GetComponent<ui::UIWidget>());
    // Moving the row by d changes the difference between the two gaps by 2d, so a row 0.25 units
    // off centre passes with 0.5 and one 0.5 units off fails with 1.
    EXPECT_NEAR(body.z - previousRight, first.x - body.x, 0.6f);
    // Clears this case's popup away before the next Build puts another in the same place.
    engine::Object::DestroyImmediate(popup->gameObject());
  }
}

TEST_F(PopupLayoutHelpersTest, TitleAndListShareTheFrameWithTheButtonRow) {
  Build(600, 800);
  ui::UILabel* title = PopupLayout::Title(frame, "A title much too long to fit on the ribbon at its size");
  auto buttons = PopupLayout::ButtonRow(frame, {{"btnOk", "OK", {}}});
  ui::ScrollList list = PopupLayout::List(frame, 90);
  StepFrames(1);
  const Vector4 body = FrameRect();
  // The label's parent is the ribbon itself, which must straddle the frame's top edge: its top
  // above, its bottom below.
  const Vector4 ribbon = RectIn(frame, title->transform()->parent()->GetComponent<ui::UIWidget>());
  EXPECT_GT(ribbon.w, body.w) << "the ribbon overlaps the top edge";
  EXPECT_LT(ribbon.y, body.w);
  EXPECT_TRUE(Inside(RectIn(frame, title), ribbon));
  EXPECT_LT(title->finalFontSize(), title->fontSize()) << "a long title shrinks to fit";

  // The clip region holds a centre in x, y and a size in z, w, in the view's space. The centre is
  // therefore carried through world space into the frame's, then half the size is taken off and
  // added: centre (0, -10) and size 500 by 600 become {-250, -310, 250, 290}.
  const Vector4 view = list.view->panel()->finalClipRegion();
  const engine::Vector3 centre =
      frame->InverseTransformPoint(list.view->transform()->TransformPoint({view.x, view.y, 0}));
  const Vector4 listRect{centre.x - view.z / 2, centre.y - view.w / 2, centre.x + view.z / 2, centre.y + view.w / 2};
  EXPECT_NEAR(listRect.w, body.w - PopupLayout::kTitleBand, 0.01f);
  EXPECT_NEAR(listRect.y, body.y + PopupLayout::kButtonBand, 0.01f);
  EXPECT_NEAR(listRect.x, body.x + PopupLayout::kMargin, 0.01f);
  EXPECT_NEAR(listRect.z, body.z - PopupLayout::kMargin, 0.01f);
  EXPECT_GE(ribbon.y, listRect.w) << "the title stays in its band, above the list";
  const Vector4 ok = RectIn(frame, buttons[0]->GetComponent<ui::UIWidget>());
  EXPECT_LT(ok.w, listRect.y) << "the button row stays below the list";
  EXPECT_GT(list.view->panel()->depth(), 0) << "rows draw above the frame";
}

TEST_F(PopupLayoutHelpersTest, TheListFadesInWithTheFrame) {
  Build(560, 720, true);
  // Build left the popup active; it has to be inactive again so that Open starts from a closed
  // popup.
  popup->gameObject()->SetActive(false);
  ui::ScrollList list = PopupLayout::List(frame, 80);
  auto* row = list.AddRow("Row")->GetComponent<ui::UIWidget>();
  auto* frameWidget = frame->gameObject()->GetComponent<ui::UIWidget>();
  popup->Init(Korvi::PopupType::notice);
  popup->Open(nullptr, nullptr);
  // Halfway through, the wide band from 0.1 to 0.9 accepts any reasonable easing curve. The exact
  // check is that the row, which lies in the list's own panel, has the same alpha as the frame.
  StepSeconds(PopupLayout::kOpenSeconds / 2);
  EXPECT_GT(row->finalAlpha(), 0.1f);
  EXPECT_LT(row->finalAlpha(), 0.9f);
  EXPECT_FLOAT_EQ(row->finalAlpha(), frameWidget->finalAlpha());
  StepSeconds(PopupLayout::kOpenSeconds);
  EXPECT_TRUE(popup->isOpened);
  EXPECT_FLOAT_EQ(row->finalAlpha(), 1);
}

TEST_F(PopupLayoutHelpersTest, APopupBuiltWithTheHelpersRendersAndItsButtonsAct) {
  Build(560, 720);
  PopupLayout::Title(frame, "Ranking");
  std::vector<std::string> pressed;
  PopupLayout::ButtonRow(frame, {{"btnClose", "Close", [&] { pressed.push_back("close"); }, "Button_Grey"},
                                 {"btnNext", "Next", [&] { pressed.push_back("next"); }, "Button_Green"}});
  ui::ScrollList list = PopupLayout::List(frame, 80);
  for (int i = 0; i < 8; ++i) {
    engine::GameObject* row = list.AddRow("Row" + std::to_string(i));
    // Alternating colours let two pixels prove the row height, and a back 68 high leaves 12 units
    // free in each row of 80.
    ui::Make::Sprite(row, "Back", i % 2 ? "Button_Blue" : "Button_Orange", {440, 68});
    ui::Make::Label(row, "Name", "Player " + std::to_string(i + 1), 30);
  }
  StepFrames(2);

  // 360 is half the frame's height. With rows of 80, 40 below the list's top is the middle of the
  // first row and 120 the middle of the second; x = 200 still lies on a back that reaches 220 to
  // each side.
  const float top = 360 - PopupLayout::kTitleBand;
  EXPECT_TRUE(Near(PixelAt(200, top - 40), UIAtlasCentre("Button_Orange"))) << "the first row at the list's top";
  EXPECT_TRUE(Near(PixelAt(200, top - 120), UIAtlasCentre("Button_Blue")));
  EXPECT_TRUE(Near(PixelAt(150, 360 - 22), UIAtlasCentre("Popup_Title"))) << "the ribbon across the top edge";
  const float buttonY = -360 + PopupLayout::kMargin + 48;
  EXPECT_TRUE(Near(PixelAt(-200, buttonY), UIAtlasCentre("Button_Grey")));
  EXPECT_TRUE(Near(PixelAt(200, buttonY), UIAtlasCentre("Button_Green")));
  EXPECT_TRUE(Near(PixelAt(0, buttonY), UIAtlasCentre("Popup_Frame"))) << "a gap between the buttons";

  // The right button is tapped first, so the recorded order is the reverse of the row's order and
  // shows that each tap reached its own callback.
  Tap(130, buttonY);
  Tap(-130, buttonY);
  EXPECT_EQ(pressed, (std::vector<std::string>{"next", "close"}));
}

}  // namespace
