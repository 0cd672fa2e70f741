/*
 * Builds widgets through the Make helpers and checks their depth, layer, size and behaviour under
 * touch. One fixture makes single objects for direct inspection; the one derived from it assembles
 * a whole popup, whose callbacks write into fixture fields that the tests read after simulated
 * taps. Positions are in design units from the centre of the screen, and frames must be stepped
 * before pixels or scrolled positions mean anything.
 */
#include "platform/widgets/Make.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/render/Display.h"
#include "tests/platform/widgets/WidgetTestBase.h"

using namespace engine;
using namespace engine::ui;

namespace {

class MakeTest : public WidgetTest {};

TEST_F(MakeTest, MadeObjectsTakeTheParentsLayerAndDrawAboveWhatTheyAreMadeUnder) {
  UIPanel* panel = Panel("panel", 1);
  UISprite* frame = Make::Sprite(panel, "Frame", "Popup_Frame", {400, 300});
  UILabel* caption = Make::Label(frame, "Caption", "Hello", 30);
  GameObject* holder = Make::Child(frame, "Holder", {10, 20, 0});
  UISprite* star = Make::Sprite(holder, "Star", "Star");
  UIPanel* inner = Make::Child(frame, "Inner")->AddComponent<UIPanel>();
  UISprite* fresh = Make::Sprite(inner, "Fresh", "Star", {10, 10});

  // A new widget gets the depth of the nearest widget above it plus one, and siblings do not push
  // each other up: the star is at 1 although the caption already has 1. The plain holder is
  // skipped in that search. A panel in between ends it, so the sprite under the inner panel starts
  // again at 0.
  struct Case {
    const char* name;
    UIWidget* widget;
    int depth;
  };
  for (const Case& c :
       {Case{"under the panel", frame, 0}, Case{"under a sprite", caption, 1},
        Case{"under a plain object under a sprite", star, 1}, Case{"under a panel of its own", fresh, 0}}) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(c.widget->depth(), c.depth);
    EXPECT_EQ(c.widget->gameObject()->layer(), kUILayer);
  }
  EXPECT_EQ(holder->transform()->localPosition(), Vector3(10, 20, 0));
  EXPECT_EQ(holder->transform()->parent(), frame->transform());
  // A bordered sprite is sliced at the asked size; a plain one keeps its own pixels.
  EXPECT_EQ(frame->type, SpriteType::Sliced);
  EXPECT_EQ(frame->width(), 400);
  EXPECT_EQ(star->type, SpriteType::Simple);
  EXPECT_EQ(star->width(), 68);
  EXPECT_EQ(star->height(), 66);
  UIButton* close = Make::Button(frame, "btnClose", "Button_Close", nullptr);
  EXPECT_EQ(close->GetComponent<UISprite>()->width(), 64) << "a button without a size takes its sprite's";
  EXPECT_TRUE(close->onClick.empty());
  EXPECT_TRUE(close->GetComponent<UISprite>()->raycastTarget);
  EXPECT_EQ(caption->overflowMethod, Overflow::ResizeFreely);
  EXPECT_EQ(caption->fontSize(), 30);
  EXPECT_EQ(caption->text(), "Hello");
}

// A small popup: a frame, a title, a checkbox, a list of six rows (three fit) and a button.
class MadePopupTest : public MakeTest {
 protected:
  // The list's centre relative to the frame. The frame sits at the panel's origin, so the same
  // numbers serve as touch and pixel coordinates.
  static constexpr float kListX = 60, kListY = 40;
  int clicks = 0;
  // Receives each value the toggle reports. The starting value is not reported, so two taps leave
  // exactly false and true here.
  std::vector<bool> changes;
  UIButton* button = nullptr;
  UIToggle* toggle = nullptr;
  ScrollList list;

  void SetUp() override {
    MakeTest::SetUp();
    UIPanel* panel = Panel("Popup", 1);
    UISprite* frame = Make::Sprite(panel, "Frame", "Popup_Frame", {520, 600});
    Make::At(Make::Label(frame, "lblTitle", "Settings", 44), 0, 230)->color = Color(0.35f, 0.24f, 0.21f);
    toggle = Make::At(
        Make::Toggle(frame, "toggleSound", "Button_Grey", "Star", true, [this](bool on) { changes.push_back(on); }),
        -170, kListY);
    list = Make::ScrollList(Make::Child(frame, "Rows", {kListX, kListY, 0}), "List", {300, 200}, 70);
    for (int i = 0; i < 6; ++i) {
      GameObject* row = list.AddRow("Row" + std::to_string(i));
      Make::Sprite(row, "Back", i % 2 ? "Button_Blue" : "Button_Orange", {280, 60});
      Make::Label(row, "Name", "Row " + std::to_string(i), 28);
    }
    button = Make::At(Make::Button(frame, "btnOk", "Button_Green", {220, 90}, [this] { ++clicks; }), 0, -210);
    Make::Label(button, "Label", "OK", 36);
    StepFrames(2);
  }
};

TEST_F(MadePopupTest, RendersItsSpritesTextAndClippedList) {
  const Color32 cream = UIAtlasCentre("Popup_Frame");
  // This point is inside the 520 x 600 frame but below the list, whose view ends at y = 40 - 100 =
  // -60, so the bare frame shows.
  EXPECT_TRUE(Near(PixelAt(200, -100), cream));
  EXPECT_TRUE(Near(PixelAt(80, -210), UIAtlasCentre("Button_Green")));
  EXPECT_TRUE(Near(PixelAt(-170, kListY), UIAtlasCentre("Star"))) << "the checkbox starts on";
  // Rows from the top of the view down: row 0 in orange, row 1 in blue; the fourth row lies
  // below the view's bottom edge and is clipped away.
  const float top = kListY + 100;
  // The view's top is at y = 140 and rows are 70 high, so row centres lie 35, 105, 175 and 245
  // below it. The fourth is at y = -105, under the view's bottom edge at -60. Sampling 120 right
  // of the centre keeps clear of the row names.
  EXPECT_TRUE(Near(PixelAt(kListX + 120, top - 35), UIAtlasCentre("Button_Orange")));
  EXPECT_TRUE(Near(PixelAt(kListX + 120, top - 105), UIAtlasCentre("Button_Blue")));
  EXPECT_TRUE(Near(PixelAt(kListX + 120, top - 245), cream)) << "the fourth row is clipped";
  int ink = 0;
  for (int x = -80; x <= 80; ++x)
    for (int y = 210; y <= 250; ++y) ink += !Near(PixelAt(x, y), cream, 40);
  EXPECT_GT(ink, 150) << "the title's text is drawn";

  // The same frame as a PNG file.
  const std::string path = dataDir + "/popup.png";
  ASSERT_TRUE(RenderPipeline::CaptureScreenshot(path));
  auto shot = Texture2D::LoadFile(path);
  ASSERT_NE(shot, nullptr);
  EXPECT_EQ(shot->width(), kDesignWidth);
  EXPECT_EQ(shot->height(), kDesignHeight);
  // Reading the file at the converted position and getting the live pixel shows that saving and
  // loading neither flips nor shifts the picture.
  const Vector2 at = Screen(80, -210);
  EXPECT_EQ(shot->GetPixel32(static_cast<int>(at.x), static_cast<int>(at.y)), PixelAt(80, -210));
}

TEST_F(MadePopupTest, ButtonToggleAndListAnswerTouches) {
  Tap(0, -210);
  EXPECT_EQ(clicks, 1);

  Tap(-170, kListY);
  Tap(-170, kListY);
  EXPECT_EQ(changes, (std::vector<bool>{false, true}));
  Tap(-170, kListY);
  EXPECT_FALSE(toggle->value());
  StepFrames(1);
  EXPECT_TRUE(Near(PixelAt(-170, kListY + 20), UIAtlasCentre("Button_Grey"))) << "the check mark hides when off";

  // A drag on a row scrolls the list; one between the rows (on the background) too.
  const float y0 = list.view->transform()->localPosition().y;
  Press(kListX, kListY + 60);
  // The finger travels 100 units up in steps of 25. The lower bound of 50 leaves room for movement
  // used up before the drag starts. The upper bound is the scroll range: six rows of 70 make 420,
  // less the view's 200, so 220 and a unit of tolerance.
  for (int i = 1; i <= 4; ++i) MoveTo(kListX, kListY + 60 + 25 * i);
  Release(kListX, kListY + 160);
  StepSeconds(1);
  const float y1 = list.view->transform()->localPosition().y;
  EXPECT_GT(y1, y0 + 50);
  EXPECT_LE(y1, y0 + 6 * 70 - 200 + 1) << "kept within the rows";
  EXPECT_EQ(clicks, 1) << "rows are not the button";
}

TEST_F(MakeTest, AListWhoseRowsFitDoesNotMove) {
  UIPanel* panel = Panel("panel", 1);
  ScrollList list = Make::ScrollList(panel, "List", {300, 300}, 100);
  for (int i = 0; i < 2; ++i) list.AddRow("Row" + std::to_string(i));
  StepFrames(2);
  EXPECT_EQ(list.view->panel()->depth(), 2) << "one above the parent's panel";
  // The view reaches 150 above its centre and a row is 100 high, so the first centre is at 150 -
  // 50 = 100. TransformPoint turns that into world units, since position() is a world position.
  EXPECT_NEAR(list.grid->transform()->GetChild(0)->position().y, root->transform()->TransformPoint({0, 100, 0}).y,
              1e-4f)
      << "the first row's centre half a row below the view's top";
  Press(0, 0);
  MoveTo(0, 60);
  MoveTo(0, 120);
  Release(0, 120);
  StepSeconds(1);
  EXPECT_FLOAT_EQ(list.view->transform()->localPosition().y, 0);
}

}  // namespace
