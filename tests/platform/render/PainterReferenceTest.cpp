// The rasteriser's fast paths against a straightforward drawing: every pixel
// sampled at its centre through the inverse transform, shaded and blended by
// the plain per-channel formulas. The transforms are chosen so that every
// sample point is exact in floats, so that both must agree to the bit.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <iostream>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "platform/render/Painter.h"
#include "platform/render/PixelOps.h"

namespace engine {
namespace {

// Clamps to 0..1 and rounds to the nearest byte: 0.4 gives 102, and 0.5 gives 127.5 + 0.5 = 128.
// Values out of range become 0 or 255 instead of wrapping.
int Byte(float f) { return static_cast<int>(std::clamp(f, 0.0f, 1.0f) * 255.0f + 0.5f); }

// The colour a texel has before blending. Products of two bytes are divided by 255 and cut off,
// not rounded: 200 * 204 / 255 = 160. The painter must cut off in the same places, since the
// comparison allows no difference of even one.
Color32 ShadeReference(DrawLook look, Color32 t, Color c) {
  const int cr = Byte(c.r), cg = Byte(c.g), cb = Byte(c.b), ca = Byte(c.a);
  // The weights add up to 256, so the shift by 8 is the division, and 128 rounds it. White stays
  // white: (255 * 256 + 128) >> 8 = 255.
  auto gray = [](int r, int g, int b) { return (r * 77 + g * 150 + b * 29 + 128) >> 8; };
  // The alpha is the same product in every look; the looks differ in the three colour channels.
  const int a = t.a * ca / 255;
  auto out = [a](int r, int g, int b) {
    return Color32(static_cast<std::uint8_t>(r), static_cast<std::uint8_t>(g), static_cast<std::uint8_t>(b),
                   static_cast<std::uint8_t>(a));
  };
  switch (look) {
    // Tint first, gray afterwards: the result has equal channels whatever the colour, which only
    // changes how bright it is.
    case DrawLook::Grayscale: {
      const int y = gray(t.r * cr / 255, t.g * cg / 255, t.b * cb / 255);
      return out(y, y, y);
    }
    // The other way round: the texel alone is turned gray and then tinted, so the colour's hue
    // survives.
    case DrawLook::GrayAlpha: {
      const int y = gray(t.r, t.g, t.b);
      return out(y * cr / 255, y * cg / 255, y * cb / 255);
    }
    // The texel's own colour is dropped and only its alpha is kept, which draws the shape of the
    // picture in one colour.
    case DrawLook::White:
      return out(cr, cg, cb);
    // Normal and Tint both end here and mean the plain product.
    default:
      return out(t.r * cr / 255, t.g * cg / 255, t.b * cb / 255);
  }
}

// Source over target with colours that are not premultiplied by their alpha. The two early returns
// and the opaque branch are part of the expected result, because each rounds differently from the
// general formula.
Color32 BlendReference(Color32 d, Color32 s) {
  const int a = s.a;
  // The target is returned untouched, including the colour of a clear pixel. This also keeps outA
  // below from being 0, which would divide by zero when the target is clear too.
  if (a == 0) return d;
  if (a == 255) return s;
  const int ia = 255 - a;
  auto u8 = [](int v) { return static_cast<std::uint8_t>(v); };
  // An opaque target stays opaque. Adding 127 rounds to nearest: source 200 over target 100 at
  // alpha 128 is (25600 + 12700 + 127) / 255 = 150.
  if (d.a == 255)
    return Color32(u8((s.r * a + d.r * ia + 127) / 255), u8((s.g * a + d.g * ia + 127) / 255),
                   u8((s.b * a + d.b * ia + 127) / 255), 255);
  // da is what the target's alpha still contributes behind the source. With both alphas 128 it is
  // (128 * 127 + 127) / 255 = 64, and outA is 192. The channels are averages weighted by a and da,
  // with half of outA added for rounding. da is at most ia, so outA fits in a byte.
  const int da = (d.a * ia + 127) / 255, outA = a + da;
  return Color32(u8((s.r * a + d.r * da + outA / 2) / outA), u8((s.g * a + d.g * da + outA / 2) / outA),
                 u8((s.b * a + d.b * da + outA / 2) / outA), u8(outA));
}

// Goes from target pixel back to texel, one pixel at a time and without any shortcut, so that each
// step can be checked by eye. A null texture stands for a solid rectangle, shaded as if from an
// opaque white texel.
void DrawReference(Texture2D& target, const Texture2D* texture, Rect src, Rect dst, const DrawState& state) {
  const Affine2D inv = state.transform.Inverse();
  for (int y = 0; y < target.height(); ++y)
    for (int x = 0; x < target.width(); ++x) {
      // The clip is half-open: the pixel at x + width is already outside. The test is made in
      // target pixels, before the transform comes into play.
      if (state.clipped && !(x >= state.clip.x && x < state.clip.x + state.clip.width && y >= state.clip.y &&
                             y < state.clip.y + state.clip.height))
        continue;
      // The centre of the pixel, not its corner, decides which texel it shows.
      const Vector2 local = inv.Apply({x + 0.5f, y + 0.5f});
      // How far into dst the point lies, from 0 to 1 on each axis. A negative width works as well
      // and mirrors: with x 30 and width -24, the point 29.5 gives 0.5 / 24, the beginning of the
      // source.
      const float fu = (local.x - dst.x) * (1.0f / dst.width), fv = (local.y - dst.y) * (1.0f / dst.height);
      // 0 is inside and 1 is outside, so a point on the edge shared by two adjoining rectangles is
      // drawn by one of them.
      if (fu < 0 || fu >= 1 || fv < 0 || fv >= 1) continue;
      Color32 t(255, 255, 255, 255);
      if (texture) {
        // Keeps the column within src even if rounding carries fu * width up to the right edge.
        // For src.x 2 and width 5 the columns are 2 to 6.
        const int tx = std::clamp(static_cast<int>(std::floor(src.x + fu * src.width)), static_cast<int>(src.x),
                                  static_cast<int>(src.xMax()) - 1);
        const int ty = std::clamp(static_cast<int>(std::floor(src.y + fv * src.height)), static_cast<int>(src.y),
                                  static_cast<int>(src.yMax()) - 1);
        t = texture->GetPixel32(tx, ty);
      }
      // Blending in place is fine because a pixel depends on its own old value alone and is
      // written at most once per draw.
      target.SetPixel32(x, y, BlendReference(target.GetPixel32(x, y), ShadeReference(state.look, t, state.color)));
    }
}

// 8 x 8 texels: opaque, clear and half-transparent ones in stripes, each a different colour.
Texture2D Art() {
  Texture2D t(8, 8);
  for (int y = 0; y < 8; ++y)
    for (int x = 0; x < 8; ++x) {
      // The first test wins: texel (0, 0) is clear since 0 is a multiple of 4, (3, 0) is
      // half-transparent since its product 0 is a multiple of 3, and (1, 1) is opaque. Clear
      // texels keep a colour, so one that leaked into the target would show.
      const std::uint8_t alpha = (x + y) % 4 == 0 ? 0 : (x * y) % 3 == 0 ? 128 : 255;
      // Red gives away the column and green the row of a texel, which helps to read a failure.
      // Blue runs past a byte and wraps: 7 * 7 * 7 = 343 becomes 87.
      t.SetPixel32(x, y,
                   Color32(static_cast<std::uint8_t>(30 * x + 9), static_cast<std::uint8_t>(31 * y + 5),
                           static_cast<std::uint8_t>(7 * x * y), alpha));
    }
  return t;
}

// One draw to compare. With solid set no texture is passed, and clip matters only when clipped is
// set.
struct DrawCase {
  const char* what;
  bool solid;
  Rect src, dst;
  Affine2D transform;
  Color color;
  DrawLook look;
  bool clipped;
  RectInt clip;
};

// Background: opaque stripes, or (translucent) a render texture that started clear.
Texture2D Backdrop(bool translucent) {
  // Large enough for the cases to leave a margin of untouched pixels, where a stray write would
  // show. The translucent variant has alpha 6 * y, from 0 in the bottom row to 186 at the top, so
  // it is opaque nowhere and takes the general blend throughout.
  Texture2D t(40, 32);
  for (int y = 0; y < t.height(); ++y)
    for (int x = 0; x < t.width(); ++x)
      t.SetPixel32(x, y,
                   translucent ? Color32(static_cast<std::uint8_t>(5 * x), 90, 40, static_cast<std::uint8_t>(6 * y))
                               : Color32(static_cast<std::uint8_t>(6 * x), static_cast<std::uint8_t>(7 * y), 200, 255));
  return t;
}

// Reports the first few pixels where `drawn` differs from `expected`.
void ExpectSamePixels(const Texture2D& drawn, const Texture2D& expected, const std::string& what) {
  // Counts each differing pixel but reports three, so a picture that is wrong all over does not
  // flood the log. The failures are not fatal, and both textures must have the same size.
  int wrong = 0;
  for (int y = 0; y < drawn.height(); ++y)
    for (int x = 0; x < drawn.width(); ++x) {
      const Color32 a = drawn.GetPixel32(x, y), b = expected.GetPixel32(x, y);
      if (a != b && wrong++ < 3)
        ADD_FAILURE() << what << " at " << x << ", " << y << ": " << int(a.r) << "," << int(a.g) << "," << int(a.b)
                      << "," << int(a.a) << " instead of " << int(b.r) << "," << int(b.g) << "," << int(b.b) << ","
                      << int(b.a);
    }
}

DrawState StateOf(const Affine2D& transform, Color color, DrawLook look, bool clipped, RectInt clip) {
  DrawState s;
  s.transform = transform;
  s.color = color;
  s.look = look;
  s.clipped = clipped;
  s.clip = clip;
  return s;
}

// Draws the case with the painter and with the straightforward drawing, over an opaque and a
// translucent backdrop.
void ExpectDrawnAsTheStraightforwardDrawing(const Texture2D& art, const DrawCase& c) {
  // Two backdrops, because blending over an opaque pixel and over a translucent one are separate
  // formulas.
  for (bool translucent : {false, true}) {
    // Two equal copies, as each drawing changes its target in place.
    Texture2D drawn = Backdrop(translucent), expected = Backdrop(translucent);
    const DrawState s = StateOf(c.transform, c.color, c.look, c.clipped, c.clip);
    // The painter is a temporary and is gone before the pixels are compared.
    Painter(drawn).DrawTexture(c.solid ? nullptr : &art, c.src, c.dst, s);
    DrawReference(expected, c.solid ? nullptr : &art, c.src, c.dst, s);
    ExpectSamePixels(drawn, expected, std::string(c.what) + (translucent ? " over a translucent target" : ""));
  }
}

TEST(PainterReferenceTest, EveryPathDrawsWhatTheStraightforwardDrawingDraws) {
  const Affine2D id;
  // The turn is about the origin and would carry the picture off the target; the translation
  // applied after it brings the picture back. The entries are exact 0, 1 and -1, so no rounding
  // enters the sample points.
  const Affine2D quarter = Affine2D::Translate(30, 2) * Affine2D{0, 1, -1, 0, 0, 0};
  const Affine2D threeQuarters = Affine2D::Translate(4, 30) * Affine2D{0, -1, 1, 0, 0, 0};
  // White changes nothing, tint changes colour but not alpha, faded alpha but not colour, and both
  // does the two at once. A fast path for one of them must not be taken for another.
  const Color white = Color::white(), tint(0.8f, 0.4f, 1, 1), faded(1, 1, 1, 0.5f), both(0.2f, 0.9f, 0.6f, 0.7f);
  // Every case is a way for the painter to choose another path: size kept or scaled, mirrored by a
  // negative size, turned, a single texel stretched, no texture, clipped, or reaching past the
  // target. The mirrored one starts at x 30 with width -24 and so covers columns 6 to 29. A new
  // case needs scales and offsets whose sample points are exact in floats, or the two drawings may
  // differ by a texel.
  const DrawCase cases[] = {
      {"texture at its size", false, {0, 0, 8, 8}, {3, 2, 8, 8}, id, white, DrawLook::Normal, false, {}},
      {"part of a texture", false, {2, 1, 5, 6}, {10, 4, 5, 6}, id, white, DrawLook::Normal, false, {}},
      {"scaled up",
       false,
       {0, 0, 8, 8},
       {0, 0, 8, 8},
       Affine2D::Translate(1, 3) * Affine2D::Scale(3, 2.5f),
       white,
       DrawLook::Normal,
       false,
       {}},
      {"scaled down",
       false,
       {0, 0, 8, 8},
       {0, 0, 16, 16},
       Affine2D::Scale(0.5f, 0.75f),
       white,
       DrawLook::Normal,
       false,
       {}},
      {"mirrored", false, {0, 0, 8, 8}, {30, 20, -24, -16}, id, white, DrawLook::Normal, false, {}},
      {"tinted", false, {0, 0, 8, 8}, {0, 0, 32, 24}, id, tint, DrawLook::Normal, false, {}},
      {"faded", false, {0, 0, 8, 8}, {0, 0, 32, 24}, id, faded, DrawLook::Tint, false, {}},
      {"tinted and faded", false, {0, 0, 8, 8}, {4, 4, 16, 16}, id, both, DrawLook::Normal, false, {}},
      {"grayscale", false, {0, 0, 8, 8}, {0, 0, 16, 16}, id, both, DrawLook::Grayscale, false, {}},
      {"gray alpha", false, {0, 0, 8, 8}, {0, 0, 16, 16}, id, tint, DrawLook::GrayAlpha, false, {}},
      {"white", false, {0, 0, 8, 8}, {0, 0, 16, 16}, id, both, DrawLook::White, false, {}},
      {"a quarter turn", false, {0, 0, 8, 8}, {0, 0, 16, 24}, quarter, white, DrawLook::Normal, false, {}},
      {"three quarters, tinted", false, {1, 0, 6, 8}, {0, 0, 24, 16}, threeQuarters, both, DrawLook::Normal, false, {}},
      {"one texel stretched", false, {5, 3, 1, 1}, {2, 2, 30, 20}, id, white, DrawLook::Normal, false, {}},
      {"one clear texel stretched", false, {0, 0, 1, 1}, {2, 2, 30, 20}, id, white, DrawLook::Normal, false, {}},
      {"one half-clear texel", false, {3, 0, 1, 1}, {2, 2, 30, 20}, id, tint, DrawLook::Normal, false, {}},
      {"solid", true, {}, {5, 5, 20, 10}, id, tint, DrawLook::Normal, false, {}},
      {"translucent solid", true, {}, {5, 5, 20, 10}, id, both, DrawLook::Normal, false, {}},
      {"turned solid", true, {}, {0, 0, 10, 20}, quarter, faded, DrawLook::Normal, false, {}},
      {"clipped", false, {0, 0, 8, 8}, {0, 0, 40, 32}, id, white, DrawLook::Normal, true, {7, 5, 13, 9}},
      {"clipped and turned",
       false,
       {0, 0, 8, 8},
       {0, 0, 32, 32},
       quarter,
       tint,
       DrawLook::Normal,
       true,
       {3, 4, 20, 11}},
      {"past the edges", false, {0, 0, 8, 8}, {-12, -10, 64, 48}, id, faded, DrawLook::Normal, false, {}},
  };
  const Texture2D art = Art();
  for (const DrawCase& c : cases) ExpectDrawnAsTheStraightforwardDrawing(art, c);
}

// Aims at rows where a long opaque run could be copied instead of blended: the copy must begin and
// end at the right pixel, and must stop at a translucent texel inside the run.
TEST(PainterReferenceTest, OpaqueMiddlesBetweenSoftRimsDrawWhatTheStraightforwardDrawingDraws) {
  // Rows of a panel: clear and soft rims around an opaque middle, which some rows break with a
  // translucent texel and the top and bottom rows lack.
  Texture2D panel(24, 12);
  for (int y = 0; y < panel.height(); ++y)
    for (int x = 0; x < panel.width(); ++x) {
      // Distance to the nearest edge of the panel: 0 is the clear rim, 1 the soft rim, and 2 or
      // more the middle.
      const int fromEdge = std::min({x, panel.width() - 1 - x, y, panel.height() - 1 - y});
      // Picks column 6 + y in rows 1, 4, 7 and 10. Rows 1 and 10 are soft rim anyway, so the
      // middle is broken in two places, at (10, 4) and (13, 7).
      const bool broken = y % 3 == 1 && x == 6 + y;
      // The || binds tighter than the ?:, so the soft rim and the broken texels both get 140.
      const std::uint8_t alpha = fromEdge == 0 ? 0 : fromEdge == 1 || broken ? 140 : 255;
      panel.SetPixel32(x, y,
                       Color32(static_cast<std::uint8_t>(10 * x + 3), static_cast<std::uint8_t>(20 * y + 7),
                               static_cast<std::uint8_t>(5 * x + 9 * y), alpha));
    }
  const Affine2D id;
  const Color white = Color::white(), tint(0.8f, 0.4f, 1, 1), faded(0.7f, 1, 0.5f, 0.6f);
  // Clipping and cutting matter more here than in the cases above: the clip from column 9 to 21
  // falls inside the opaque middle of a panel drawn 1.5 times as wide, so a run has to be
  // shortened at both ends.
  const DrawCase cases[] = {
      {"at its size", false, {0, 0, 24, 12}, {5, 3, 24, 12}, id, white, DrawLook::Normal, false, {}},
      {"scaled up",
       false,
       {0, 0, 24, 12},
       {0, 0, 24, 12},
       Affine2D::Translate(1, 1) * Affine2D::Scale(1.5f, 2.5f),
       white,
       DrawLook::Normal,
       false,
       {}},
      {"scaled down",
       false,
       {0, 0, 24, 12},
       {0, 0, 24, 12},
       Affine2D::Scale(0.75f, 0.5f),
       white,
       DrawLook::Normal,
       false,
       {}},
      {"part of it", false, {1, 2, 20, 8}, {4, 4, 30, 24}, id, white, DrawLook::Normal, false, {}},
      {"mirrored", false, {0, 0, 24, 12}, {38, 30, -36, -24}, id, white, DrawLook::Normal, false, {}},
      {"tinted", false, {0, 0, 24, 12}, {2, 1, 24, 12}, id, tint, DrawLook::Normal, false, {}},
      {"tinted and scaled", false, {0, 0, 24, 12}, {0, 0, 36, 30}, id, tint, DrawLook::Tint, false, {}},
      {"faded", false, {0, 0, 24, 12}, {0, 0, 36, 30}, id, faded, DrawLook::Normal, false, {}},
      {"grayscale", false, {0, 0, 24, 12}, {0, 0, 36, 30}, id, tint, DrawLook::Grayscale, false, {}},
      {"gray alpha", false, {0, 0, 24, 12}, {3, 0, 24, 12}, id, tint, DrawLook::GrayAlpha, false, {}},
      {"white", false, {0, 0, 24, 12}, {0, 0, 36, 30}, id, tint, DrawLook::White, false, {}},
      {"clipped through the middle",
       false,
       {0, 0, 24, 12},
       {0, 0, 36, 30},
       id,
       tint,
       DrawLook::Normal,
       true,
       {9, 5, 13, 20}},
      {"past the edges", false, {0, 0, 24, 12}, {-10, -8, 60, 48}, id, white, DrawLook::Normal, false, {}},
  };
  for (const DrawCase& c : cases) ExpectDrawnAsTheStraightforwardDrawing(panel, c);
}

// The nine slices of `sprite` drawn into `dst` one by one, each a texture draw of its own.
void DrawSlicesOneByOne(Painter& painter, const Sprite& sprite, Rect dst, const DrawState& state, float pixelSize) {
  // The border holds left, bottom, right and top in texels. On the target they are scaled by
  // pixelSize; in the source they stay as they are.
  const Vector4 b = sprite.border;
  float l = b.x * pixelSize, bottom = b.y * pixelSize, r = b.z * pixelSize, t = b.w * pixelSize;
  const float w = dst.width, h = dst.height;
  // Borders that do not fit share the width in proportion and leave no middle. A width of 3 with
  // borders 4 and 6 gives k = 0.3, hence 1.2 and 1.8. The height is treated separately, so one
  // axis can shrink while the other does not.
  if (l + r > w) {
    const float k = w / (l + r);
    l *= k, r *= k;
  }
  if (bottom + t > h) {
    const float k = h / (bottom + t);
    bottom *= k, t *= k;
  }
  const Rect src = sprite.rect;
  // The four edges that bound three columns, then three rows, on the target. Neighbouring slices
  // take the same float as their common edge, so they leave no gap and do not overlap.
  const float dx[4] = {dst.x, dst.x + l, dst.x + w - r, dst.x + w};
  const float dy[4] = {dst.y, dst.y + bottom, dst.y + h - t, dst.y + h};
  // The matching edges in the texture. For the sprite of the test below they are 0, 2, 5, 8 across
  // and 0, 1, 6, 8 upwards.
  const float ux[4] = {src.x, src.x + b.x, src.xMax() - b.z, src.xMax()};
  const float uy[4] = {src.y, src.y + b.y, src.yMax() - b.w, src.yMax()};
  for (int j = 0; j < 3; ++j)
    for (int i = 0; i < 3; ++i) {
      const Rect d = Rect::MinMaxRect(dx[i], dy[j], dx[i + 1], dy[j + 1]);
      const Rect s = Rect::MinMaxRect(ux[i], uy[j], ux[i + 1], uy[j + 1]);
      // A slice without an area is skipped, such as the middle when the borders fill the whole
      // rectangle or a border of 0.
      if (d.width > 0 && d.height > 0 && s.width > 0 && s.height > 0)
        painter.DrawTexture(sprite.texture.get(), s, d, state);
    }
}

TEST(PainterReferenceTest, NineSlicedSpritesDrawWhatTheirSlicesDrawOneByOne) {
  // Borders of whole and fractional pixels whose edges fall on, beside and between pixel
  // centres, over opaque and translucent targets, clipped, cut by the painter's bounds and
  // under a pending clear; a mirrored or turned sprite too.
  auto art = std::make_shared<Texture2D>(Art());
  // Four different borders, so that a mix-up of two sides changes the picture.
  const Sprite sprite{"panel", art, Rect(0, 0, 8, 8), Vector4(2, 1, 3, 2), {0, 0}};
  const Affine2D id;
  const Color white = Color::white(), both(0.2f, 0.9f, 0.6f, 0.7f);
  // pixelSize is how many target units one border texel takes. pendingClear asks for a clear to be
  // recorded before the drawing, not carried out at once.
  const struct {
    const char* what;
    Rect dst;
    float pixelSize;
    Affine2D transform;
    Color color;
    DrawLook look;
    bool clipped;
    RectInt clip;
    bool pendingClear;
  } cases[] = {
      {"whole pixels", {3, 2, 30, 20}, 1, id, white, DrawLook::Normal, false, {}, false},
      {"scaled borders", {1, 1, 36, 28}, 3, id, white, DrawLook::Normal, false, {}, false},
      {"fractional borders", {2.25f, 1.75f, 33.5f, 27}, 1.5f, id, white, DrawLook::Normal, false, {}, false},
      {"edges on pixel centres", {0.5f, 0.5f, 30, 25}, 2, id, white, DrawLook::Normal, false, {}, false},
      {"scaled transform",
       {0, 0, 20, 14},
       1,
       Affine2D::Translate(1.5f, 2) * Affine2D::Scale(1.75f, 2.1f),
       white,
       DrawLook::Normal,
       false,
       {},
       false},
      {"smaller than its borders", {4, 4, 3, 2}, 2, id, white, DrawLook::Normal, false, {}, false},
      {"tinted and faded", {3, 2, 30, 20}, 2, id, both, DrawLook::Normal, false, {}, false},
      {"grayscale", {3, 2, 30, 20}, 2, id, both, DrawLook::Grayscale, false, {}, false},
      {"clipped through the middle", {0, 0, 40, 32}, 2.5f, id, white, DrawLook::Normal, true, {9, 3, 14, 20}, false},
      {"clipped to a corner", {0, 0, 40, 32}, 2.5f, id, white, DrawLook::Normal, true, {0, 0, 4, 4}, false},
      {"past the target's edges", {-7, -5, 52, 40}, 3, id, both, DrawLook::Normal, false, {}, false},
      {"under a pending clear", {3, 2, 30, 20}, 2, id, white, DrawLook::Normal, false, {}, true},
      {"mirrored",
       {0, 0, 30, 20},
       2,
       Affine2D::Translate(35, 3) * Affine2D::Scale(-1, 1),
       white,
       DrawLook::Normal,
       false,
       {},
       false},
      {"turned",
       {0, 0, 20, 30},
       2,
       Affine2D::Translate(36, 2) * Affine2D{0, 1, -1, 0, 0, 0},
       white,
       DrawLook::Normal,
       false,
       {},
       false},
  };
  for (const auto& c : cases)
    for (bool translucent : {false, true}) {
      SCOPED_TRACE(std::string(c.what) + (translucent ? " over a translucent target" : ""));
      const DrawState s = StateOf(c.transform, c.color, c.look, c.clipped, c.clip);
      Texture2D drawn = Backdrop(translucent), expected = Backdrop(translucent);
      // Smaller than the 40 by 32 target on all four sides: columns 1 to 37 and rows 2 to 29.
      // Anything drawn beyond them shows as a difference from the reference.
      const RectInt bounds{1, 2, 37, 28};
      // Both painters get the same bounds and later the same clear, so the way the slices are
      // drawn is the one thing that differs between them.
      Painter painter(drawn, bounds), reference(expected, bounds);
      if (c.pendingClear) {
        // The clear covers the whole target and waits for the first draw, which lets a painter
        // skip clearing pixels it is about to cover. The single sprite draw and the nine separate
        // ones must still leave the same picture.
        painter.ClearBeforeFirstDraw(Color32(10, 20, 30, 255), {0, 0, 40, 32});
        reference.ClearBeforeFirstDraw(Color32(10, 20, 30, 255), {0, 0, 40, 32});
      }
      // The empty braces leave that argument at its default value; the border scale comes after
      // it.
      painter.DrawSprite(sprite, c.dst, s, SpriteDrawMode::Sliced, {}, c.pixelSize);
      DrawSlicesOneByOne(reference, sprite, c.dst, s, c.pixelSize);
      // Whatever part of the clear is still waiting has to be carried out before the comparison,
      // or pixels that no slice touched would be read too early.
      painter.FlushClear();
      reference.FlushClear();
      ExpectSamePixels(drawn, expected, "nine slices");
    }
}

TEST(PainterReferenceTest, TurnsComputedFromAnglesDrawAsTheExactTurns) {
  // cos and sin of quarter turns in floats are about 1e-8 off 0 and 1: the picture must not move.
  // (Every sample point lies a quarter texel from a texel's edge, so a rounding cannot tip it.)
  const Texture2D art = Art();
  struct TurnCase {
    const char* what;
    float degrees;
    Affine2D exact;
  } cases[] = {
      {"a quarter", 90, {0, 1, -1, 0, 0, 0}},
      {"a half", 180, {-1, 0, 0, -1, 0, 0}},
      {"three quarters", 270, {0, -1, 1, 0, 0, 0}},
      {"a whole", 360, {1, 0, 0, 1, 0, 0}},
  };
  for (const TurnCase& c : cases) {
    // Degrees to radians in floats. The cosine of 90 degrees then comes out as a tiny number
    // instead of 0, which is the input this test is about.
    const float r = c.degrees * 3.14159265358979f / 180;
    // A turn and a scale by 2 in the first four entries, with the translation to (20, 16) in the
    // last two.
    const Affine2D fromAngle{2 * std::cos(r), 2 * std::sin(r), -2 * std::sin(r), 2 * std::cos(r), 20, 16};
    // The same transform put together from exact entries; the turn is applied first, then the
    // scale, then the translation.
    const Affine2D exact = Affine2D::Translate(20, 16) * Affine2D::Scale(2, 2) * c.exact;
    Texture2D drawn = Backdrop(false), expected = Backdrop(false);
    DrawState s;
    s.color = Color(0.9f, 0.6f, 1, 0.8f);
    s.transform = fromAngle;
    // The rectangle is centred on the origin, so it turns about its middle and covers columns 12
    // to 27 for every angle. Column 12 samples at (12.5 - 20) / 2 + 4 = 0.25 of a texel, far from
    // an edge compared with the error of the angle.
    Painter(drawn).DrawTexture(&art, Rect(0, 0, 8, 8), Rect(-4, -4, 8, 8), s);
    s.transform = exact;
    // Both pictures come from the painter; what is compared is whether it treats the nearly exact
    // turn like the exact one.
    Painter(expected).DrawTexture(&art, Rect(0, 0, 8, 8), Rect(-4, -4, 8, 8), s);
    ExpectSamePixels(drawn, expected, c.what);
  }
}

// Red goes into the lowest byte and alpha into the highest: (1, 2, 3, 4) becomes 0x04030201. Alpha
// is made unsigned before the shift, since a value of 128 or more would reach the sign bit of an
// int.
std::uint32_t Word(Color32 c) { return c.r | c.g << 8 | c.b << 16 | static_cast<std::uint32_t>(c.a) << 24; }

TEST(PixelOpsTest, PackedBlendOverAnOpaqueTargetMatchesTheChannelFormulaForEveryValue) {
  // Every source alpha and channel value against every target value, in all three channels at once.
  for (int a = 0; a < 256; ++a)
    for (int s = 0; s < 256; ++s)
      for (int d = 0; d < 256; ++d) {
        // Each channel runs through all 256 values as s does, but in a different order. The
        // channels therefore hold different values at the same time, and a carry from one into the
        // next within the packed word would be noticed.
        const Color32 src(static_cast<std::uint8_t>(s), static_cast<std::uint8_t>(255 - s),
                          static_cast<std::uint8_t>(s ^ 0x5A), static_cast<std::uint8_t>(a));
        const Color32 dst(static_cast<std::uint8_t>(d), static_cast<std::uint8_t>(d ^ 0xA5),
                          static_cast<std::uint8_t>(255 - d), 255);
        // The target comes first and the source second, the other way round from how the two are
        // built here.
        const std::uint32_t got = pixels::BlendOver(Word(dst), Word(src));
        // A plain comparison keeps the sixteen million rounds quick, and FAIL leaves the test at
        // the first mismatch instead of reporting thousands.
        if (got != Word(BlendReference(dst, src))) {
          FAIL() << "alpha " << a << " source " << s << " target " << d;
        }
      }
}

// A row of `n` texels in runs of `group` opaque, clear and mixed ones, and a target row that is
// opaque or, in every fourth round, now and then translucent.
void RandomRows(std::mt19937& random, int round, int n, std::vector<std::uint32_t>& in,
                std::vector<std::uint32_t>& target) {
  // Odd rounds use runs of eight and even rounds runs of four, to match the widths in which the
  // pixels are blended.
  const int group = round % 2 ? 8 : 4;
  in.resize(n), target.resize(n);
  for (int i = 0; i < n; ++i) {
    // In round 0 pixels 0 to 3 are opaque, 4 to 7 clear and 8 to 11 mixed. Adding the round moves
    // the pattern on, so the first group is not the same kind every time.
    const int kind = (i / group + round) % 3;  // whole groups of one kind, then mixed
    const std::uint32_t alpha = kind == 0 ? 255u : kind == 1 ? 0u : random() % 256;
    // Clear texels get a random colour too, so a path that added it in despite alpha 0 would be
    // caught.
    in[i] = (random() & 0xFFFFFFu) | alpha << 24;
    // Rounds 3, 7, 11 and so on give every fifth target pixel a random alpha. That puts a
    // translucent pixel into groups that are otherwise opaque and rules out the opaque shortcut
    // for them.
    target[i] = (random() & 0xFFFFFFu) | (round % 4 == 3 && i % 5 == 0 ? random() % 256 : 255u) << 24;
  }
}

TEST(PixelOpsTest, RowsOfTexelsBlendEachPixelAsAlone) {
  // Runs of four or eight opaque, clear and mixed texels, over targets that are opaque or now
  // and then translucent, with a remainder; through the four-wide and the widest path.
  using Blend = void (*)(std::uint32_t*, const std::uint32_t*, int);
  const struct {
    const char* name;
    Blend blend;
  } paths[] = {{"four at a time", &pixels::BlendSpan}, {"widest", &pixels::BlendSpanWide}};
  // Without wider instructions the second path still runs and must give the right result; the line
  // merely tells the reader of the log that it proves less.
  if (!pixels::HasWideBlend()) std::cout << "this processor has no wider path than four at a time\n";
  for (const auto& path : paths) {
    SCOPED_TRACE(path.name);
    // A fixed seed, set anew for each path: both see the same rows, and a failure can be repeated.
    std::mt19937 random(7);
    std::vector<std::uint32_t> in, target;
    for (int round = 0; round < 400; ++round) {
      // 1 to 67 pixels: rows shorter than a group, whole groups, and groups with a remainder.
      const int n = 1 + static_cast<int>(random() % 67);
      RandomRows(random, round, n, in, target);
      // Blending overwrites its target, so it works on a copy and the old values remain for
      // working out the expected ones.
      std::vector<std::uint32_t> out = target;
      path.blend(out.data(), in.data(), n);
      for (int i = 0; i < n; ++i)
        ASSERT_EQ(out[i], pixels::BlendOver(target[i], in[i])) << "round " << round << " pixel " << i << " of " << n;
    }
  }
}

TEST(PixelOpsTest, ScaledRowsBlendEachPixelOfItsTexelAsAlone) {
  // A texel row read through column offsets as a texture drawn larger, smaller or mirrored
  // reads it, through the plain and the widest path, the latter also told the row's width
  // (eight pixels then read their texels together where those lie close), or planned once for
  // the row.
  using Blend = void (*)(std::uint32_t*, const std::uint32_t*, const int*, int, int);
  // The lambdas bring functions with different parameters to one signature; those that have no use
  // for the row's width leave it out.
  const struct {
    const char* name;
    Blend blend;
  } paths[] = {{"one at a time", [](std::uint32_t* out, const std::uint32_t* in, const int* offsets, int n,
                                    int) { pixels::BlendIndexedSpan(out, in, offsets, n); }},
               {"widest", [](std::uint32_t* out, const std::uint32_t* in, const int* offsets, int n,
                             int) { pixels::BlendIndexedSpanWide(out, in, offsets, n); }},
               {"widest, whole rows", [](std::uint32_t* out, const std::uint32_t* in, const int* offsets, int n,
                                         int width) { pixels::BlendIndexedSpanWide(out, in, offsets, n, width); }},
               {"widest, planned for the row",
                [](std::uint32_t* out, const std::uint32_t* in, const int* offsets, int n, int width) {
                  // The plan has one entry in starts for each whole group of eight pixels and one
                  // in places for each pixel. The pixels left over after the last group have no
                  // start.
                  std::vector<int> starts(static_cast<size_t>(n / 8)), places(static_cast<size_t>(n));
                  // The plan is made from these offsets and this n, so the blend after it has to
                  // be given the same ones.
                  pixels::PlanIndexedRow(offsets, n, width, starts.data(), places.data());
                  pixels::BlendPlannedSpanWide(out, in, offsets, starts.data(), places.data(), n);
                }}};
  const struct {
    const char* name;
    // The column moves on by num / den texels for each pixel, so a fraction below 1 draws the row
    // larger.
    int num, den;
    bool mirrored;
  } scales[] = {{"larger", 2, 3, false},           {"much larger", 1, 5, false}, {"smaller", 5, 2, false},
                {"a little smaller", 5, 4, false}, {"mirrored", 1, 1, true},     {"mirrored larger", 3, 4, true}};
  for (const auto& path : paths)
    for (const auto& scale : scales) {
      SCOPED_TRACE(std::string(path.name) + ", " + scale.name);
      std::mt19937 random(11);
      std::vector<std::uint32_t> in, target;
      for (int round = 0; round < 300; ++round) {
        const int texels = 1 + static_cast<int>(random() % 67);
        // The length of the row once scaled. Integer division can give 0, as for one texel at 5 /
        // 2, hence at least one pixel.
        const int n = std::max(1, texels * scale.den / scale.num);
        // One call fills both rows to the same length, so the longer of the two is asked for.
        // Texels beyond the row's width may exist but are not meant to be read.
        RandomRows(random, round, std::max(texels, n), in, target);
        std::vector<int> offsets(n);
        for (int i = 0; i < n; ++i) {
          // For 2 / 3 the columns are 0, 0, 1, 2, 2, 3: some texels repeat. For 5 / 2 they are 0,
          // 2, 5, 7: some are skipped.
          const int t = std::min(texels - 1, i * scale.num / scale.den);
          // Mirrored rows count down from the last texel, so the offsets decrease and a group's
          // lowest column belongs to its last pixel.
          offsets[i] = scale.mirrored ? texels - 1 - t : t;
        }
        std::vector<std::uint32_t> out = target;
        path.blend(out.data(), in.data(), offsets.data(), n, texels);
        for (int i = 0; i < n; ++i)
          ASSERT_EQ(out[i], pixels::BlendOver(target[i], in[offsets[i]])) << "round " << round << " pixel " << i;
      }
    }
}

TEST(PixelOpsTest, TintedRowsBlendEachProductAsAlone) {
  // The product of each texel and the colour, as MultiplySpan forms it, blended as alone; texels
  // side by side and through column offsets, over opaque and now and then translucent targets.
  const int colours[][4] = {{255, 255, 255, 128}, {0, 128, 254, 255}, {239, 239, 247, 200}, {1, 2, 3, 4}};
  std::mt19937 random(13);
  std::vector<std::uint32_t> in, target;
  for (const auto& col : colours)
    // Side by side, through offsets, through offsets into a row of n, and through a plan for them.
    for (int indexed : {0, 1, 2, 3})
      for (int round = 0; round < 200; ++round) {
        const int n = 1 + static_cast<int>(random() % 67);
        RandomRows(random, round, n, in, target);
        std::vector<int> offsets(n);
        // Gives 0, 0, 1, 2, 2, 3 and so on, a row drawn half as large again. The offsets stay
        // below n, the number of texels that in holds.
        for (int i = 0; i < n; ++i) offsets[i] = indexed ? (i * 2) / 3 : i;
        std::vector<std::uint32_t> out = target;
        if (indexed == 3) {
          // The same sizes as for the untinted plan: a start per whole group of eight and a place
          // per pixel.
          std::vector<int> starts(static_cast<size_t>(n / 8)), places(static_cast<size_t>(n));
          pixels::PlanIndexedRow(offsets.data(), n, n, starts.data(), places.data());
          pixels::BlendTintedPlannedSpanWide(out.data(), in.data(), offsets.data(), starts.data(), places.data(), n,
                                             col);
        } else {
          // Null offsets mean texels side by side. The last argument is the row's width, and 0
          // says that it is not known.
          pixels::BlendTintedSpanWide(out.data(), in.data(), indexed ? offsets.data() : nullptr, n, col,
                                      indexed == 2 ? n : 0);
        }
        for (int i = 0; i < n; ++i) {
          // The expected pixel goes through two separate steps, multiply and then blend, for one
          // texel at a time. A path that joins the steps must round after the first one as well,
          // or it ends up one off.
          std::uint32_t product = in[offsets[i]];
          pixels::MultiplySpan(&product, &product, 1, col);
          ASSERT_EQ(out[i], pixels::BlendOver(target[i], product))
              << "colour " << col[0] << "," << col[3] << (indexed ? " scaled" : "") << " round " << round << " pixel "
              << i;
        }
      }
}

TEST(PixelOpsTest, OneColourOverARowBlendsEachPixelAsAlone) {
  // Four and eight at a time: every target value in each channel, in groups with a translucent
  // pixel now and then (render textures) and a remainder.
  std::vector<std::uint32_t> row(259);
  // 259 pixels are 256 values and three left over. Red and green run through all 256 values in
  // opposite directions, and blue does so in steps of 5.
  for (int i = 0; i < static_cast<int>(row.size()); ++i) {
    // Pixels 5, 42, 79 and so on are translucent. The step of 37 places them at changing positions
    // within the groups of four and eight.
    const std::uint32_t alpha = i % 37 == 5 ? 90u : 255u;
    row[i] = static_cast<std::uint32_t>(i & 255) | static_cast<std::uint32_t>(255 - (i & 255)) << 8 |
             static_cast<std::uint32_t>((i * 5) & 255) << 16 | alpha << 24;
  }
  // Both functions have the same signature, so one loop can run the narrow and the wide path over
  // the same row.
  for (auto blend : {&pixels::BlendConstantSpan, &pixels::BlendConstantSpanWide})
    for (std::uint32_t a = 0; a < 256; ++a)
      for (std::uint32_t colour : {0x000000u, 0xFFFFFFu, 0x3080F0u}) {
        // Black, white and a mixed colour at every alpha, including 0, which must leave the row as
        // it was, and 255, which must replace it.
        const std::uint32_t src = colour | a << 24;
        std::vector<std::uint32_t> out = row;
        blend(out.data(), static_cast<int>(out.size()), src);
        for (size_t i = 0; i < row.size(); ++i)
          ASSERT_EQ(out[i], pixels::BlendOver(row[i], src))
              << (blend == &pixels::BlendConstantSpan ? "four" : "widest") << " alpha " << a << " colour " << colour
              << " pixel " << i;
      }
}

TEST(PixelOpsTest, SpansMultiplyByAColourLikeTheChannelFormulaAtEveryLengthAndValue) {
  // The first colour must return the texels unchanged, since t * 255 / 255 is t. The second wipes
  // out red and nearly all alpha, and the others cut off in each channel.
  const int colours[][4] = {{255, 255, 255, 255}, {0, 128, 254, 1}, {239, 239, 247, 200}, {1, 2, 3, 4}};
  std::vector<std::uint32_t> texels(256);
  // Each channel takes all 256 values over the row, in its own order, so together with the colours
  // every texel value meets each factor listed for its channel.
  for (int t = 0; t < 256; ++t)
    texels[t] = static_cast<std::uint32_t>(t) | static_cast<std::uint32_t>(255 - t) << 8 |
                static_cast<std::uint32_t>(t ^ 0x3C) << 16 | static_cast<std::uint32_t>((t * 7) & 255) << 24;
  for (const auto& col : colours)
    for (int n : {256, 7, 1}) {  // whole blocks of four, a remainder, the remainder alone
      // Always 256 pixels long and filled with 0, however short the span is, so that a write
      // beyond n has somewhere to show.
      std::vector<std::uint32_t> out(texels.size(), 0);
      pixels::MultiplySpan(out.data(), texels.data(), n, col);
      for (int i = 0; i < n; ++i) {
        // Takes the word apart again, from red in the lowest byte to alpha in the highest, the
        // reverse of Word.
        const Color32 t(static_cast<std::uint8_t>(texels[i]), static_cast<std::uint8_t>(texels[i] >> 8),
                        static_cast<std::uint8_t>(texels[i] >> 16), static_cast<std::uint8_t>(texels[i] >> 24));
        const Color32 expected(
            static_cast<std::uint8_t>(t.r * col[0] / 255), static_cast<std::uint8_t>(t.g * col[1] / 255),
            static_cast<std::uint8_t>(t.b * col[2] / 255), static_cast<std::uint8_t>(t.a * col[3] / 255));
        // The quotients are cut off as in ShadeReference, so this check ties MultiplySpan to the
        // formula that the painter's tests expect.
        ASSERT_EQ(out[i], Word(expected)) << "texel " << i << " of " << n << ", colour " << col[0] << "," << col[3];
      }
      // Looks at the pixel right after the span, which a block of four stored over a remainder
      // would hit. For 256 there is no such pixel.
      if (n < 256) EXPECT_EQ(out[n], 0u) << "wrote past the span";
    }
}

}  // namespace
}  // namespace engine
