#include "platform/render/Painter.h"

#include <algorithm>
#include <cmath>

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

Affine2D operator*(const Affine2D& m, const Affine2D& n) {
  return {m.a * n.a + m.c * n.b, m.b * n.a + m.d * n.b, m.a * n.c + m.c * n.d,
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
  int x0 = std::max(0, static_cast<int>(std::floor(minX))), x1 = std::min(target_.width(), static_cast<int>(std::ceil(maxX)));
  int y0 = std::max(0, static_cast<int>(std::floor(minY))), y1 = std::min(target_.height(), static_cast<int>(std::ceil(maxY)));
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
