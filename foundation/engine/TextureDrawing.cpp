/*
 * Draws shapes into a texture's pixel store, rescales textures, and builds sprites and a gray
 * material from existing assets. Outlines and circles break down into lines or mirrored points
 * that end in DrawPixel, which flips the row and then tests the bounds. Filled rectangles and the
 * flood fill bypass that path: they flip and clip once, then write the store directly. The drawing
 * calls leave Apply to the caller, while the scaling functions apply the textures they make.
 */
#include "foundation/engine/TextureDrawing.h"

#include <cmath>
#include <cstdlib>
#include <deque>

#include "foundation/runtime/Checked.h"
#include "foundation/runtime/Errors.h"
#include "platform/render/Renderer.h"

namespace Korvi {

using engine::Color;
using engine::Color32;
using engine::Texture2D;

void TextureDrawingExtension::DrawPixel(Texture2D& tex, int x, int y, Color color, bool flip) {
  DrawPixel(tex, x, y, tex.width(), tex.height(), color, flip);
}

void TextureDrawingExtension::DrawPixel(Texture2D& tex, int x, int y, int width, int height, Color color,
                                        bool flip) {
  // The flip comes before the bounds test, so the test sees the stored row. With height 10, y = 0
  // becomes row 9, and y = 10 becomes -1 and is dropped.
  if (flip) y = TransformToLeftTopY(y, height);
  // The caller's size may differ from the texture's; both must hold.
  if (x < 0 || y < 0 || x >= width || y >= height || x >= tex.width() || y >= tex.height()) return;
  tex.SetPixel(x, y, color);
}

void TextureDrawingExtension::DrawLine(Texture2D& tex, int x0, int y0, int x1, int y1, Color color, bool flip) {
  // Two equal points also take the straight path, so a line of zero length still draws one pixel.
  if (x0 == x1 || y0 == y1)
    StraightLine(tex, x0, y0, x1, y1, color, flip);
  else
    Line(tex, x0, y0, x1, y1, color, flip);
}

void TextureDrawingExtension::DrawLine(Texture2D& tex, engine::Vector2 s, engine::Vector2 e, Color color, bool flip) {
  DrawLine(tex, TruncateSaturating<int>(s.x), TruncateSaturating<int>(s.y), TruncateSaturating<int>(e.x),
           TruncateSaturating<int>(e.y), color, flip);
}

void TextureDrawingExtension::DrawLine(Texture2D& tex, engine::Vector3 s, engine::Vector3 e, Color color, bool flip) {
  DrawLine(tex, engine::Vector2{s.x, s.y}, engine::Vector2{e.x, e.y}, color, flip);
}

void TextureDrawingExtension::StraightLine(Texture2D& tex, int x0, int y0, int x1, int y1, Color color, bool flip) {
  int w = tex.width(), h = tex.height();
  // Starting from the smaller coordinates lets the loop only count upwards. From (3,5) to (3,2) it
  // starts at (3,2) with count 3 and draws rows 2 to 5, while x stays put because its ends are
  // equal.
  int x = std::min(x0, x1), y = std::min(y0, y1);
  // The difference is taken in 64 bits because two far apart int coordinates can differ by more
  // than an int holds.
  long long count = std::max(std::llabs(static_cast<long long>(x1) - x0), std::llabs(static_cast<long long>(y1) - y0));
  for (long long i = 0; i <= count; i++) {
    DrawPixel(tex, x, y, w, h, color, flip);
    if (x0 != x1) x++;
    if (y0 != y1) y++;
  }
}

void TextureDrawingExtension::Line(Texture2D& tex, int x0, int y0, int x1, int y1, Color color, bool flip) {
  int w = tex.width(), h = tex.height();
  // A line that rises more than it runs has its axes exchanged, so the loop advances along the
  // longer axis and leaves no gaps.
  bool steep = std::abs(y1 - y0) > std::abs(x1 - x0);
  if (steep) {
    Swap(x0, y0);
    Swap(x1, y1);
  }
  // The loop needs ascending x. Both coordinates of the two ends are exchanged together, so the
  // point left undrawn is the one with the larger x after the axis exchange, whichever end the
  // caller passed first.
  if (x0 > x1) {
    Swap(x0, x1);
    Swap(y0, y1);
  }
  int dx = x1 - x0, dy = std::abs(y1 - y0);
  // The error starts at half of dx, loses dy at each step, and moves y when it falls below zero.
  // From (0,0) to (4,2), dx is 4, dy is 2 and error starts at 2; the drawn points are (0,0),
  // (1,0), (2,1) and (3,1).
  int error = dx / 2;
  int ystep = y1 > y0 ? 1 : -1;
  int y = y0;
  for (int x = x0; x < x1; x++) {
    // Undoes the axis exchange for a steep line, since x and y hold each other's values there.
    if (steep)
      DrawPixel(tex, y, x, w, h, color, flip);
    else
      DrawPixel(tex, x, y, w, h, color, flip);
    error -= dy;
    if (error < 0) {
      y += ystep;
      error += dx;
    }
  }
}

void TextureDrawingExtension::DrawRectangle(Texture2D& tex, int x, int y, int w, int h, Color color, bool flip) {
  DrawRectangle(tex, engine::Rect(static_cast<float>(x), static_cast<float>(y), static_cast<float>(w),
                                  static_cast<float>(h)),
                color, flip);
}

void TextureDrawingExtension::DrawRectangle(Texture2D& tex, engine::Rect r, Color color, bool flip) {
  int x0 = TruncateSaturating<int>(r.x), y0 = TruncateSaturating<int>(r.y);
  // The far edges are start plus size and are drawn themselves, so x = 2 with width 3 touches
  // columns 2 to 5.
  int y1 = y0 + TruncateSaturating<int>(r.height), x1 = x0 + TruncateSaturating<int>(r.width);
  // Each side shares an x or a y between its ends, so it takes the straight path with both ends
  // drawn. The corners are therefore written twice, in the same colour.
  DrawLine(tex, x0, y0, x0, y1, color, flip);
  DrawLine(tex, x0, y1, x1, y1, color, flip);
  DrawLine(tex, x1, y1, x1, y0, color, flip);
  DrawLine(tex, x1, y0, x0, y0, color, flip);
}

void TextureDrawingExtension::DrawFilledRectangle(Texture2D& tex, int x, int y, int w, int h, Color color,
                                                  bool flip) {
  DrawFilledRectangle(tex, engine::Rect(static_cast<float>(x), static_cast<float>(y), static_cast<float>(w),
                                        static_cast<float>(h)),
                      color, flip);
}

void TextureDrawingExtension::DrawFilledRectangle(Texture2D& tex, engine::Rect r, Color color, bool flip) {
  // The sums below are done in 64 bits so that a large start plus a large size cannot overflow
  // before clipping.
  long long x = TruncateSaturating<int>(r.x), w = TruncateSaturating<int>(r.width);
  long long y = TruncateSaturating<int>(r.y), h = TruncateSaturating<int>(r.height);
  // Flips the whole block at once by finding its lowest stored row. In a texture 10 high, y = 2
  // with height 3 gives 5, so rows 5, 6 and 7 are filled, which are rows 4, 3 and 2 from the top.
  // A zero or negative size leaves an empty range and draws nothing.
  long long bottom = flip ? tex.height() - y - h : y;
  // Clip the block to the texture.
  long long xa = std::max(0LL, x), xb = std::min<long long>(tex.width(), x + w);
  long long ya = std::max(0LL, bottom), yb = std::min<long long>(tex.height(), bottom + h);
  Color32 c(color);
  for (long long py = ya; py < yb; py++)
    for (long long px = xa; px < xb; px++) tex.SetPixel32(static_cast<int>(px), static_cast<int>(py), c);
}

void TextureDrawingExtension::DrawCircle(Texture2D& tex, int x, int y, int radius, Color color, bool flip) {
  Circle(tex, x, y, radius, color, false, flip);
}

void TextureDrawingExtension::DrawFilledCircle(Texture2D& tex, int x, int y, int radius, Color color, bool flip) {
  Circle(tex, x, y, radius, color, true, flip);
}

void TextureDrawingExtension::Circle(Texture2D& tex, int x, int y, int radius, Color color, bool filled, bool flip) {
  if (radius < 0) return;
  // Walks one eighth of the circle, from dy = 0 until dy passes dx, and mirrors the rest. The sign
  // of error tells whether dx must shrink. Radius 2 starts with error -1 and visits (2,0), then
  // error becomes 2 and it visits (2,1), then dx drops to 1 while dy is 2 and the loop ends.
  // Radius 0 draws just the centre.
  int dx = radius, dy = 0, error = 1 - radius;
  while (dx >= dy) {
    if (filled)
      ScanLineCircle(tex, dx, x, dy, y, color, flip);
    else
      PlotCircle(tex, dx, x, dy, y, color, flip);
    dy += 1;
    if (error < 0) {
      error += 2 * dy + 1;
    } else {
      dx -= 1;
      error += 2 * (dy - dx + 1);
    }
  }
}

// Mirrors one offset into all eight parts of the circle by changing signs and exchanging dx with
// dy. Some of the points coincide when dy is 0 or equals dx.
void TextureDrawingExtension::PlotCircle(Texture2D& tex, int dx, int x, int dy, int y, Color color, bool flip) {
  DrawPixel(tex, x + dx, y + dy, color, flip);
  DrawPixel(tex, x + dy, y + dx, color, flip);
  DrawPixel(tex, x - dx, y + dy, color, flip);
  DrawPixel(tex, x - dy, y + dx, color, flip);
  DrawPixel(tex, x - dx, y - dy, color, flip);
  DrawPixel(tex, x - dy, y - dx, color, flip);
  DrawPixel(tex, x + dx, y - dy, color, flip);
  DrawPixel(tex, x + dy, y - dx, color, flip);
}

// Fills between mirrored points with four horizontal spans: rows y + dy and y - dy reach dx to
// each side, rows y + dx and y - dx reach dy. Being horizontal, the spans include both ends.
void TextureDrawingExtension::ScanLineCircle(Texture2D& tex, int dx, int x, int dy, int y, Color color, bool flip) {
  DrawLine(tex, x + dx, y + dy, x - dx, y + dy, color, flip);
  DrawLine(tex, x + dy, y + dx, x - dy, y + dx, color, flip);
  DrawLine(tex, x - dx, y - dy, x + dx, y - dy, color, flip);
  DrawLine(tex, x - dy, y - dx, x + dy, y - dx, color, flip);
}

// Spreads breadth first over a float copy of the pixels and writes the store back in one go at the
// end, so a throw for a bad start leaves the texture unchanged.
void TextureDrawingExtension::FloodFill(Texture2D& tex, int startX, int startY, Color newColor, bool flip) {
  const int width = tex.width(), height = tex.height();
  // Only the start needs flipping. The spread then works on stored rows, where up and down are
  // treated alike.
  if (flip) startY = TransformToLeftTopY(startY, height);
  if (startX < 0 || startY < 0 || startX >= width || startY >= height) throw OutOfRangeError();
  std::vector<Color> pixels;
  pixels.reserve(tex.GetPixels32().size());
  for (Color32 c : tex.GetPixels32()) pixels.push_back(c);
  auto index = [&](int x, int y) { return static_cast<size_t>(x) + static_cast<size_t>(y) * width; };
  auto matches = [](Color a, Color b) {
    float dr = a.r - b.r, dg = a.g - b.g, db = a.b - b.b, da = a.a - b.a;
    return dr * dr + dg * dg + db * db + da * da < 1e-10f;
  };
  Color target = pixels[index(startX, startY)];
  // Compare as stored: the store keeps 8-bit channels.
  Color stored = Color32(newColor);
  // Without this return, recoloured pixels would still match the target and be queued again
  // without end.
  if (matches(target, stored)) return;
  pixels[index(startX, startY)] = stored;
  std::deque<std::pair<int, int>> queue{{startX, startY}};
  while (!queue.empty()) {
    auto [x, y] = queue.front();
    queue.pop_front();
    const std::pair<int, int> next[] = {{x - 1, y}, {x + 1, y}, {x, y - 1}, {x, y + 1}};
    // Tested before the index is computed, because x - 1 at column 0 would otherwise land on the
    // end of the previous row.
    const bool allowed[] = {x > 0, x < width - 1, y > 0, y < height - 1};
    for (int k = 0; k < 4; k++) {
      if (!allowed[k]) continue;
      size_t i = index(next[k].first, next[k].second);
      if (matches(pixels[i], target)) {
        // Recolouring before queueing also marks the pixel as visited, so it enters the queue only
        // once.
        pixels[i] = stored;
        queue.push_back(next[k]);
      }
    }
  }
  std::vector<Color32> out(pixels.begin(), pixels.end());
  tex.SetPixels32(out);
}

// ---- TextureExtension ----

std::shared_ptr<Texture2D> TextureExtension::Clone(const Texture2D& src, bool copy) {
  auto t = std::make_shared<Texture2D>(src.width(), src.height());
  t->filterMode = src.filterMode;
  t->wrapMode = src.wrapMode;
  // Without the copy, only the size, filter mode and wrap mode carry over. Apply is not called in
  // either case.
  if (copy) t->SetPixels32(src.GetPixels32());
  return t;
}

namespace {
// Must run before sizes are cast to size_t, where a negative number would turn into a huge one.
// Zero passes.
void CheckSize(int w, int h) {
  if (w < 0) throw ArgumentOutOfRangeError("width");
  if (h < 0) throw ArgumentOutOfRangeError("height");
}
}  // namespace

std::shared_ptr<Texture2D> TextureExtension::CreateScaledTexture(const Texture2D& src, int w, int h) {
  CheckSize(w, h);
  std::vector<Color32> pixels(static_cast<size_t>(w) * static_cast<size_t>(h));
  for (size_t i = 0; i < pixels.size(); i++) {
    // The index is split into column and row, then divided by the size. For w = 4, u takes 0,
    // 0.25, 0.5 and 0.75, so it never reaches 1. With a zero size the loop does not run, and
    // nothing is divided by zero.
    float u = static_cast<float>(i % static_cast<size_t>(w)) * (1.0f / static_cast<float>(w));
    float v = static_cast<float>(i / static_cast<size_t>(w)) * (1.0f / static_cast<float>(h));
    pixels[i] = src.GetPixelBilinear(u, v);
  }
  auto t = std::make_shared<Texture2D>(w, h);
  t->SetPixels32(pixels);
  t->Apply();
  return t;
}

std::shared_ptr<Texture2D> TextureExtension::CreateScaledTexture(const std::shared_ptr<Texture2D>& src, float scale) {
  if (!src) throw NullReferenceError();
  // Both shortcuts return a shared object, not a fresh one, so drawing into the result also
  // changes the source or the common black texture.
  if (scale == 1) return src;
  if (scale == 0) return blackTexture();
  int width = RoundToInt32(static_cast<double>(static_cast<float>(src->width()) * scale));
  int height = RoundToInt32(static_cast<double>(static_cast<float>(src->height()) * scale));
  // A negative scale can round to a negative size and is refused here. A tiny one can round to
  // zero: 4 x 0.1 gives an empty texture.
  CheckSize(width, height);
  std::vector<Color32> pixels(static_cast<size_t>(width) * static_cast<size_t>(height));
  for (int i = 0; i < height; i++)
    for (int j = 0; j < width; j++)
      pixels[static_cast<size_t>(j) + static_cast<size_t>(i) * width] =
          src->GetPixelBilinear(static_cast<float>(j) / width, static_cast<float>(i) / height);
  auto t = std::make_shared<Texture2D>(width, height);
  t->SetPixels32(pixels);
  t->Apply();
  return t;
}

std::shared_ptr<engine::Sprite> TextureExtension::CreateSprite(const std::shared_ptr<Texture2D>& src, float ppu) {
  if (!src) throw NullReferenceError();
  auto s = std::make_shared<engine::Sprite>();
  s->texture = src;
  s->rect = engine::Rect(0, 0, static_cast<float>(src->width()), static_cast<float>(src->height()));
  // The pivot is in pixels, not a fraction: a 64 x 32 texture gives (32, 16).
  s->pivot = {s->rect.width * 0.5f, s->rect.height * 0.5f};
  (void)ppu;  // the sprite renderer carries the pixels per unit
  return s;
}

std::shared_ptr<engine::Sprite> TextureExtension::CreateSprite(const std::shared_ptr<Texture2D>& src, int w, int h,
                                                               float ppu, bool useEngineResize) {
  if (!src) throw NullReferenceError();
  std::shared_ptr<Texture2D> tex = src;
  // When the size already matches, the sprite refers to the caller's own texture and no copy is
  // made.
  if (w != src->width() || h != src->height()) {
    if (useEngineResize) {
      // Resizes a clone, because Reinitialize works in place and would alter the caller's texture.
      tex = Clone(*src, true);
      tex->Reinitialize(w, h);
    } else {
      tex = CreateScaledTexture(*src, w, h);
    }
  }
  return CreateSprite(tex, ppu);
}

std::shared_ptr<Texture2D> TextureExtension::blackTexture() {
  // Built on the first call and then kept for the life of the program; each caller gets the same 4
  // x 4 opaque texture.
  static std::shared_ptr<Texture2D> black = [] {
    auto t = std::make_shared<Texture2D>(4, 4);
    t->Fill(Color32(0, 0, 0, 255));
    t->Apply();
    return t;
  }();
  return black;
}

// ---- TextureUtil ----

std::shared_ptr<Texture2D> TextureUtil::CreateTexture2D(int width, int height, Color color) {
  CheckSize(width, height);
  auto t = std::make_shared<Texture2D>(width, height);
  // The engine's resize keeps no pixels; one colour everywhere is what callers want.
  t->Fill(Color32(color));
  return t;
}

std::shared_ptr<Texture2D> TextureUtil::ScaleTexture(const Texture2D& source, int targetWidth, int targetHeight) {
  return TextureExtension::CreateScaledTexture(source, targetWidth, targetHeight);
}

std::shared_ptr<engine::Material> TextureUtil::ChangeColorIntoGray(engine::GameObject* target) {
  if (!target) throw NullReferenceError();
  auto renderers = target->GetComponentsInChildren<engine::Renderer>(false);
  if (renderers.empty()) return nullptr;
  // This is a reference to the first renderer's own material slot, which the loop below
  // overwrites. The copy and the name must therefore be taken before that loop.
  const auto& base = renderers[0]->material;
  auto gray = base ? std::make_shared<engine::Material>(*base) : engine::Material::Create("Sprites/Default");
  gray->name = (base ? base->name : std::string()) + "_Clone";
  gray->shader = engine::Shader::Find("KORVI/MobileGrayscaleVert");
  // All renderers end up sharing this one material, so a later change to it shows on each of them,
  // and their separate materials are no longer referenced here.
  for (auto* r : renderers) r->material = gray;
  return gray;
}

}  // namespace Korvi
