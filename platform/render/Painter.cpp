#include "platform/render/Painter.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>

static_assert(sizeof(engine::Color32) == 4, "pixels are copied as 32-bit words");
static_assert(__BYTE_ORDER__ == __ORDER_LITTLE_ENDIAN__, "the word copy reads alpha from the top byte");

namespace engine {

Affine2D Affine2D::Inverse() const {
  float det = a * d - b * c;
  if (det == 0) return {0, 0, 0, 0, 0, 0};
  float id = 1.0f / det;
  Affine2D r{d * id, -b * id, -c * id, a * id, 0, 0};
  r.tx = -(r.a * tx + r.c * ty);
  r.ty = -(r.b * tx + r.d * ty);
  return r;
}

Painter::Painter(Texture2D& target, RectInt bounds) : target_(target) {
  const int x0 = std::max(0, bounds.x), y0 = std::max(0, bounds.y);
  const int x1 = std::min(target.width(), bounds.x + bounds.width);
  const int y1 = std::min(target.height(), bounds.y + bounds.height);
  bounds_ = {x0, y0, std::max(0, x1 - x0), std::max(0, y1 - y0)};
}

Affine2D operator*(const Affine2D& m, const Affine2D& n) {
  return {m.a * n.a + m.c * n.b, m.b * n.a + m.d * n.b,          m.a * n.c + m.c * n.d,
          m.b * n.c + m.d * n.d, m.a * n.tx + m.c * n.ty + m.tx, m.b * n.tx + m.d * n.ty + m.ty};
}

Affine2D Affine2D::FromMatrix(const Matrix4x4& m) {
  return {m.at(0, 0), m.at(1, 0), m.at(0, 1), m.at(1, 1), m.at(0, 3), m.at(1, 3)};
}

namespace {

inline int ToByte(float f) { return static_cast<int>(std::clamp(f, 0.0f, 1.0f) * 255.0f + 0.5f); }

inline void Blend(Color32& dst, int r, int g, int b, int a) {
  if (a <= 0) return;
  if (a >= 255) {
    dst = Color32(static_cast<std::uint8_t>(r), static_cast<std::uint8_t>(g), static_cast<std::uint8_t>(b), 255);
    return;
  }
  const int ia = 255 - a;
  if (dst.a == 255) {
    dst.r = static_cast<std::uint8_t>((r * a + dst.r * ia + 127) / 255);
    dst.g = static_cast<std::uint8_t>((g * a + dst.g * ia + 127) / 255);
    dst.b = static_cast<std::uint8_t>((b * a + dst.b * ia + 127) / 255);
    return;
  }
  // Straight alpha over a translucent target (render textures start clear).
  const int da = (dst.a * ia + 127) / 255;
  const int outA = a + da;
  if (outA == 0) return;
  dst.r = static_cast<std::uint8_t>((r * a + dst.r * da + outA / 2) / outA);
  dst.g = static_cast<std::uint8_t>((g * a + dst.g * da + outA / 2) / outA);
  dst.b = static_cast<std::uint8_t>((b * a + dst.b * da + outA / 2) / outA);
  dst.a = static_cast<std::uint8_t>(outA);
}

inline int Gray(int r, int g, int b) { return (r * 77 + g * 150 + b * 29 + 128) >> 8; }

// Texel and colour (0..255 each) to the pixel this look draws.
inline void Shade(DrawLook look, Color32 t, const int* col, int& r, int& g, int& b, int& a) {
  switch (look) {
    case DrawLook::Grayscale: {
      int y = Gray(t.r * col[0] / 255, t.g * col[1] / 255, t.b * col[2] / 255);
      r = g = b = y;
      a = t.a * col[3] / 255;
      return;
    }
    case DrawLook::GrayAlpha: {
      int y = Gray(t.r, t.g, t.b);
      r = y * col[0] / 255;
      g = y * col[1] / 255;
      b = y * col[2] / 255;
      a = t.a * col[3] / 255;
      return;
    }
    case DrawLook::White:
      r = col[0];
      g = col[1];
      b = col[2];
      a = t.a * col[3] / 255;
      return;
    default:
      r = t.r * col[0] / 255;
      g = t.g * col[1] / 255;
      b = t.b * col[2] / 255;
      a = t.a * col[3] / 255;
      return;
  }
}

}  // namespace

template <DrawLook kLook, bool kPlain>
static void BlendRow(Color32* row, const Color32* texRow, const int* cols, int x0, int x1, const int* col,
                     std::pair<int, int> opaque) {
  if constexpr (kPlain) {
    // White, opaque colour and the plain look: texels are copied as whole words, and the
    // row's opaque run (the inside of most art) without looking at alpha at all.
    std::uint32_t* out = reinterpret_cast<std::uint32_t*>(row);
    const std::uint32_t* in = reinterpret_cast<const std::uint32_t*>(texRow);
    if (!in) {
      std::fill(out + x0, out + x1, 0xFFFFFFFFu);
      return;
    }
    auto blendOne = [&](int px) {
      std::uint32_t t = in[cols[px - x0]];
      std::uint32_t a = t >> 24;  // little-endian RGBA: alpha is the top byte
      if (a == 255)
        out[px] = t;
      else if (a != 0)
        Blend(row[px], static_cast<int>(t & 255), static_cast<int>((t >> 8) & 255), static_cast<int>((t >> 16) & 255),
              static_cast<int>(a));
    };
    int n = x1 - x0;
    // Columns rise left to right (unless mirrored): the opaque texels map to one stretch of pixels.
    if (n > 1 && cols[n - 1] >= cols[0] && opaque.second > opaque.first) {
      int a = static_cast<int>(std::lower_bound(cols, cols + n, opaque.first) - cols);
      int b = static_cast<int>(std::lower_bound(cols + a, cols + n, opaque.second) - cols);
      for (int i = 0; i < a; ++i) blendOne(x0 + i);
      if (b > a && cols[b - 1] - cols[a] == b - 1 - a)
        std::memcpy(out + x0 + a, in + cols[a], static_cast<size_t>(b - a) * 4);
      else
        for (int i = a; i < b; ++i) out[x0 + i] = in[cols[i]];
      for (int i = b; i < n; ++i) blendOne(x0 + i);
      return;
    }
    for (int px = x0; px < x1; ++px) blendOne(px);
  } else {
    for (int px = x0; px < x1; ++px) {
      Color32 t = texRow ? texRow[cols[px - x0]] : Color32(255, 255, 255, 255);
      int r, g, b, a;
      Shade(kLook, t, col, r, g, b, a);
      Blend(row[px], r, g, b, a);
    }
  }
}

void Painter::DrawAxisAligned(const Texture2D* texture, const Color32* texels, int tw, Rect src, Rect dst,
                              const Affine2D& inv, int x0, int x1, int y0, int y1, int sx0, int sx1, int sy0, int sy1,
                              const int* col, DrawLook look) {
  // Texel columns are the same on every row: work them out once (into a buffer kept between
  // draws, so that a frame allocates nothing).
  static thread_local std::vector<int> columns_;
  if (columns_.size() < static_cast<size_t>(x1 - x0)) columns_.resize(static_cast<size_t>(x1 - x0));
  const float invW = 1.0f / dst.width, invH = 1.0f / dst.height;
  int firstX = x1, lastX = x0;
  for (int px = x0; px < x1; ++px) {
    float lx = inv.a * (px + 0.5f) + inv.tx;
    float fu = (lx - dst.x) * invW;
    bool inside = fu >= 0 && fu < 1;
    if (inside) firstX = std::min(firstX, px), lastX = std::max(lastX, px + 1);
    columns_[px - x0] = std::clamp(static_cast<int>(src.x + fu * src.width), sx0, sx1);
  }
  if (firstX >= lastX) return;
  const bool plain = look == DrawLook::Normal && col[0] == 255 && col[1] == 255 && col[2] == 255 && col[3] == 255;
  const std::vector<std::pair<int, int>>* runs = plain && texture ? &texture->opaqueRuns() : nullptr;
  Color32* out = target_.data();
  const int stride = target_.width();
  const int* cols = columns_.data() + (firstX - x0);
  for (int py = y0; py < y1; ++py) {
    float ly = inv.d * (py + 0.5f) + inv.ty;
    float fv = (ly - dst.y) * invH;
    if (fv < 0 || fv >= 1) continue;
    const Color32* texRow = nullptr;
    std::pair<int, int> run{0, 0};
    if (texels) {
      int ty = std::clamp(static_cast<int>(src.y + fv * src.height), sy0, sy1);
      texRow = texels + static_cast<size_t>(ty) * tw;
      if (runs) run = (*runs)[static_cast<size_t>(ty)];
    }
    Color32* row = out + static_cast<size_t>(py) * stride;
    if (plain) {
      BlendRow<DrawLook::Normal, true>(row, texRow, cols, firstX, lastX, col, run);
    } else {
      switch (look) {
        case DrawLook::Grayscale:
          BlendRow<DrawLook::Grayscale, false>(row, texRow, cols, firstX, lastX, col, run);
          break;
        case DrawLook::GrayAlpha:
          BlendRow<DrawLook::GrayAlpha, false>(row, texRow, cols, firstX, lastX, col, run);
          break;
        case DrawLook::White:
          BlendRow<DrawLook::White, false>(row, texRow, cols, firstX, lastX, col, run);
          break;
        default:
          BlendRow<DrawLook::Normal, false>(row, texRow, cols, firstX, lastX, col, run);
          break;
      }
    }
    pixelsTouched_ += lastX - firstX;
  }
}

void Painter::DrawTexture(const Texture2D* texture, Rect src, Rect dst, const DrawState& state,
                          const std::function<bool(float, float)>* mask) {
  if (dst.width == 0 || dst.height == 0 || state.color.a <= 0) return;
  if (texture && (texture->width() == 0 || texture->height() == 0)) return;
  // Normalise a mirrored rectangle so that the inside test stays simple.
  if (dst.width < 0) {
    dst.x += dst.width, dst.width = -dst.width;
    src.x += src.width, src.width = -src.width;
  }
  if (dst.height < 0) {
    dst.y += dst.height, dst.height = -dst.height;
    src.y += src.height, src.height = -src.height;
  }
  const Affine2D& m = state.transform;
  Vector2 c0 = m.Apply({dst.x, dst.y}), c1 = m.Apply({dst.xMax(), dst.y}), c2 = m.Apply({dst.x, dst.yMax()}),
          c3 = m.Apply({dst.xMax(), dst.yMax()});
  float minX = std::min({c0.x, c1.x, c2.x, c3.x}), maxX = std::max({c0.x, c1.x, c2.x, c3.x});
  float minY = std::min({c0.y, c1.y, c2.y, c3.y}), maxY = std::max({c0.y, c1.y, c2.y, c3.y});
  // A transform gone wild (NaN, or far off screen) draws nothing rather than overflowing the casts.
  if (!(std::isfinite(minX) && std::isfinite(maxX) && std::isfinite(minY) && std::isfinite(maxY))) return;
  constexpr float kFar = 1e7f;
  minX = std::clamp(minX, -kFar, kFar), maxX = std::clamp(maxX, -kFar, kFar);
  minY = std::clamp(minY, -kFar, kFar), maxY = std::clamp(maxY, -kFar, kFar);
  int x0 = std::max(bounds_.x, static_cast<int>(std::floor(minX))),
      x1 = std::min(bounds_.x + bounds_.width, static_cast<int>(std::ceil(maxX)));
  int y0 = std::max(bounds_.y, static_cast<int>(std::floor(minY))),
      y1 = std::min(bounds_.y + bounds_.height, static_cast<int>(std::ceil(maxY)));
  if (state.clipped) {
    x0 = std::max(x0, state.clip.x), x1 = std::min(x1, state.clip.x + state.clip.width);
    y0 = std::max(y0, state.clip.y), y1 = std::min(y1, state.clip.y + state.clip.height);
  }
  if (x0 >= x1 || y0 >= y1) return;
  Affine2D inv = m.Inverse();
  if (inv.a == 0 && inv.b == 0 && inv.c == 0 && inv.d == 0) return;

  const int col[4] = {ToByte(state.color.r), ToByte(state.color.g), ToByte(state.color.b), ToByte(state.color.a)};
  const float invW = 1.0f / dst.width, invH = 1.0f / dst.height;
  const int tw = texture ? texture->width() : 1, th = texture ? texture->height() : 1;
  const Color32* texels = texture ? texture->data() : nullptr;
  const Color32 white(255, 255, 255, 255);
  const int sx0 = std::clamp(static_cast<int>(std::floor(src.x)), 0, tw - 1);
  const int sx1 = std::clamp(static_cast<int>(std::ceil(src.xMax())) - 1, 0, tw - 1);
  const int sy0 = std::clamp(static_cast<int>(std::floor(src.y)), 0, th - 1);
  const int sy1 = std::clamp(static_cast<int>(std::ceil(src.yMax())) - 1, 0, th - 1);
  Color32* out = target_.data();
  const int stride = target_.width();

  if (m.axisAligned() && !mask) {
    DrawAxisAligned(texture, texels, tw, src, dst, inv, x0, x1, y0, y1, sx0, sx1, sy0, sy1, col, state.look);
    return;
  }

  for (int py = y0; py < y1; ++py) {
    float lx = inv.a * (x0 + 0.5f) + inv.c * (py + 0.5f) + inv.tx;
    float ly = inv.b * (x0 + 0.5f) + inv.d * (py + 0.5f) + inv.ty;
    Color32* row = out + static_cast<size_t>(py) * stride;
    for (int px = x0; px < x1; ++px, lx += inv.a, ly += inv.b) {
      float fu = (lx - dst.x) * invW, fv = (ly - dst.y) * invH;
      if (fu < 0 || fu >= 1 || fv < 0 || fv >= 1) continue;
      if (mask && !(*mask)(fu, fv)) continue;
      Color32 t = white;
      if (texels) {
        int tx = std::clamp(static_cast<int>(src.x + fu * src.width), sx0, sx1);
        int ty = std::clamp(static_cast<int>(src.y + fv * src.height), sy0, sy1);
        t = texels[static_cast<size_t>(ty) * tw + tx];
      }
      int r, g, b, a;
      Shade(state.look, t, col, r, g, b, a);
      Blend(row[px], r, g, b, a);
      ++pixelsTouched_;
    }
  }
}

void Painter::DrawSprite(const Sprite& sprite, Rect dst, const DrawState& state, SpriteDrawMode mode,
                         const FillSettings& fill, float pixelSize) {
  const Texture2D* tex = sprite.texture.get();
  if (!tex) return;
  Rect src = sprite.rect;
  switch (mode) {
    case SpriteDrawMode::Simple:
      DrawTexture(tex, src, dst, state);
      return;
    case SpriteDrawMode::Sliced: {
      if (!sprite.hasBorder()) {
        DrawTexture(tex, src, dst, state);
        return;
      }
      float l = sprite.border.x * pixelSize, b = sprite.border.y * pixelSize;
      float r = sprite.border.z * pixelSize, t = sprite.border.w * pixelSize;
      // Corners shrink evenly when the widget is smaller than its borders.
      float w = std::abs(dst.width), h = std::abs(dst.height);
      if (l + r > w && l + r > 0) {
        float k = w / (l + r);
        l *= k, r *= k;
      }
      if (b + t > h && b + t > 0) {
        float k = h / (b + t);
        b *= k, t *= k;
      }
      const float dx[4] = {dst.x, dst.x + l, dst.x + w - r, dst.x + w};
      const float dy[4] = {dst.y, dst.y + b, dst.y + h - t, dst.y + h};
      const float ux[4] = {src.x, src.x + sprite.border.x, src.xMax() - sprite.border.z, src.xMax()};
      const float uy[4] = {src.y, src.y + sprite.border.y, src.yMax() - sprite.border.w, src.yMax()};
      for (int j = 0; j < 3; ++j)
        for (int i = 0; i < 3; ++i) {
          Rect d = Rect::MinMaxRect(dx[i], dy[j], dx[i + 1], dy[j + 1]);
          Rect s = Rect::MinMaxRect(ux[i], uy[j], ux[i + 1], uy[j + 1]);
          if (d.width <= 0 || d.height <= 0 || s.width <= 0 || s.height <= 0) continue;
          DrawTexture(tex, s, d, state);
        }
      return;
    }
    case SpriteDrawMode::Tiled: {
      float tw = src.width * pixelSize, th = src.height * pixelSize;
      if (tw <= 0 || th <= 0) return;
      for (float y = dst.y; y < dst.yMax(); y += th)
        for (float x = dst.x; x < dst.xMax(); x += tw) {
          float w = std::min(tw, dst.xMax() - x), h = std::min(th, dst.yMax() - y);
          DrawTexture(tex, Rect(src.x, src.y, w / pixelSize, h / pixelSize), Rect(x, y, w, h), state);
        }
      return;
    }
    case SpriteDrawMode::Filled: {
      float amount = std::clamp(fill.amount, 0.0f, 1.0f);
      if (amount <= 0) return;
      if (fill.direction == FillDirection::Horizontal) {
        Rect d = dst, s = src;
        d.width *= amount, s.width *= amount;
        if (fill.invert) d.x = dst.xMax() - d.width, s.x = src.xMax() - s.width;
        DrawTexture(tex, s, d, state);
      } else if (fill.direction == FillDirection::Vertical) {
        Rect d = dst, s = src;
        d.height *= amount, s.height *= amount;
        if (fill.invert) d.y = dst.yMax() - d.height, s.y = src.yMax() - s.height;
        DrawTexture(tex, s, d, state);
      } else {
        // Clockwise from twelve o'clock (counter-clockwise when inverted).
        bool invert = fill.invert;
        std::function<bool(float, float)> keep = [amount, invert](float u, float v) {
          float angle = std::atan2(u - 0.5f, v - 0.5f);  // 0 at the top, growing clockwise
          if (invert) angle = -angle;
          if (angle < 0) angle += 2 * Mathf::PI;
          return angle / (2 * Mathf::PI) < amount;
        };
        DrawTexture(tex, src, dst, state, amount >= 1 ? nullptr : &keep);
      }
      return;
    }
  }
}

}  // namespace engine
