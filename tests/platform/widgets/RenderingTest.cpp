/*
 * Draws small scenes and reads single pixels back to check draw order, clipping, alpha, sprite
 * types, labels and camera targets. A test sets up panels or cameras, steps a frame so that the
 * changes reach the display, then compares colours at points chosen to tell overlapping shapes
 * apart. Widget positions and PixelAt share an origin at the centre of the screen, while a
 * texture's GetPixel32 counts from its corner. Where one test draws several pictures in turn, it
 * may blacken the frame in between.
 */
#include <gtest/gtest.h>

#include "platform/render/Camera.h"
#include "platform/render/Font.h"
#include "platform/render/SortingLayer.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/widgets/UILabel.h"
#include "platform/widgets/UITexture.h"
#include "tests/platform/widgets/WidgetTestBase.h"

using namespace engine;
using namespace engine::ui;

namespace {

class RenderingTest : public WidgetTest {};

TEST_F(RenderingTest, HigherWidgetDepthDrawsOnTopAndPanelDepthOrdersPanels) {
  // Red spans x -50 to 50, green 0 to 100 and blue 20 to 60, so each sampled point isolates one
  // decision. At (10, 30) red and green overlap but blue, only 20 high from the centre, does not
  // reach; at (40, 0) all three overlap.
  UIPanel* low = Panel("low", 1);
  UIPanel* high = Panel("high", 2);
  Sprite(low->gameObject(), "white", 100, 100, 5, Color::red());
  Sprite(low->gameObject(), "white", 100, 100, 9, Color::green(), {50, 0, 0});
  // Depth 0 in a panel of higher depth is still above everything of the lower panel.
  Sprite(high->gameObject(), "white", 40, 40, 0, Color::blue(), {40, 0, 0});
  StepFrames(1);
  EXPECT_EQ(PixelAt(-30, 0), Color32(255, 0, 0, 255));
  EXPECT_EQ(PixelAt(10, 30), Color32(0, 255, 0, 255));  // green (depth 9) over red (depth 5)
  EXPECT_EQ(PixelAt(40, 0), Color32(0, 0, 255, 255));
  EXPECT_EQ(PixelAt(0, 200), Color32(0, 0, 0, 255));
}

TEST_F(RenderingTest, ClippingPanelHidesWhatLiesOutsideItsRegionAndScrollsWithItsOffset) {
  UIPanel* p = Panel("clip", 1);
  p->clipping = Clipping::SoftClip;
  // The region is centre x, centre y, width, height: here 50 units to each side of the panel's
  // origin, which is why 48 is lit and 52 is not.
  p->baseClipRegion = Vector4(0, 0, 100, 100);
  Sprite(p->gameObject(), "white", 300, 300, 0);
  StepFrames(1);
  EXPECT_EQ(PixelAt(0, 0), Color32(255, 255, 255, 255));
  EXPECT_EQ(PixelAt(48, 48), Color32(255, 255, 255, 255));
  EXPECT_EQ(PixelAt(52, 0), Color32(0, 0, 0, 255));
  EXPECT_EQ(PixelAt(0, -52), Color32(0, 0, 0, 255));
  // Moving the panel and shifting the offset back keeps the region on screen.
  p->transform()->SetLocalPosition({0, 80, 0});
  // The region's centre on screen is the panel's position plus the offset, 80 - 80 = 0. The sprite
  // moves up with the panel and now spans -70 to 230, so the dark pixel at 52 comes from clipping
  // and not from the sprite's edge.
  p->SetClipOffset({0, -80});
  StepFrames(1);
  EXPECT_EQ(PixelAt(0, 48), Color32(255, 255, 255, 255));
  EXPECT_EQ(PixelAt(0, 52), Color32(0, 0, 0, 255));
}

TEST_F(RenderingTest, NestedClippingPanelsIntersectTheirRegions) {
  UIPanel* outer = Panel("outer", 1);
  outer->clipping = Clipping::SoftClip;
  outer->baseClipRegion = Vector4(0, 0, 100, 100);
  UIPanel* inner = Panel("inner", 2, outer->gameObject());
  inner->clipping = Clipping::SoftClip;
  // The outer region covers x -50 to 50 and this one 0 to 100, leaving 0 to 50 in common. The
  // points at -10 and 75 each lie in just one of the two.
  inner->baseClipRegion = Vector4(50, 0, 100, 100);
  Sprite(inner->gameObject(), "white", 400, 400, 0);
  StepFrames(1);
  EXPECT_EQ(PixelAt(25, 0), Color32(255, 255, 255, 255));
  EXPECT_EQ(PixelAt(-10, 0), Color32(0, 0, 0, 255));  // outside inner
  EXPECT_EQ(PixelAt(75, 0), Color32(0, 0, 0, 255));   // outside outer
}

TEST_F(RenderingTest, AlphaMultipliesThroughPanelsAndParentWidgets) {
  UIPanel* outer = Panel("outer", 1);
  outer->alpha = 0.5f;
  UIPanel* inner = Panel("inner", 2, outer->gameObject());
  UISprite* parent = Sprite(inner->gameObject(), "white", 10, 10, 0, Color(1, 1, 1, 0.5f), {-200, 0, 0});
  UISprite* child = Sprite(parent->gameObject(), "white", 100, 100, 1);
  // The offset cancels the parent's -200, which brings the child to the centre while the parent's
  // own pixels stay far from the sampled point.
  child->transform()->SetLocalPosition({200, 0, 0});
  EXPECT_FLOAT_EQ(child->finalAlpha(), 0.25f);
  StepFrames(1);
  // 0.5 from the outer panel times 0.5 from the parent sprite is 0.25, and 0.25 of 255 over black
  // is about 64.
  EXPECT_NEAR(PixelAt(0, 0).r, 64, 2);
  outer->alpha = 0;
  StepFrames(1);
  EXPECT_EQ(PixelAt(0, 0), Color32(0, 0, 0, 255));
}

// Every widget above a drawn one counts, through objects without widgets and widgets that
// are switched off, up to its own panel.
TEST_F(RenderingTest, ADrawnWidgetsAlphaIsItsFinalAlphaAtAnyDepthInThePanel) {
  UIPanel* p = Panel("p", 1);
  UISprite* a = Sprite(p->gameObject(), "white", 2, 2, 0, Color(1, 1, 1, 0.5f), {-200, 0, 0});
  GameObject* plain = Child("plain", a->gameObject(), {200, 0, 0});
  UISprite* off = Sprite(plain, "white", 2, 2, 0, Color(1, 1, 1, 0.8f));
  // Switching the widget off stops it from drawing, but its 0.8 still counts for what hangs below
  // it.
  off->SetEnabled(false);
  UISprite* drawn = Sprite(off->gameObject(), "white", 60, 60, 9);
  StepFrames(1);
  EXPECT_FLOAT_EQ(drawn->finalAlpha(), 0.5f * 0.8f);
  EXPECT_NEAR(PixelAt(0, 0).r, 102, 2) << "0.5 of the widget above, 0.8 of the one switched off";
  // With 0.25 here the product becomes 0.25 x 0.8 = 0.2, and 0.2 of 255 is 51. The field is
  // written directly, so the drawing has to notice the change without a setter call.
  a->color.a = 0.25f;
  StepFrames(1);
  EXPECT_NEAR(PixelAt(0, 0).r, 51, 2) << "a change above shows in the next frame";
}

TEST_F(RenderingTest, SlicedSpriteKeepsItsCornersAndFilledSpriteDrawsItsAmount) {
  UIPanel* p = Panel("p", 1);
  UISprite* s = Sprite(p->gameObject(), "framed", 200, 100, 0);
  s->type = SpriteType::Sliced;
  StepFrames(1);
  // The 2-pixel red frame stays 2 pixels wide at any widget size.
  EXPECT_EQ(PixelAt(-100, -50), Color32(255, 0, 0, 255));
  // The sprite covers x -100 to 99 and y -50 to 49. Columns -100 and -99 are the left border, so
  // -97 is already inside; at the top, rows 48 and 49 are border and 47 is inside.
  EXPECT_EQ(PixelAt(-99, 0), Color32(255, 0, 0, 255));
  EXPECT_EQ(PixelAt(-97, 0), Color32(255, 255, 255, 255));
  EXPECT_EQ(PixelAt(99, 49), Color32(255, 0, 0, 255));
  EXPECT_EQ(PixelAt(0, 47), Color32(255, 255, 255, 255));
  s->type = SpriteType::Filled;
  s->SetSpriteName("white");
  // A quarter of 200 is 50 pixels filled from the left, x -100 to -50, so -60 is white and -40
  // stays empty.
  s->fillAmount = 0.25f;
  // Wipes the sliced picture, so that its white centre cannot be mistaken for filled area at -40.
  Display::frame().Fill(Color32(0, 0, 0, 255));
  StepFrames(1);
  EXPECT_EQ(PixelAt(-60, 0), Color32(255, 255, 255, 255));
  EXPECT_EQ(PixelAt(-40, 0), Color32(0, 0, 0, 255));
}

TEST_F(RenderingTest, MissingSpriteDrawsNothingAndWarnsOnce) {
  UIPanel* p = Panel("p", 1);
  Sprite(p->gameObject(), "nope", 100, 100, 0);
  StepFrames(3);
  EXPECT_EQ(PixelAt(0, 0), Color32(0, 0, 0, 255));
  EXPECT_EQ(CountLogs("has no sprite nope", LogType::Warning), 1);
}

struct LabelCase {
  const char* font;
  const char* text;
};

TEST_F(RenderingTest, LabelsDrawTextInEveryLanguageFont) {
  const LabelCase cases[] = {
      {"Fonts/Local/Font_Normal_latin", "Stage 12"},
      {"Fonts/Local/Font_Normal_ko", "고양이 쿠션"},
      {"Fonts/Local/Font_Normal_ja", "ねこのクッション"},
      {"Fonts/Local/Font_Normal_th", "เบาะแมว"},
  };
  UIPanel* p = Panel("p", 1);
  GameObject* go = Child("label", p->gameObject());
  auto* label = go->AddComponent<UILabel>();
  label->SetDimensions(400, 60);
  label->SetFontSize(40);
  label->color = Color::white();
  for (const auto& c : cases) {
    // The same label is used for each font, so text left from the case before would count as lit
    // pixels without this.
    Display::frame().Fill(Color32(0, 0, 0, 255));
    label->font = Font::Load(c.font);
    label->SetText(c.text);
    StepFrames(1);
    int lit = 0, outside = 0;
    for (int y = -40; y < 40; ++y)
      for (int x = -220; x < 220; ++x) {
        // The label's 400 x 60 box, with upper edges excluded. The scan goes 20 pixels further at
        // the sides and 10 above and below, so glyphs that spill over the edge are caught as
        // outside.
        bool inside = x >= -200 && x < 200 && y >= -30 && y < 30;
        bool on = PixelAt(static_cast<float>(x), static_cast<float>(y)).r > 128;
        (inside ? lit : outside) += on;
      }
    EXPECT_GT(lit, 300) << c.font;
    EXPECT_EQ(outside, 0) << c.font;
  }
}

TEST_F(RenderingTest, UnchangedLabelIsNotRenderedAgainAndAFontRepointIsPickedUp) {
  UIPanel* p = Panel("p", 1);
  auto* label = Child("label", p->gameObject())->AddComponent<UILabel>();
  label->font = Font::Reference("ref", Font::Load("Fonts/Local/Font_Normal_latin"));
  label->SetDimensions(300, 50);
  label->SetText("Hello");
  StepFrames(1);
  // The counter is shared by all fonts, so the test compares differences from this value. It is
  // taken after the first frame, when the initial text has been rendered.
  auto before = Font::renderCount();
  StepFrames(5);
  EXPECT_EQ(Font::renderCount(), before);
  label->SetText("Hello!");
  StepFrames(1);
  EXPECT_EQ(Font::renderCount(), before + 1);
  // Neither the label's text nor its font pointer changes here; only what the reference font
  // stands for does, and that alone must cause one more render.
  label->font->SetReplacement(Font::Load("Fonts/Local/Font_Normal_ko"));
  StepFrames(1);
  EXPECT_EQ(Font::renderCount(), before + 2);
}

TEST_F(RenderingTest, ShrinkContentLowersTheSizeUntilTheTextFits) {
  UIPanel* p = Panel("p", 1);
  auto* label = Child("label", p->gameObject())->AddComponent<UILabel>();
  label->font = Font::Load("Fonts/Local/Font_Normal_latin");
  label->SetFontSize(40);
  label->SetDimensions(120, 50);
  label->maxLineCount = 1;
  // The overflow method is still the default, which shrinks the text. The fitted size can be read
  // straight away, with no frame stepped.
  label->SetText("A rather long title");
  EXPECT_LT(label->finalFontSize(), 40);
  EXPECT_LE(label->printedSize().x, 120);
  label->overflowMethod = Overflow::ResizeFreely;
  // The overflow method is a plain field, so the layout is redone explicitly before the width is
  // read.
  label->ProcessText();
  EXPECT_GT(label->width(), 120);
  label->overflowMethod = Overflow::ClampContent;
  // Resizing freely has widened the label, so the narrow box is set again for the clamped case.
  label->SetDimensions(120, 50);
  EXPECT_EQ(label->printedLines().size(), 1u);
}

TEST_F(RenderingTest, WorldSpritesSortByLayerThenOrderAndDrawUnderTheUi) {
  SortingLayer::Add("Board");
  GameObject* camGo = GameObject::Create("Main Camera");
  camGo->SetTag("MainCamera");
  Camera* cam = camGo->AddComponent<Camera>();
  cam->cullingMask = 1;  // layer 0 only
  cam->backgroundColor = Color(0, 0, 0, 1);
  cam->depth = 0;
  auto atlas = TestAtlas();
  auto make = [&](Color c, const char* layer, int order, float x) {
    GameObject* go = GameObject::Create("s");
    go->transform()->SetPosition({x, 0, 0});
    auto* r = go->AddComponent<SpriteRenderer>();
    r->sprite = atlas->GetSharedSprite("white");
    r->color = c;
    r->SetSortingLayerName(layer);
    r->sortingOrder = order;
    r->transform()->SetLocalScale({10, 10, 1});  // 8 px sprite at 100 px per unit, scaled: 80 px
    return r;
  };
  // At 100 pixels per unit the 80-pixel squares cover x -40 to 40 for red, -90 to -10 for green
  // and 0 to 80 for blue. Red wins over green at -30 because the layer is compared before the
  // order; blue wins over red at 10 because within one layer the higher order is on top.
  make(Color::red(), "Board", 0, 0);
  make(Color::green(), "Default", 100, -0.5f);  // a higher order on a lower layer stays below
  make(Color::blue(), "Board", 1, 0.4f);
  StepFrames(1);
  EXPECT_EQ(PixelAt(-60, 0), Color32(0, 255, 0, 255));
  EXPECT_EQ(PixelAt(-30, 0), Color32(255, 0, 0, 255));
  EXPECT_EQ(PixelAt(10, 0), Color32(0, 0, 255, 255));
  EXPECT_EQ(PixelAt(60, 0), Color32(0, 0, 255, 255));
  EXPECT_EQ(PixelAt(-100, 0), Color32(0, 0, 0, 255));
  EXPECT_EQ(Camera::main(), cam);
  // The UI camera (depth 10) draws after the world camera.
  UIPanel* p = Panel("p", 1);
  Sprite(p->gameObject(), "white", 20, 20, 0, Color::white(), {10, 0, 0});
  StepFrames(1);
  EXPECT_EQ(PixelAt(10, 0), Color32(255, 255, 255, 255));
  EXPECT_EQ(PixelAt(30, 0), Color32(0, 0, 255, 255));
}

TEST_F(RenderingTest, CameraIntoARenderTargetLeavesTheScreenAndCapturesAsPng) {
  UIPanel* p = Panel("p", 1);
  Sprite(p->gameObject(), "white", 100, 100, 0, Color::green());
  Camera* ui = root->GetComponentInChildren<Camera>();
  auto target = std::make_shared<RenderTexture>(360, 640);
  ui->targetTexture = target;
  ui->clearFlags = CameraClearFlags::SolidColor;
  ui->backgroundColor = Color::clear();
  StepFrames(1);
  // The camera's output goes to the texture alone, so the screen stays black.
  EXPECT_EQ(PixelAt(0, 0), Color32(0, 0, 0, 255));
  EXPECT_EQ(target->GetPixel32(180, 320), Color32(0, 255, 0, 255));  // half-size target: 50 px square
  EXPECT_EQ(target->GetPixel32(180 + 30, 320), Color32(0, 0, 0, 0));
  ui->targetTexture = nullptr;
  auto one = RenderPipeline::CaptureCamera(*ui, 72, 128);  // a tenth of the screen: a 10 px square
  EXPECT_EQ(one->GetPixel32(36, 64), Color32(0, 255, 0, 255));
  EXPECT_EQ(one->GetPixel32(36 + 6, 64), Color32(0, 0, 0, 0));
  EXPECT_EQ(ui->targetTexture, nullptr);
  std::string path = dataDir + "/shot.png";
  // No frame has been stepped since the camera went back to the screen, so the capture has to draw
  // the scene itself for the green to be in the file.
  ASSERT_TRUE(RenderPipeline::CaptureScreenshot(path));
  auto shot = Texture2D::LoadFile(path);
  ASSERT_NE(shot, nullptr);
  EXPECT_EQ(shot->width(), kDesignWidth);
  EXPECT_EQ(shot->GetPixel32(kDesignWidth / 2, kDesignHeight / 2), Color32(0, 255, 0, 255));
}

TEST_F(RenderingTest, CameraRenderOfARegionDrawsAndClearsOnlyThatRegionAtTheWholeTargetsView) {
  UIPanel* p = Panel("p", 1);
  Sprite(p->gameObject(), "white", 200, 200, 0, Color::green());
  Camera* ui = root->GetComponentInChildren<Camera>();
  auto target = std::make_shared<RenderTexture>(360, 640);
  // A colour that neither the clear nor the square produces, so any pixel still holding it was
  // left untouched.
  target->Fill(Color32(9, 9, 9, 9));
  ui->targetTexture = target;
  ui->clearFlags = CameraClearFlags::SolidColor;
  ui->backgroundColor = Color::clear();
  // The region covers x 180 to 279 and y 300 to 399. It limits drawing and clearing but does not
  // rescale the view: the square keeps its place in the whole target, so its last pixel at (229,
  // 369) is green while (250, 320) is merely cleared.
  ui->Render(RectInt{180, 300, 100, 100});
  ui->targetTexture = nullptr;
  // The square covers 130..230 x 270..370 of the half-size target; only its part in the region is drawn.
  EXPECT_EQ(target->GetPixel32(180, 320), Color32(0, 255, 0, 255));
  EXPECT_EQ(target->GetPixel32(229, 369), Color32(0, 255, 0, 255));
  EXPECT_EQ(target->GetPixel32(250, 320), Color32(0, 0, 0, 0));  // cleared: in the region, off the square
  EXPECT_EQ(target->GetPixel32(179, 320), Color32(9, 9, 9, 9));  // on the square, left of the region
  EXPECT_EQ(target->GetPixel32(200, 299), Color32(9, 9, 9, 9));  // below it
  EXPECT_EQ(target->GetPixel32(0, 0), Color32(9, 9, 9, 9));
}

}  // namespace
