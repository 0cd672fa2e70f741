#pragma once
// The software rasteriser: draws textured and solid quads into a texture used
// as a frame buffer, with an affine transform, a colour, a look and a clip.
// Coordinates are target pixels with y up, like the textures themselves.

#include <functional>
#include <vector>

#include "platform/engine/Math.h"
#include "platform/render/Material.h"
#include "platform/render/Sprite.h"
#include "platform/render/Texture2D.h"

namespace engine {

/// x' = a x + c y + tx, y' = b x + d y + ty.
struct Affine2D {
  float a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;
  Vector2 Apply(Vector2 p) const { return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty}; }
  Affine2D Inverse() const;
  bool axisAligned() const { return b == 0 && c == 0; }
  friend Affine2D operator*(const Affine2D& m, const Affine2D& n);  // m after n
  static Affine2D Translate(float x, float y) { return {1, 0, 0, 1, x, y}; }
  static Affine2D Scale(float sx, float sy) { return {sx, 0, 0, sy, 0, 0}; }
  /// The x/y part of a 3D matrix (z is dropped, as an orthographic camera does).
  static Affine2D FromMatrix(const Matrix4x4& m);
};

enum class SpriteDrawMode { Simple, Sliced, Filled, Tiled };
enum class FillDirection { Horizontal, Vertical, Radial360 };

struct FillSettings {
  FillDirection direction = FillDirection::Horizontal;
  float amount = 1;     // 0..1
  bool invert = false;  // fill from the right / top / counter-clockwise
};

struct DrawState {
  Affine2D transform;  // local units -> target pixels
  Color color = Color::white();
  DrawLook look = DrawLook::Normal;
  bool clipped = false;
  RectInt clip;  // target pixels; used when `clipped`
};

class Painter {
 public:
  explicit Painter(Texture2D& target) : Painter(target, {0, 0, target.width(), target.height()}) {}
  /// Draws textures and sprites only inside `bounds` (target pixels), leaving what lies outside
  /// as it was (Clear still fills the whole target).
  Painter(Texture2D& target, RectInt bounds);
  Texture2D& target() { return target_; }
  /// Where it draws: the bounds given, inside the target.
  RectInt bounds() const { return bounds_; }

  /// Fills the whole target now; a deferred clear is dropped, since this one covers it.
  void Clear(Color32 c);
  /// Fills `area` (target pixels, kept inside the bounds) with `c`, each row just before the
  /// first draw that writes a pixel of it, and only where that draw does not write opaque
  /// pixels: a camera's clear under an opaque background would only be overwritten unseen, and
  /// a row cleared just before it is drawn on is still in the cache. A pending clear that the
  /// new `area` does not cover is written first; one it covers is replaced.
  void ClearBeforeFirstDraw(Color32 c, RectInt area);
  /// Writes what is still pending of the deferred clear (a camera has finished drawing).
  void FlushClear();

  /// Draws the texel rectangle `src` of `texture` (null: solid white) onto the local rectangle `dst`.
  /// `mask`, when set, keeps only the local points it accepts.
  void DrawTexture(const Texture2D* texture, Rect src, Rect dst, const DrawState& state,
                   const std::function<bool(float, float)>* mask = nullptr);
  void DrawSolid(Rect dst, const DrawState& state) { DrawTexture(nullptr, {}, dst, state); }
  /// Draws a sprite stretched (Simple), nine-sliced (Sliced; corners keep their pixel size,
  /// shrinking evenly when `dst` is smaller than the borders), tiled, or filled.
  /// `pixelSize` scales the borders and tiles from texels to local units.
  void DrawSprite(const Sprite& sprite, Rect dst, const DrawState& state, SpriteDrawMode mode,
                  const FillSettings& fill = {}, float pixelSize = 1);

  /// Pixels written since construction (an estimate of the work done, for benchmarks).
  long long pixelsTouched() const { return pixelsTouched_; }

 private:
  // One side of a quad (or of a slice of a nine-sliced sprite): the local span and the texels
  // it shows, and the pixels [from, to) that may show it.
  struct Slice {
    float dst, dstSize, src, srcSize;
    int firstTexel, lastTexel, from, to;
  };
  // Unrotated and quarter-turned draws, where each pixel row and column samples one line of texels.
  // Unturned, `xs` and `ys` may hold several slices each, drawn as one when their pixels follow
  // one another; false, having drawn nothing, when they do not.
  bool DrawSeparable(const Texture2D* texture, const Slice* xs, int xCount, const Slice* ys, int yCount,
                     const Affine2D& inv, bool turned, const int* col, DrawLook look);
  // The pixels [x0, x1) x [y0, y1) that the local rectangle `dst` may cover through `transform`,
  // inside the bounds and the clip of `state`; false when there are none.
  bool PixelBox(Rect dst, const DrawState& state, int& x0, int& x1, int& y0, int& y1) const;
  // Draws the nine slices of a sprite with an unrotated transform as one quad; false, having
  // drawn nothing, when they do not draw as one.
  bool DrawSlicesAsOne(const Texture2D* texture, const float* dx, const float* dy, const float* ux, const float* uy,
                       const DrawState& state);
  // Before a draw writes the pixels [x0, x1) x [y0, y1), all of them with `opaque` pixels or not:
  // writes the deferred clear on those of its rows still pending, but under opaque pixels.
  void SettleClear(int x0, int x1, int y0, int y1, bool opaque);
  // SettleClear for a draw of `texture` with full alpha over [x0, x1) x [y0, y1), whose pixel
  // column x reads texel column columns[x - x0] and pixel row y texel row rows[y - y0] / width:
  // on each row, the pixels showing the texel row's opaque run are left uncleared.
  void SettleClearBesideOpaqueRuns(const Texture2D& texture, const int* columns, int x0, int x1, const int* rows,
                                   int y0, int y1);
  // Whether a row of [y0, y1) still waits for the deferred clear.
  bool AnyPending(int y0, int y1) const;
  // Writes the clear colour over the rows [y0, y1), columns [x0, x1).
  void FillClear(int y0, int y1, int x0, int x1);
  Texture2D& target_;
  RectInt bounds_;  // inside the target
  long long pixelsTouched_ = 0;
  Color32 clearColor_;
  RectInt clearArea_;
  std::vector<std::uint8_t> rowPending_;  // for each row of clearArea_: not yet cleared or drawn over
  int pendingRows_ = 0;
};

}  // namespace engine
