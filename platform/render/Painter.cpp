#include "platform/render/Painter.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>

#include "platform/render/PixelOps.h"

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

void Painter::Clear(Color32 c) {
  pendingRows_ = 0;
  target_.Fill(c);
}

void Painter::ClearBeforeFirstDraw(Color32 c, RectInt area) {
  const int x0 = std::max(area.x, bounds_.x), y0 = std::max(area.y, bounds_.y);
  const int x1 = std::min(area.x + area.width, bounds_.x + bounds_.width);
  const int y1 = std::min(area.y + area.height, bounds_.y + bounds_.height);
  if (x0 >= x1 || y0 >= y1) return;
  if (pendingRows_ > 0 && !(x0 <= clearArea_.x && y0 <= clearArea_.y && x1 >= clearArea_.x + clearArea_.width &&
                            y1 >= clearArea_.y + clearArea_.height))
    FlushClear();
  clearColor_ = c;
  clearArea_ = {x0, y0, x1 - x0, y1 - y0};
  rowPending_.assign(static_cast<size_t>(y1 - y0), 1);
  pendingRows_ = y1 - y0;
}

void Painter::FillClear(int y0, int y1, int x0, int x1) {
  std::uint32_t word;
  std::memcpy(&word, &clearColor_, sizeof word);
  const size_t stride = static_cast<size_t>(target_.width());
  std::uint32_t* first = reinterpret_cast<std::uint32_t*>(target_.data()) + static_cast<size_t>(y0) * stride + x0;
  if (static_cast<size_t>(x1 - x0) == stride) {
    pixels::FillSpan(first, stride * static_cast<size_t>(y1 - y0), word);  // whole rows: one run
    return;
  }
  for (int y = y0; y < y1; ++y) pixels::FillSpan(first + (y - y0) * stride, static_cast<size_t>(x1 - x0), word);
}

bool Painter::AnyPending(int y0, int y1) const {
  y0 = std::max(y0, clearArea_.y), y1 = std::min(y1, clearArea_.y + clearArea_.height);
  const std::uint8_t* row = rowPending_.data() - clearArea_.y;
  for (; y0 + 8 <= y1; y0 += 8) {
    std::uint64_t eight;
    std::memcpy(&eight, row + y0, sizeof eight);
    if (eight) return true;
  }
  for (; y0 < y1; ++y0)
    if (row[y0]) return true;
  return false;
}

void Painter::FlushClear() { SettleClear(0, 0, clearArea_.y, clearArea_.y + clearArea_.height, false); }

void Painter::SettleClear(int x0, int x1, int y0, int y1, bool opaque) {
  if (pendingRows_ == 0) return;
  const RectInt& a = clearArea_;
  const int ax0 = a.x, ax1 = a.x + a.width;
  y0 = std::max(y0, a.y), y1 = std::min(y1, a.y + a.height);
  // Where the draw writes opaque pixels the clear would only be overwritten: on each row still
  // to be cleared, just the parts beside the draw are.
  const bool covers = opaque && x0 <= ax0 && x1 >= ax1;
  const bool beside = opaque && !covers && x0 < ax1 && x1 > ax0;
  // Rows to be cleared whole are gathered into runs, so that whole-width rows fill as one.
  int run = -1;
  for (int y = y0; y <= y1; ++y) {
    if (run < 0 && y + 8 <= y1 && !AnyPending(y, y + 8)) {
      y += 7;  // eight rows settled already
      continue;
    }
    const bool pending = y < y1 && rowPending_[static_cast<size_t>(y - a.y)];
    if (pending) {
      rowPending_[static_cast<size_t>(y - a.y)] = 0;
      --pendingRows_;
    }
    if (pending && !covers && !beside) {
      if (run < 0) run = y;
      continue;
    }
    if (run >= 0) FillClear(run, y, ax0, ax1);
    run = -1;
    if (pending && beside) {
      if (x0 > ax0) FillClear(y, y + 1, ax0, x0);
      if (x1 < ax1) FillClear(y, y + 1, x1, ax1);
    }
    if (pendingRows_ == 0) break;
  }
}

void Painter::SettleClearBesideOpaqueRuns(const Texture2D& texture, const int* columns, int x0, int x1, const int* rows,
                                          int y0, int y1) {
  const auto& runs = texture.opaqueRuns();
  const int tw = texture.width(), n = x1 - x0;
  // The columns go one way through the texture, so the pixels showing a row's opaque run are
  // the ones between where that run starts and where it ends.
  const bool ascending = columns[0] <= columns[n - 1];
  // Ascending, the first column at or past `texel`; mirrored, the first below it.
  auto boundary = [&](int texel) {
    return static_cast<int>(ascending ? std::lower_bound(columns, columns + n, texel) - columns
                                      : std::upper_bound(columns, columns + n, texel, std::greater<>()) - columns);
  };
  const int from = std::max(y0, clearArea_.y), to = std::min(y1, clearArea_.y + clearArea_.height);
  for (int y = from; y < to && pendingRows_ > 0; ++y) {
    if (!rowPending_[static_cast<size_t>(y - clearArea_.y)]) continue;
    const auto [first, last] = runs[static_cast<size_t>(rows[y - y0] / tw)];
    // Ascending, the run [first, last) shows from boundary(first) to boundary(last); mirrored,
    // from the first column below `last` to the first below `first`.
    const int i0 = first < last ? boundary(ascending ? first : last) : 0;
    const int i1 = first < last ? boundary(ascending ? last : first) : 0;
    SettleClear(x0 + i0, x0 + i1, y, y + 1, i0 < i1);
  }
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

// The colour's red, green, blue and alpha as 0..255.
void ColourBytes(Color c, int* col) {
  col[0] = ToByte(c.r), col[1] = ToByte(c.g), col[2] = ToByte(c.b), col[3] = ToByte(c.a);
}

inline int Gray(int r, int g, int b) { return (r * 77 + g * 150 + b * 29 + 128) >> 8; }

// Whether the look only multiplies the texel by the colour: Normal and Tint do.
inline bool Multiplies(DrawLook look) { return look == DrawLook::Normal || look == DrawLook::Tint; }

// Whether the texel is drawn as it is: a multiplying look at full white gives it back unchanged.
inline bool DrawnAsItIs(DrawLook look, const int* col) {
  return Multiplies(look) && col[0] == 255 && col[1] == 255 && col[2] == 255 && col[3] == 255;
}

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

inline std::uint32_t Pack(int r, int g, int b, int a) {
  return static_cast<std::uint32_t>(r) | static_cast<std::uint32_t>(g) << 8 | static_cast<std::uint32_t>(b) << 16 |
         static_cast<std::uint32_t>(a) << 24;
}

inline Color32 Unpack(std::uint32_t w) {
  return Color32(static_cast<std::uint8_t>(w), static_cast<std::uint8_t>(w >> 8), static_cast<std::uint8_t>(w >> 16),
                 static_cast<std::uint8_t>(w >> 24));
}

// Whether every texel of [sx0, sx1] x [sy0, sy1] is fully opaque.
bool RangeOpaque(const Texture2D& texture, int sx0, int sx1, int sy0, int sy1) {
  const auto& runs = texture.opaqueRuns();
  for (int y = sy0; y <= sy1; ++y)
    if (runs[static_cast<size_t>(y)].first > sx0 || runs[static_cast<size_t>(y)].second <= sx1) return false;
  return true;
}

// The texels a draw may read: `src` widened to whole texels and kept inside the texture
// (a solid draw reads one white texel). A mirrored `src` runs from its right (or top) edge
// but covers the same texels.
struct TexelRange {
  int tw, th, sx0, sx1, sy0, sy1;
  TexelRange(const Texture2D* texture, Rect src)
      : tw(texture ? texture->width() : 1),
        th(texture ? texture->height() : 1),
        sx0(First(src.xMin(), tw)),
        sx1(Last(src.xMax(), tw)),
        sy0(First(src.yMin(), th)),
        sy1(Last(src.yMax(), th)) {}
  static int First(float from, int size) { return std::clamp(static_cast<int>(std::floor(from)), 0, size - 1); }
  static int Last(float to, int size) { return std::clamp(static_cast<int>(std::ceil(to)) - 1, 0, size - 1); }
};

}  // namespace

bool Painter::DrawSeparable(const Texture2D* texture, const Slice* xs, int xCount, const Slice* ys, int yCount,
                            const Affine2D& inv, bool turned, const int* col, DrawLook look) {
  // Without rotation a pixel column reads one texel column and a pixel row one texel row;
  // a quarter turn swaps them. Either way each pixel's texel is the sum of a per-column and
  // a per-row offset, worked out once per draw (into buffers kept between draws, so that a
  // frame allocates nothing). The sample points are computed exactly as the general path
  // computes them, so that both paths pick the same texels.
  static thread_local std::vector<int> columnOffsets, rowOffsets, sliceInside, starts, places;
  static thread_local std::vector<float> points;
  static thread_local std::vector<std::uint32_t> shaded;
  const int tw = texture ? texture->width() : 1;
  // std::clamp, written as selects (it answers lo for v below lo even when lo > hi).
  auto clamp = [](int v, int lo, int hi) {
    const int below = hi < v ? hi : v;
    return v < lo ? lo : below;
  };
  // For each pixel of the slices from `first` to `last`, its texel times `scale`, with `point`
  // giving a pixel's sample point along the slice. The pixels whose points fall inside a slice
  // form one run (the point moves monotonically); the runs of the slices must follow one another.
  auto line = [&](const Slice* slices, int count, int scale, auto point, std::vector<int>& offsets, int& first,
                  int& last) {
    size_t room = 0;
    for (const Slice* s = slices; s < slices + count; ++s) room += static_cast<size_t>(s->to - s->from);
    if (offsets.size() < room) offsets.resize(room);
    if (sliceInside.size() < room) sliceInside.resize(room);
    first = last = 0;
    // Each slice is worked out where its run goes, just after the runs before it.
    int* end = offsets.data();
    for (const Slice* s = slices; s < slices + count; ++s) {
      const int n = s->to - s->from;
      int* texel = end;
      int* in = sliceInside.data();
      const float invSize = 1.0f / s->dstSize;
      // A loop of its own with no branch, so that the compiler does several pixels at once: a
      // frame of small sprites spends much of its time here. The slice is read into locals
      // first, since the stores through `texel` could otherwise alias it and keep the loop scalar.
      const int start = s->from, firstTexel = s->firstTexel, lastTexel = s->lastTexel;
      const float dst = s->dst, src = s->src, srcSize = s->srcSize;
      for (int k = 0; k < n; ++k) {
        const float f = (point(start + k) - dst) * invSize;
        texel[k] = clamp(static_cast<int>(src + f * srcSize), firstTexel, lastTexel) * scale;
        in[k] = static_cast<int>(f >= 0) & static_cast<int>(f < 1);
      }
      int from = 0, to = n;
      while (from < to && !in[from]) ++from;
      while (to > from && !in[to - 1]) --to;
      if (from == to) continue;
      if (end != offsets.data() && s->from + from != last) return false;
      if (end == offsets.data()) first = s->from + from;
      if (from > 0) std::copy(texel + from, texel + to, texel);
      end += to - from;
      last = s->from + to;
    }
    return true;
  };
  int firstX, lastX, firstY, lastY;
  if (!turned) {
    const float a = inv.a, tx = inv.tx, d = inv.d, ty = inv.ty;
    if (!line(
            xs, xCount, 1, [a, tx](int px) { return a * (px + 0.5f) + tx; }, columnOffsets, firstX, lastX) ||
        !line(
            ys, yCount, tw, [d, ty](int py) { return d * (py + 0.5f) + ty; }, rowOffsets, firstY, lastY))
      return false;
  } else {
    // As the general path steps along a row, adding the inverse's x step to the sample point.
    const int x0 = xs[0].from, y0 = ys[0].from;
    points.resize(static_cast<size_t>(xs[0].to - x0));
    float ly = inv.b * (x0 + 0.5f) + inv.d * (y0 + 0.5f) + inv.ty;
    for (float& p : points) p = ly, ly += inv.b;
    Slice columns = ys[0], rows = xs[0];
    columns.from = xs[0].from, columns.to = xs[0].to;
    rows.from = ys[0].from, rows.to = ys[0].to;
    line(
        &columns, 1, tw, [&](int px) { return points[static_cast<size_t>(px - x0)]; }, columnOffsets, firstX, lastX);
    line(
        &rows, 1, 1, [&](int py) { return inv.a * (x0 + 0.5f) + inv.c * (py + 0.5f) + inv.tx; }, rowOffsets, firstY,
        lastY);
  }
  if (firstX >= lastX || firstY >= lastY) return true;
  const int sx0 = xs[0].firstTexel, sx1 = xs[xCount - 1].lastTexel, sy0 = ys[0].firstTexel,
            sy1 = ys[yCount - 1].lastTexel;
  if (pendingRows_ > 0 && AnyPending(firstY, lastY)) {
    // Every look keeps the texel's alpha at full colour alpha.
    const bool opaque = col[3] == 255 && (texture ? RangeOpaque(*texture, sx0, sx1, sy0, sy1) : true);
    if (opaque || col[3] != 255 || turned)
      SettleClear(firstX, lastX, firstY, lastY, opaque);
    else
      SettleClearBesideOpaqueRuns(*texture, columnOffsets.data(), firstX, lastX, rowOffsets.data(), firstY, lastY);
  }
  const int n = lastX - firstX;
  pixelsTouched_ += static_cast<long long>(n) * (lastY - firstY);
  std::uint32_t* out = reinterpret_cast<std::uint32_t*>(target_.data()) + firstX;
  const size_t stride = static_cast<size_t>(target_.width());
  const bool plain = DrawnAsItIs(look, col);
  auto shadeOne = [look, col](std::uint32_t t) {
    int r, g, b, a;
    Shade(look, Unpack(t), col, r, g, b, a);
    return Pack(r, g, b, a);
  };

  if (!texture || (sx0 == sx1 && sy0 == sy1)) {
    // One texel (or none): every pixel gets the same colour.
    const std::uint32_t p = shadeOne(
        texture ? reinterpret_cast<const std::uint32_t*>(texture->data())[static_cast<size_t>(sy0) * tw + sx0] : ~0u);
    const std::uint32_t a = p >> 24;
    if (a == 0) return true;
    for (int py = firstY; py < lastY; ++py) {
      std::uint32_t* row = out + static_cast<size_t>(py) * stride;
      if (a == 255)
        std::fill_n(row, n, p);
      else
        pixels::BlendConstantSpanWide(row, n, p);
    }
    return true;
  }

  const std::uint32_t* texels = reinterpret_cast<const std::uint32_t*>(texture->data());
  const int* columns = columnOffsets.data();
  // Unit steps through the texture (a texture drawn at its own size): a row's texels lie side
  // by side and are read in place.
  const bool unitSteps = columns[n - 1] - columns[0] == n - 1;
  const bool tinted = !plain && Multiplies(look);
  // Unturned, the column offsets are texel columns of one texel row, and go one way.
  const int rowWidth = turned ? 0 : tw;
  if ((plain || tinted) && !unitSteps) {
    // A scaled texture drawn as it is, tinted or fading: each row's texels are read through the
    // column offsets as they are blended (the products formed on the way), with no copy of them
    // in between. Every row reads the same columns: how eight pixels at a time find their
    // texels is worked out once.
    starts.resize(static_cast<size_t>(n / 8));
    places.resize(static_cast<size_t>(n));
    pixels::PlanIndexedRow(columns, n, rowWidth, starts.data(), places.data());
    for (int py = firstY; py < lastY; ++py) {
      std::uint32_t* row = out + static_cast<size_t>(py) * stride;
      const std::uint32_t* base = texels + rowOffsets[py - firstY];
      if (plain)
        pixels::BlendPlannedSpanWide(row, base, columns, starts.data(), places.data(), n);
      else
        pixels::BlendTintedPlannedSpanWide(row, base, columns, starts.data(), places.data(), n, col);
    }
    return true;
  }
  if (tinted) {
    // Tinted or fading at its size: the products are formed as the texels are blended in place.
    for (int py = firstY; py < lastY; ++py)
      pixels::BlendTintedSpanWide(out + static_cast<size_t>(py) * stride, texels + rowOffsets[py - firstY] + columns[0],
                                  nullptr, n, col);
    return true;
  }
  if (shaded.size() < static_cast<size_t>(n)) shaded.resize(static_cast<size_t>(n));
  // A texture drawn larger than its size repeats texel rows: each row is read and shaded once.
  const std::uint32_t* span = nullptr;
  int spanOffset = -1;
  for (int py = firstY; py < lastY; ++py) {
    const int offset = rowOffsets[py - firstY];
    if (offset != spanOffset) {
      spanOffset = offset;
      const std::uint32_t* base = texels + offset;
      // Drawn as it is at its size, the row is read in place; another look shades it once.
      span = plain ? base + columns[0] : shaded.data();
      if (!plain)
        for (int i = 0; i < n; ++i) shaded[i] = shadeOne(base[columns[i]]);
    }
    pixels::BlendSpanWide(out + static_cast<size_t>(py) * stride, span, n);
  }
  return true;
}

bool Painter::PixelBox(Rect dst, const DrawState& state, int& x0, int& x1, int& y0, int& y1) const {
  const Affine2D& m = state.transform;
  Vector2 c0 = m.Apply({dst.x, dst.y}), c1 = m.Apply({dst.xMax(), dst.y}), c2 = m.Apply({dst.x, dst.yMax()}),
          c3 = m.Apply({dst.xMax(), dst.yMax()});
  float minX = std::min({c0.x, c1.x, c2.x, c3.x}), maxX = std::max({c0.x, c1.x, c2.x, c3.x});
  float minY = std::min({c0.y, c1.y, c2.y, c3.y}), maxY = std::max({c0.y, c1.y, c2.y, c3.y});
  // A transform gone wild (NaN, or far off screen) draws nothing rather than overflowing the casts.
  if (!(std::isfinite(minX) && std::isfinite(maxX) && std::isfinite(minY) && std::isfinite(maxY))) return false;
  constexpr float kFar = 1e7f;
  minX = std::clamp(minX, -kFar, kFar), maxX = std::clamp(maxX, -kFar, kFar);
  minY = std::clamp(minY, -kFar, kFar), maxY = std::clamp(maxY, -kFar, kFar);
  x0 = std::max(bounds_.x, static_cast<int>(std::floor(minX))),
  x1 = std::min(bounds_.x + bounds_.width, static_cast<int>(std::ceil(maxX)));
  y0 = std::max(bounds_.y, static_cast<int>(std::floor(minY))),
  y1 = std::min(bounds_.y + bounds_.height, static_cast<int>(std::ceil(maxY)));
  if (state.clipped) {
    x0 = std::max(x0, state.clip.x), x1 = std::min(x1, state.clip.x + state.clip.width);
    y0 = std::max(y0, state.clip.y), y1 = std::min(y1, state.clip.y + state.clip.height);
  }
  return x0 < x1 && y0 < y1;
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
  int x0, x1, y0, y1;
  if (!PixelBox(dst, state, x0, x1, y0, y1)) return;
  const Affine2D& m = state.transform;
  Affine2D inv = m.Inverse();
  if (inv.a == 0 && inv.b == 0 && inv.c == 0 && inv.d == 0) return;

  int col[4];
  ColourBytes(state.color, col);
  // Rotations come from angles, so a quarter turn carries a cosine of about 1e-8 rather than 0:
  // terms that small move no sample point by a thousandth of a pixel across the frame, and such
  // draws take the exact path.
  constexpr float kNegligible = 1e-6f;
  const float straight = std::abs(m.a) + std::abs(m.d), skew = std::abs(m.b) + std::abs(m.c);
  const bool turned = straight <= kNegligible * skew;
  if (!mask && (skew <= kNegligible * straight || turned)) {
    const TexelRange range(texture, src);
    const Slice xs{dst.x, dst.width, src.x, src.width, range.sx0, range.sx1, x0, x1};
    const Slice ys{dst.y, dst.height, src.y, src.height, range.sy0, range.sy1, y0, y1};
    DrawSeparable(texture, &xs, 1, &ys, 1, inv, turned, col, state.look);
    return;
  }

  SettleClear(x0, x1, y0, y1, false);  // a turned or masked draw may leave pixels of its box unwritten
  const float invW = 1.0f / dst.width, invH = 1.0f / dst.height;
  const TexelRange range(texture, src);
  const int tw = range.tw, sx0 = range.sx0, sx1 = range.sx1, sy0 = range.sy0, sy1 = range.sy1;
  const Color32* texels = texture ? texture->data() : nullptr;
  std::uint32_t* out = reinterpret_cast<std::uint32_t*>(target_.data());
  const int stride = target_.width();
  // Drawn as it is, a texel is blended unshaded: the look and the colour would give it back.
  const DrawLook look = state.look;
  const bool plain = DrawnAsItIs(look, col);
  long long touched = 0;
  for (int py = y0; py < y1; ++py) {
    float lx = inv.a * (x0 + 0.5f) + inv.c * (py + 0.5f) + inv.tx;
    float ly = inv.b * (x0 + 0.5f) + inv.d * (py + 0.5f) + inv.ty;
    std::uint32_t* row = out + static_cast<size_t>(py) * stride;
    for (int px = x0; px < x1; ++px, lx += inv.a, ly += inv.b) {
      float fu = (lx - dst.x) * invW, fv = (ly - dst.y) * invH;
      if (fu < 0 || fu >= 1 || fv < 0 || fv >= 1) continue;
      if (mask && !(*mask)(fu, fv)) continue;
      std::uint32_t p = ~0u;  // solid white
      if (texels) {
        int tx = std::clamp(static_cast<int>(src.x + fu * src.width), sx0, sx1);
        int ty = std::clamp(static_cast<int>(src.y + fv * src.height), sy0, sy1);
        std::memcpy(&p, &texels[static_cast<size_t>(ty) * tw + tx], sizeof p);
      }
      if (!plain) {
        int r, g, b, a;
        Shade(look, Unpack(p), col, r, g, b, a);
        p = Pack(r, g, b, a);
      }
      row[px] = pixels::BlendOver(row[px], p);
      ++touched;
    }
  }
  pixelsTouched_ += touched;
}

bool Painter::DrawSlicesAsOne(const Texture2D* texture, const float* dx, const float* dy, const float* ux,
                              const float* uy, const DrawState& state) {
  // With no rotation or skew a slice's pixel columns are the same in every row of slices, and
  // its rows in every column: the nine draws are one separable draw whose column and row
  // offsets change slice at a boundary, when every pixel lies in exactly one slice.
  if (!state.transform.axisAligned()) return false;
  if (state.color.a <= 0 || texture->width() == 0 || texture->height() == 0) return true;
  const Affine2D inv = state.transform.Inverse();
  if (inv.a == 0 && inv.b == 0 && inv.c == 0 && inv.d == 0) return true;
  Slice xs[3], ys[3];
  bool column[3] = {}, row[3] = {};
  for (int j = 0; j < 3; ++j)
    for (int i = 0; i < 3; ++i) {
      // Each slice as DrawSprite hands it to DrawTexture, which leaves out one with no pixels.
      const Rect d = Rect::MinMaxRect(dx[i], dy[j], dx[i + 1], dy[j + 1]);
      const Rect s = Rect::MinMaxRect(ux[i], uy[j], ux[i + 1], uy[j + 1]);
      int x0, x1, y0, y1;
      if (d.width <= 0 || d.height <= 0 || s.width <= 0 || s.height <= 0 || !PixelBox(d, state, x0, x1, y0, y1))
        continue;
      const TexelRange range(texture, s);
      const Slice x{d.x, d.width, s.x, s.width, range.sx0, range.sx1, x0, x1};
      const Slice y{d.y, d.height, s.y, s.height, range.sy0, range.sy1, y0, y1};
      if ((column[i] && std::memcmp(&xs[i], &x, sizeof x) != 0) || (row[j] && std::memcmp(&ys[j], &y, sizeof y) != 0))
        return false;
      xs[i] = x, ys[j] = y;
      column[i] = row[j] = true;
    }
  int xCount = 0, yCount = 0;
  for (int k = 0; k < 3; ++k) {
    if (column[k]) xs[xCount++] = xs[k];
    if (row[k]) ys[yCount++] = ys[k];
  }
  if (xCount == 0) return true;
  int col[4];
  ColourBytes(state.color, col);
  return DrawSeparable(texture, xs, xCount, ys, yCount, inv, false, col, state.look);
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
      if (DrawSlicesAsOne(tex, dx, dy, ux, uy, state)) return;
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
