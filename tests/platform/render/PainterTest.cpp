/*
 * Draws rectangles, textures and sprites into small in-memory textures, then reads pixels back to
 * check what the Painter wrote. The y axis points up, so row 0 is the bottom row, and rectangles
 * cover their low edges but not their high ones. The fixture tests share an opaque black 100x100
 * frame; the tests after them build their own textures and painters. The PNG tests encode a
 * texture, load the bytes back and check that a refused load leaves the target's size alone. The
 * deferred-clear tests compare whole frames exactly: a pending clear, settled by draws and
 * FlushClear, has to match a frame that was cleared up front.
 */
#include "platform/render/Painter.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace engine {
namespace {

// A 4x4 texture whose quadrants have distinct colours: bottom-left red,
// bottom-right green, top-left blue, top-right white.
std::shared_ptr<Texture2D> Quadrants() {
  auto t = std::make_shared<Texture2D>(4, 4);
  // Two texels per quadrant and axis: (1, 1) is still red, (2, 1) is green and (1, 2) is blue.
  // Tests that sample this texture rely on these splits at 2.
  for (int y = 0; y < 4; ++y)
    for (int x = 0; x < 4; ++x)
      t->SetPixel32(x, y,
                    y < 2 ? (x < 2 ? Color32(255, 0, 0, 255) : Color32(0, 255, 0, 255))
                          : (x < 2 ? Color32(0, 0, 255, 255) : Color32(255, 255, 255, 255)));
  return t;
}

// GoogleTest builds a new fixture for each test, so neither pixels nor the painter's counter carry
// over from one to the next.
class PainterTest : public ::testing::Test {
 protected:
  // The frame has to be declared before the painter, because members are initialised in
  // declaration order and the painter is constructed from it.
  Texture2D frame{100, 100};
  Painter painter{frame};
  // Opaque black is the "nothing was drawn here" colour that the tests compare against.
  void SetUp() override { painter.Clear(Color32(0, 0, 0, 255)); }
};

TEST_F(PainterTest, SolidDrawCoversExactlyItsRectangle) {
  DrawState s;
  s.color = Color(1, 0, 0, 1);
  // Position plus size gives the first pixel left out: 10 + 30 = 40 and 20 + 40 = 60. So (39, 59)
  // is the last one painted, and the checks after it sit one pixel past each of three edges.
  painter.DrawSolid(Rect(10, 20, 30, 40), s);
  EXPECT_EQ(frame.GetPixel32(10, 20), Color32(255, 0, 0, 255));
  EXPECT_EQ(frame.GetPixel32(39, 59), Color32(255, 0, 0, 255));
  EXPECT_EQ(frame.GetPixel32(40, 59), Color32(0, 0, 0, 255));
  EXPECT_EQ(frame.GetPixel32(39, 60), Color32(0, 0, 0, 255));
  EXPECT_EQ(frame.GetPixel32(9, 20), Color32(0, 0, 0, 255));
}

// Vertices that are NaN or far outside the range of an int must be dealt with before they become
// pixel indices. The count is also compared with 0 after the clear in SetUp, so clearing does not
// add to pixelsTouched().
TEST_F(PainterTest, TransformsThatAreNotFiniteOrFarAwayDrawNothing) {
  DrawState s;
  s.transform = Affine2D::Scale(NAN, 1);
  painter.DrawSolid(Rect(0, 0, 10, 10), s);
  s.transform = Affine2D::Translate(1e20f, -1e20f);
  painter.DrawSolid(Rect(0, 0, 10, 10), s);
  EXPECT_EQ(painter.pixelsTouched(), 0);
  // A huge but finite quad is clamped to the frame and still drawn.
  s.transform = Affine2D::Scale(1e8f, 1e8f);
  // The corners land at -1e8 and 1e8 on both axes. The exact count that follows shows that each of
  // the 10000 frame pixels is counted once and that nothing outside the frame is counted.
  painter.DrawSolid(Rect(-1, -1, 2, 2), s);
  EXPECT_EQ(frame.GetPixel32(50, 50), Color32(255, 255, 255, 255));
  EXPECT_EQ(painter.pixelsTouched(), 100 * 100);
}

TEST_F(PainterTest, HalfAlphaBlendsOverWhatIsBelow) {
  DrawState s;
  s.color = Color(1, 1, 1, 1);
  painter.DrawSolid(Rect(0, 0, 10, 10), s);
  // Red at half alpha over white keeps r at 255, while g and b become 0.5 * 0 + 0.5 * 255 = 127.5.
  // The tolerance of 1 accepts rounding either way.
  s.color = Color(1, 0, 0, 0.5f);
  painter.DrawSolid(Rect(0, 0, 10, 10), s);
  Color32 p = frame.GetPixel32(5, 5);
  EXPECT_EQ(p.r, 255);
  EXPECT_NEAR(p.g, 127, 1);
  EXPECT_NEAR(p.b, 127, 1);
}

TEST_F(PainterTest, ClipKeepsDrawingInsideTheClipRectangle) {
  DrawState s;
  // The clip takes effect through this flag together with the rectangle. It spans 20 to 29 on both
  // axes, so 19 and 30 are the nearest pixels outside.
  s.clipped = true;
  s.clip = RectInt{20, 20, 10, 10};
  painter.DrawSolid(Rect(0, 0, 100, 100), s);
  EXPECT_EQ(frame.GetPixel32(25, 25), Color32(255, 255, 255, 255));
  EXPECT_EQ(frame.GetPixel32(19, 25), Color32(0, 0, 0, 255));
  EXPECT_EQ(frame.GetPixel32(30, 25), Color32(0, 0, 0, 255));
  EXPECT_EQ(frame.GetPixel32(25, 30), Color32(0, 0, 0, 255));
}

TEST_F(PainterTest, TextureKeepsItsOrientationWhenScaled) {
  auto tex = Quadrants();
  DrawState s;
  // Four texels over 40 pixels make each texel 10 pixels wide, so the quadrants meet at 20.
  // Samples at 5 and 35 stay well away from that seam.
  painter.DrawTexture(tex.get(), Rect(0, 0, 4, 4), Rect(0, 0, 40, 40), s);
  EXPECT_EQ(frame.GetPixel32(5, 5), Color32(255, 0, 0, 255));
  EXPECT_EQ(frame.GetPixel32(35, 5), Color32(0, 255, 0, 255));
  EXPECT_EQ(frame.GetPixel32(5, 35), Color32(0, 0, 255, 255));
  EXPECT_EQ(frame.GetPixel32(35, 35), Color32(255, 255, 255, 255));
}

TEST_F(PainterTest, RotationByNinetyDegreesTurnsTheTexture) {
  auto tex = Quadrants();
  DrawState s;
  // Rotate counter-clockwise by 90 degrees around the origin, then move into view.
  s.transform = Affine2D::Translate(50, 10) * Affine2D{0, 1, -1, 0, 0, 0};
  painter.DrawTexture(tex.get(), Rect(0, 0, 4, 4), Rect(0, 0, 40, 40), s);
  // The red bottom-left quadrant now sits at the bottom-right of the rotated square.
  EXPECT_EQ(frame.GetPixel32(45, 15), Color32(255, 0, 0, 255));
  EXPECT_EQ(frame.GetPixel32(45, 45), Color32(0, 255, 0, 255));
  EXPECT_EQ(frame.GetPixel32(15, 15), Color32(0, 0, 255, 255));
}

TEST_F(PainterTest, SlicedSpriteKeepsCornerPixelsAtTheirSize) {
  // 6x6 sprite: a one-pixel red frame around green, border 1 on every side.
  auto tex = std::make_shared<Texture2D>(6, 6);
  for (int y = 0; y < 6; ++y)
    for (int x = 0; x < 6; ++x)
      tex->SetPixel32(x, y, (x == 0 || y == 0 || x == 5 || y == 5) ? Color32(255, 0, 0, 255) : Color32(0, 255, 0, 255));
  Sprite sp{"frame", tex, Rect(0, 0, 6, 6), Vector4(1, 1, 1, 1), Vector2(3, 3)};
  DrawState s;
  // The target spans x 10 to 69 and y 10 to 39. One border texel at pixel size 4 takes pixels 10
  // to 13 on the low sides, and 66 to 69 or 36 to 39 on the high sides. The samples sit on either
  // side of those limits.
  painter.DrawSprite(sp, Rect(10, 10, 60, 30), s, SpriteDrawMode::Sliced, {}, 4);
  // Borders are 4 pixels wide at pixel size 4 whatever the widget's size.
  EXPECT_EQ(frame.GetPixel32(10, 10), Color32(255, 0, 0, 255));
  EXPECT_EQ(frame.GetPixel32(13, 13), Color32(255, 0, 0, 255));
  EXPECT_EQ(frame.GetPixel32(14, 14), Color32(0, 255, 0, 255));
  EXPECT_EQ(frame.GetPixel32(69, 39), Color32(255, 0, 0, 255));
  EXPECT_EQ(frame.GetPixel32(65, 35), Color32(0, 255, 0, 255));
  EXPECT_EQ(frame.GetPixel32(66, 36), Color32(255, 0, 0, 255));
  EXPECT_EQ(frame.GetPixel32(40, 12), Color32(255, 0, 0, 255));
  EXPECT_EQ(frame.GetPixel32(40, 25), Color32(0, 255, 0, 255));
  // Simple mode stretches the border instead.
  painter.Clear(Color32(0, 0, 0, 255));
  // Stretched evenly, a texel is 60 / 6 = 10 pixels wide and 30 / 6 = 5 high. Pixel (16, 20) then
  // falls in the red left column, although slicing would have made it green.
  painter.DrawSprite(sp, Rect(10, 10, 60, 30), s, SpriteDrawMode::Simple);
  EXPECT_EQ(frame.GetPixel32(16, 20), Color32(255, 0, 0, 255));
}

// Two borders of 3 texels at pixel size 2 ask for 12 pixels where the target has 4. The corners
// must give way without leaving gaps inside the target or spilling over to (4, 4).
TEST_F(PainterTest, SlicedSpriteSmallerThanItsBordersShrinksTheCorners) {
  auto tex = std::make_shared<Texture2D>(6, 6);
  tex->Fill(Color32(255, 0, 0, 255));
  Sprite sp{"tiny", tex, Rect(0, 0, 6, 6), Vector4(3, 3, 3, 3), {}};
  DrawState s;
  painter.DrawSprite(sp, Rect(0, 0, 4, 4), s, SpriteDrawMode::Sliced, {}, 2);
  for (int y = 0; y < 4; ++y)
    for (int x = 0; x < 4; ++x) EXPECT_EQ(frame.GetPixel32(x, y), Color32(255, 0, 0, 255)) << x << "," << y;
  EXPECT_EQ(frame.GetPixel32(4, 4), Color32(0, 0, 0, 255));
}

// One fill setting with two probe pixels: inside must come out white and outside must stay black.
struct FillCase {
  const char* name;
  FillSettings fill;
  Vector2Int inside, outside;
};

TEST_F(PainterTest, FilledSpriteDrawsOnlyItsAmount) {
  auto tex = std::make_shared<Texture2D>(2, 2);
  tex->Fill(Color32(255, 255, 255, 255));
  Sprite sp{"bar", tex, Rect(0, 0, 2, 2), {}, {}};
  // At 30% of 100 pixels the horizontal fill ends at x = 30, or starts at x = 70 when inverted,
  // and each probe is 5 pixels from that edge. The radial probes lie around the centre (50, 50): a
  // quarter covers the upper right, and inverted it covers the upper left instead. That fits a
  // sweep from the top, clockwise or, when inverted, counter-clockwise.
  const FillCase cases[] = {
      {"horizontal 30%", {FillDirection::Horizontal, 0.3f, false}, {25, 50}, {35, 50}},
      {"horizontal inverted", {FillDirection::Horizontal, 0.3f, true}, {75, 50}, {65, 50}},
      {"vertical 50%", {FillDirection::Vertical, 0.5f, false}, {50, 45}, {50, 55}},
      {"radial quarter", {FillDirection::Radial360, 0.25f, false}, {60, 60}, {40, 60}},
      {"radial inverted", {FillDirection::Radial360, 0.25f, true}, {40, 60}, {60, 60}},
  };
  for (const auto& c : cases) {
    // Each case needs a black frame again, or white left by the case before would fail the outside
    // probe.
    painter.Clear(Color32(0, 0, 0, 255));
    painter.DrawSprite(sp, Rect(0, 0, 100, 100), DrawState{}, SpriteDrawMode::Filled, c.fill);
    EXPECT_EQ(frame.GetPixel32(c.inside.x, c.inside.y), Color32(255, 255, 255, 255)) << c.name;
    EXPECT_EQ(frame.GetPixel32(c.outside.x, c.outside.y), Color32(0, 0, 0, 255)) << c.name;
  }
}

// The colour multiplies the texel channel by channel, so 200 * 0.5 gives 100. Grayscale weighs the
// channels: 0.299 * 200 + 0.587 * 100 is about 118.5, hence 119 with a tolerance of 1. White drops
// the texel's own colour and leaves the draw colour.
TEST_F(PainterTest, LooksChangeHowATexelIsDrawn) {
  Texture2D texel(1, 1);
  texel.SetPixel32(0, 0, Color32(200, 100, 0, 255));
  struct LookCase {
    DrawLook look;
    Color color;
    Color32 expected;
  } cases[] = {
      {DrawLook::Normal, Color(1, 1, 1, 1), Color32(200, 100, 0, 255)},
      {DrawLook::Normal, Color(0.5f, 1, 1, 1), Color32(100, 100, 0, 255)},
      {DrawLook::Grayscale, Color(1, 1, 1, 1), Color32(119, 119, 119, 255)},
      {DrawLook::White, Color(1, 1, 1, 1), Color32(255, 255, 255, 255)},
      {DrawLook::White, Color(0, 0, 1, 1), Color32(0, 0, 255, 255)},
  };
  for (const auto& c : cases) {
    painter.Clear(Color32(0, 0, 0, 255));
    DrawState s;
    s.look = c.look;
    s.color = c.color;
    painter.DrawTexture(&texel, Rect(0, 0, 1, 1), Rect(0, 0, 4, 4), s);
    Color32 p = frame.GetPixel32(1, 1);
    EXPECT_NEAR(p.r, c.expected.r, 1) << static_cast<int>(c.look);
    EXPECT_NEAR(p.g, c.expected.g, 1) << static_cast<int>(c.look);
    EXPECT_NEAR(p.b, c.expected.b, 1) << static_cast<int>(c.look);
  }
}

// A material's look follows from the shader name given to Create. A name it does not know still
// yields a usable material, with the normal look and a white draw colour that leaves texels as
// they are.
TEST_F(PainterTest, TintMaterialMultipliesItsColourAndUnknownShadersDrawPlainly) {
  auto tint = Material::Create("KORVI/UnlitTint");
  tint->color = Color(0, 1, 0, 1);
  EXPECT_EQ(tint->look(), DrawLook::Tint);
  EXPECT_EQ(tint->drawColor(), Color(0, 1, 0, 1));
  EXPECT_EQ(Material::Create("KORVI/MobileGrayscaleVert")->look(), DrawLook::Grayscale);
  EXPECT_EQ(Material::Create("KORVI/MobileGrayAlpha")->look(), DrawLook::GrayAlpha);
  EXPECT_EQ(Material::Create("KORVI/MobileWhite")->look(), DrawLook::White);
  EXPECT_EQ(Material::Create("KORVI/UnlitAlpha")->look(), DrawLook::Normal);
  auto unknown = Material::Create("No/Such");
  EXPECT_EQ(unknown->look(), DrawLook::Normal);
  EXPECT_EQ(unknown->drawColor(), Color::white());
}

TEST(TextureTest, PngRoundTripKeepsPixelsAndOrientation) {
  auto tex = Quadrants();
  // A corner texel with four different channel values and a low alpha would expose swapped
  // channels, a flipped image or colours scaled by alpha on the way through the file.
  tex->SetPixel32(3, 3, Color32(10, 20, 30, 40));
  auto bytes = tex->EncodeToPNG();
  ASSERT_FALSE(bytes.empty());
  Texture2D back;
  ASSERT_TRUE(back.LoadImage(bytes));
  EXPECT_EQ(back.width(), 4);
  EXPECT_EQ(back.GetPixels32(), tex->GetPixels32());
}

// Big-endian chunk helpers for hand-made PNG files.
void Put32(std::vector<std::uint8_t>& out, std::uint32_t v) {
  // The highest byte goes out first, and the cast keeps the low 8 bits of each shifted value:
  // 60000, which is 0xEA60, is written as 00 00 EA 60.
  for (int shift = 24; shift >= 0; shift -= 8) out.push_back(static_cast<std::uint8_t>(v >> shift));
}

TEST(TextureTest, OnlyWholePngFilesAreDecoded) {
  const std::vector<std::uint8_t> png = Quadrants()->EncodeToPNG();
  // Without this guard a failed encode would give an empty vector, and the loop over the cuts
  // would pass without testing a single one.
  ASSERT_GT(png.size(), 8u);
  // Every cut of a good file, from just past the signature to one byte short of its end.
  for (std::size_t cut = 8; cut < png.size(); ++cut) {
    Texture2D t(2, 2);
    EXPECT_FALSE(t.LoadImage(std::vector<std::uint8_t>(png.begin(), png.begin() + cut))) << cut;
    // The source image is 4 wide and the target 2, so a width of 2 shows that a failed load did
    // not resize the texture.
    EXPECT_EQ(t.width(), 2) << cut;
  }
  // The signature and a header declaring a huge image, then a data chunk that claims 5000 bytes
  // and is cut off: 108 bytes in all.
  std::vector<std::uint8_t> truncated = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
  Put32(truncated, 13);
  truncated.insert(truncated.end(), {'I', 'H', 'D', 'R'});
  // 60000 x 60000 is 3.6 billion pixels, so a loader that reserved memory on the strength of the
  // header alone would ask for gigabytes before noticing that the data is missing.
  Put32(truncated, 60000);
  Put32(truncated, 60000);
  truncated.insert(truncated.end(), {8, 6, 0, 0, 0});
  Put32(truncated, 0);  // the CRC is not what refuses it
  Put32(truncated, 5000);
  truncated.insert(truncated.end(), {'I', 'D', 'A', 'T', 0x78, 0x9C});
  // 43 bytes are written up to here, so 65 zeros follow. The data chunk then holds 67 of the 5000
  // bytes it claims.
  truncated.resize(108, 0);
  const std::string svg =
      R"(<svg xmlns="http://www.w3.org/2000/svg" width="4" height="4"><rect width="4" height="4"/></svg>)";
  // A 1 x 1 24-bit BMP: file header, information header, one blue pixel padded to four bytes.
  // clang-format off
  const std::vector<std::uint8_t> bmp = {
      'B', 'M', 58, 0, 0, 0, 0, 0, 0, 0, 54, 0, 0, 0,
      40, 0, 0, 0, 1, 0, 0, 0, 1, 0, 0, 0, 1, 0, 24, 0, 0, 0, 0, 0, 4, 0, 0, 0,
      0x13, 0x0B, 0, 0, 0x13, 0x0B, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0,
      255, 0, 0, 0};
  // clang-format on
  const std::vector<std::vector<std::uint8_t>> refused = {truncated, std::vector<std::uint8_t>(svg.begin(), svg.end()),
                                                          bmp};
  for (const auto& bytes : refused) {
    Texture2D t(2, 2);
    EXPECT_FALSE(t.LoadImage(bytes)) << bytes.size();
    EXPECT_EQ(t.width(), 2);
  }
  // The same bytes load when nothing is cut off, which shows that the refusals above came from the
  // cuts.
  Texture2D whole;
  EXPECT_TRUE(whole.LoadImage(png));
  EXPECT_EQ(whole.width(), 4);
}

// The cap applies to each side separately and includes the limit itself: kMaxImageSide loads, one
// more does not. The other side is 1, so the pixel count stays small and cannot be the reason for
// a refusal. The literal 16000 also pins the cap below that value, should the constant be raised.
TEST(TextureTest, AnImageDeclaringASideOverTheCapIsRefusedBeforeDecoding) {
  struct Case {
    int width, height;
    bool loads;
  } const cases[] = {
      {static_cast<int>(Texture2D::kMaxImageSide), 1, true},
      {1, static_cast<int>(Texture2D::kMaxImageSide), true},
      {static_cast<int>(Texture2D::kMaxImageSide) + 1, 1, false},
      {1, static_cast<int>(Texture2D::kMaxImageSide) + 1, false},
      {16000, 1, false},
  };
  for (const Case& c : cases) {
    // A texture built directly may exceed the cap and still be encoded; the limit belongs to
    // LoadImage.
    Texture2D image(c.width, c.height);
    image.Fill(Color32(1, 2, 3, 255));
    Texture2D t(2, 2);
    EXPECT_EQ(t.LoadImage(image.EncodeToPNG()), c.loads) << c.width << " x " << c.height;
    EXPECT_EQ(t.width(), c.loads ? c.width : 2);
  }
}

TEST(TextureTest, BadImageBytesLeaveTheTextureUnchanged) {
  Texture2D t(2, 2);
  EXPECT_FALSE(t.LoadImage({1, 2, 3, 4}));
  EXPECT_FALSE(t.LoadImage({}));
  EXPECT_EQ(t.width(), 2);
  // A 2x2 texture needs exactly 4 colours. A wrong count throws, unlike bad image bytes, which are
  // reported through the return value.
  EXPECT_THROW(t.SetPixels32(std::vector<Color32>(3)), std::invalid_argument);
}

// Reads and writes treat outside coordinates differently: (-5, -5) reads texel (0, 0) and (9, 9)
// reads (3, 3), but a write at (4, 0) must not end up on (3, 0). An empty texture has no nearest
// texel, so reading it gives transparent black.
TEST(TextureTest, ReadsOutsideAreClampedAndWritesOutsideIgnored) {
  auto tex = Quadrants();
  EXPECT_EQ(tex->GetPixel32(-5, -5), Color32(255, 0, 0, 255));
  EXPECT_EQ(tex->GetPixel32(9, 9), Color32(255, 255, 255, 255));
  tex->SetPixel32(4, 0, Color32(1, 2, 3, 4));  // ignored
  EXPECT_EQ(tex->GetPixel32(3, 0), Color32(0, 255, 0, 255));
  Texture2D empty;
  EXPECT_EQ(empty.GetPixel32(0, 0), Color32(0, 0, 0, 0));
}

struct BoundsCase {
  const char* what;
  RectInt bounds;
  bool clipped;
  RectInt clip;
  RectInt drawn;  // what a quad over the whole frame covers
};

// The area drawn is the overlap of the painter's bounds, the target and, if enabled, the draw's
// clip. With a clip, bounds covering x 20 to 49 and y 20 to 49 meet a clip covering x 40 to 139
// and y 0 to 24, which leaves x 40 to 49 and y 20 to 24, or {40, 20, 10, 5}.
TEST(PainterBoundsTest, DrawsStayInsideThePaintersBoundsCutToTheTargetAndToADrawsClip) {
  const BoundsCase cases[] = {
      {"inside", {20, 30, 30, 10}, false, {}, {20, 30, 30, 10}},
      {"past the corner", {90, 95, 50, 50}, false, {}, {90, 95, 10, 5}},
      {"below the origin", {-10, -10, 15, 20}, false, {}, {0, 0, 5, 10}},
      {"with a clip", {20, 20, 30, 30}, true, {40, 0, 100, 25}, {40, 20, 10, 5}},
      {"empty", {20, 20, 0, 30}, false, {}, {0, 0, 0, 0}},
  };
  const Color32 black(0, 0, 0, 255);
  for (const BoundsCase& c : cases) {
    // An opaque white quad (the copied path), a tinted one (the blended path) and a rotated one.
    for (int kind = 0; kind < 3; ++kind) {
      Texture2D frame(100, 100);
      frame.Fill(black);
      Painter painter(frame, c.bounds);
      DrawState s;
      s.clipped = c.clipped;
      s.clip = c.clip;
      if (kind == 1) s.color = Color(1, 0, 0, 0.5f);
      // Turned by 45 degrees, the 400x400 square becomes a diamond centred near (50, 183) that
      // reaches about 283 along each axis. It still covers the whole frame, so the expected area
      // is the same as for the upright quads.
      if (kind == 2) s.transform = Affine2D{0.7071f, 0.7071f, -0.7071f, 0.7071f, 50, -100};
      painter.DrawSolid(kind == 2 ? Rect(0, 0, 400, 400) : Rect(0, 0, 100, 100), s);
      for (int y = 0; y < 100; ++y)
        for (int x = 0; x < 100; ++x) {
          const bool inside =
              x >= c.drawn.x && x < c.drawn.x + c.drawn.width && y >= c.drawn.y && y < c.drawn.y + c.drawn.height;
          // Each kind of quad changes black wherever it draws, even at half alpha, so comparing
          // with black tells touched pixels from untouched ones.
          ASSERT_EQ(frame.GetPixel32(x, y) != black, inside) << c.what << " kind " << kind << " at " << x << ", " << y;
        }
    }
  }
}

// A clear deferred to the first draw leaves the same pixels as the clear written first, whether
// that draw covers it with opaque pixels (and the clear is dropped) or not.
TEST(PainterDeferredClearTest, LeavesThePixelsOfTheClearWrittenFirst) {
  // The stale colour fills both frames beforehand and differs from the background, so a pixel
  // whose clear was dropped without being covered shows up as a mismatch.
  const Color32 stale(9, 99, 199, 255), background(40, 50, 60, 255);
  const auto quadrants = Quadrants();
  auto clearRim = std::make_shared<Texture2D>(*quadrants);  // opaque but for one corner texel
  clearRim->SetPixel32(3, 3, Color32(255, 255, 255, 0));
  // Like UI art: an opaque middle with clear and soft edges, a different run of opaque texels on
  // each row, and one row with none.
  auto rounded = std::make_shared<Texture2D>(*quadrants);
  const Color32 clear(255, 255, 255, 0), soft(200, 100, 50, 128);
  // Row 0 ends up with no opaque texel, row 1 with texels 1 and 2 opaque, row 2 fully opaque, and
  // row 3 with texels 1 and 2 again. A clear may be skipped just under the opaque parts.
  for (int x = 0; x < 4; ++x) rounded->SetPixel32(x, 0, x == 2 ? soft : clear);
  rounded->SetPixel32(0, 1, clear), rounded->SetPixel32(3, 1, soft);
  rounded->SetPixel32(0, 3, soft), rounded->SetPixel32(3, 3, clear);
  const std::function<bool(float, float)> leftHalf = [](float u, float) { return u < 0.5f; };
  struct Case {
    const char* what;
    const Texture2D* texture;
    Rect dst;
    Color color;
    Affine2D transform;
    bool clipped;
    // The cases hold plain pointers to the mask and the textures, so those objects are declared
    // before the table and outlive it.
    const std::function<bool(float, float)>* mask;
  } cases[] = {
      {"an opaque solid over it all", nullptr, Rect(-5, -5, 80, 80), Color(1, 0, 0, 1), {}, false, nullptr},
      {"an opaque texture over it all", quadrants.get(), Rect(0, 0, 64, 64), Color(1, 1, 1, 1), {}, false, nullptr},
      {"a tinted opaque texture", quadrants.get(), Rect(0, 0, 64, 64), Color(0.5f, 1, 0.2f, 1), {}, false, nullptr},
      {"a texture with a clear texel", clearRim.get(), Rect(0, 0, 64, 64), Color(1, 1, 1, 1), {}, false, nullptr},
      {"art with soft edges, scaled", rounded.get(), Rect(3, 2, 58, 61), Color(1, 1, 1, 1), {}, false, nullptr},
      {"art with soft edges, mirrored", rounded.get(), Rect(61, 2, -58, 61), Color(1, 1, 1, 1), {}, false, nullptr},
      {"art with soft edges, upside down and tinted", rounded.get(), Rect(0, 64, 64, -64), Color(0.5f, 1, 0.2f, 1),
       {}, false, nullptr},
      {"art with soft edges, clipped", rounded.get(), Rect(0, 0, 64, 64), Color(1, 1, 1, 1), {}, true, nullptr},
      {"a translucent colour", quadrants.get(), Rect(0, 0, 64, 64), Color(1, 1, 1, 0.5f), {}, false, nullptr},
      {"a quad short of an edge", nullptr, Rect(0, 0, 64, 63), Color(1, 0, 0, 1), {}, false, nullptr},
      {"a clipped quad", nullptr, Rect(0, 0, 64, 64), Color(1, 0, 0, 1), {}, true, nullptr},
      {"a turned quad", nullptr, Rect(-60, -60, 120, 120), Color(1, 0, 0, 1),
       Affine2D{0.7071f, 0.7071f, -0.7071f, 0.7071f, 32, 32}, false, nullptr},
      {"a masked quad", quadrants.get(), Rect(0, 0, 64, 64), Color(1, 1, 1, 1), {}, false, &leftHalf},
      {"a quad outside", nullptr, Rect(100, 100, 10, 10), Color(1, 0, 0, 1), {}, false, nullptr},
  };
  const RectInt area{0, 0, 64, 64};
  for (const Case& c : cases) {
    for (int bounded = 0; bounded < 2; ++bounded) {
      SCOPED_TRACE(std::string(c.what) + (bounded ? ", painter bounds inside the clear" : ""));
      // The second round limits drawing to a part of the cleared area, so a quad that covers the
      // painter's bounds does not cover the whole clear.
      const RectInt bounds = bounded ? RectInt{8, 4, 40, 50} : RectInt{0, 0, 64, 64};
      DrawState s;
      s.color = c.color;
      s.transform = c.transform;
      s.clipped = c.clipped;
      s.clip = {2, 3, 50, 40};
      const Rect src(0, 0, 4, 4);
      Texture2D expected(64, 64), drawn(64, 64);
      expected.Fill(stale), drawn.Fill(stale);
      {
        Painter eager(expected, bounds);
        eager.ClearBeforeFirstDraw(background, area);
        // Flushing before the draw writes the background at once, which makes this frame the
        // reference for the deferred one.
        eager.FlushClear();
        eager.DrawTexture(c.texture, src, c.dst, s, c.mask);
      }
      Painter deferred(drawn, bounds);
      deferred.ClearBeforeFirstDraw(background, area);
      deferred.DrawTexture(c.texture, src, c.dst, s, c.mask);
      deferred.DrawSolid(Rect(10, 10, 5, 5), s);  // a later draw blends over the settled clear
      // Some draws cover part of the area or, like the quad outside, none of it. The flush writes
      // whatever part of the clear is still pending before the frames are compared.
      deferred.FlushClear();
      {
        // This painter has no clear pending, so the second quad simply blends over the finished
        // reference pixels.
        Painter eager(expected, bounds);
        eager.DrawSolid(Rect(10, 10, 5, 5), s);
      }
      for (int y = 0; y < 64; ++y)
        for (int x = 0; x < 64; ++x) ASSERT_EQ(drawn.GetPixel32(x, y), expected.GetPixel32(x, y)) << x << ", " << y;
    }
  }
}

TEST(PainterDeferredClearTest, DrawsOnSomeRowsLeaveThePixelsOfTheClearWrittenFirst) {
  // Each row is cleared when a draw first reaches it, and not under an opaque draw: sequences of
  // draws over parts of the rows, in any order, against the clear written at once.
  const Color32 stale(9, 99, 199, 255), background(40, 50, 60, 255), sky(30, 60, 90, 255);
  const auto quadrants = Quadrants();
  struct Draw {
    const Texture2D* texture;
    Rect dst;
    Color color;
  };
  const Color opaque(1, 0.5f, 0, 1), translucent(0, 1, 1, 0.5f);
  // The draws overlap in rows but often not in columns. In the second case row 25 is first reached
  // by the textured block at x 10 to 29, and the later block at x 40 to 55 must neither clear it
  // again nor leave the gap between them stale.
  struct Case {
    const char* what;
    std::vector<Draw> draws;
    bool secondClear;  // a second camera's clear over all of the first, after the draws
  } cases[] = {
      {"an opaque band across the middle rows", {{nullptr, Rect(-2, 20, 80, 10), opaque}}, false},
      {"an opaque block inside, then one beside it",
       {{quadrants.get(), Rect(10, 20, 20, 12), Color(1, 1, 1, 1)}, {nullptr, Rect(40, 15, 16, 30), opaque}},
       false},
      {"a translucent block, then an opaque one over its rows",
       {{nullptr, Rect(30, 10, 20, 20), translucent}, {nullptr, Rect(0, 5, 64, 30), opaque}},
       false},
      {"opaque blocks at the left and right edges", {{nullptr, Rect(56, 30, 8, 9), opaque}, {nullptr, Rect(0, 0, 8, 64), opaque}},
       false},
      {"a translucent texture over rows drawn opaque before",
       {{nullptr, Rect(0, 40, 64, 8), opaque}, {quadrants.get(), Rect(4, 36, 30, 20), translucent}},
       false},
      {"draws, then a second clear, then a draw",
       {{nullptr, Rect(10, 10, 30, 30), opaque}, {nullptr, Rect(20, 0, 10, 64), translucent}},
       true},
  };
  const RectInt area{0, 0, 64, 64};
  const Rect src(0, 0, 4, 4);
  for (const Case& c : cases) {
    for (int bounded = 0; bounded < 2; ++bounded) {
      SCOPED_TRACE(std::string(c.what) + (bounded ? ", painter bounds inside the clear" : ""));
      const RectInt bounds = bounded ? RectInt{8, 4, 40, 50} : RectInt{0, 0, 64, 64};
      Texture2D expected(64, 64), drawn(64, 64);
      expected.Fill(stale), drawn.Fill(stale);
      Painter eager(expected, bounds), deferred(drawn, bounds);
      // Runs one step on both painters so that they get identical calls. The flag, true for the
      // eager painter, is what makes it flush after each clear.
      auto both = [&](const std::function<void(Painter&, bool)>& step) {
        step(eager, true);
        step(deferred, false);
      };
      auto clear = [&](Color32 colour) {
        both([&](Painter& p, bool flush) {
          p.ClearBeforeFirstDraw(colour, area);
          if (flush) p.FlushClear();
        });
      };
      auto draw = [&](const Draw& d) {
        both([&](Painter& p, bool) {
          DrawState s;
          s.color = d.color;
          p.DrawTexture(d.texture, src, d.dst, s);
        });
      };
      clear(background);
      for (const Draw& d : c.draws) draw(d);
      if (c.secondClear) {
        // This clear has to wipe the earlier draws too, including on rows where the first clear is
        // already settled. The draw after it reaches rows 30 to 33 and leaves the others to the
        // final flush.
        clear(sky);
        draw({nullptr, Rect(0, 30, 40, 4), translucent});
      }
      deferred.FlushClear();
      for (int y = 0; y < 64; ++y)
        for (int x = 0; x < 64; ++x) ASSERT_EQ(drawn.GetPixel32(x, y), expected.GetPixel32(x, y)) << x << ", " << y;
    }
  }
}

// No draw happens here, so FlushClear alone has to settle both clears. If the second does not
// cover the first, both must be written in call order: the other way round, black would erase the
// sky colour.
TEST(PainterDeferredClearTest, ASecondClearReplacesOneItCoversAndFollowsOneItDoesNot) {
  const Color32 black(0, 0, 0, 255), sky(30, 60, 90, 255);
  struct Case {
    const char* what;
    RectInt second;
  } cases[] = {{"covering", {0, 0, 32, 32}}, {"inside", {8, 8, 8, 8}}, {"overlapping", {16, 0, 32, 16}}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Texture2D expected(32, 32), drawn(32, 32);
    expected.Fill(black);
    // The expected frame is set pixel by pixel, without a Painter. The overlapping rectangle runs
    // to x = 48 in a frame 32 wide, so the loop limits cut it to x 16 to 31.
    for (int y = std::max(0, c.second.y); y < std::min(32, c.second.y + c.second.height); ++y)
      for (int x = std::max(0, c.second.x); x < std::min(32, c.second.x + c.second.width); ++x)
        expected.SetPixel32(x, y, sky);
    drawn.Fill(Color32(1, 2, 3, 255));
    Painter painter(drawn);
    painter.ClearBeforeFirstDraw(black, {0, 0, 32, 32});
    painter.ClearBeforeFirstDraw(sky, c.second);
    painter.FlushClear();
    for (int y = 0; y < 32; ++y)
      for (int x = 0; x < 32; ++x) ASSERT_EQ(drawn.GetPixel32(x, y), expected.GetPixel32(x, y)) << x << ", " << y;
  }
}

}  // namespace
}  // namespace engine
