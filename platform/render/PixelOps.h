#pragma once
// The software renderer's per-pixel arithmetic on packed RGBA words (red in the
// low byte, alpha in the top byte, as Color32 lies in memory on a little-endian
// machine). Each function gives exactly what the plain per-channel formula in
// its comment gives, so that a faster path never changes a pixel.

#include <cstddef>
#include <cstdint>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace engine::pixels {

/// floor(v / 255) for 0 <= v < 65535, in each 16-bit half of `v` at once.
constexpr std::uint32_t Div255Pair(std::uint32_t v) {
  return ((v + 0x00010001u + ((v >> 8) & 0x00FF00FFu)) >> 8) & 0x00FF00FFu;
}

/// Straight-alpha `src` over `dst`: for each colour channel
/// (s * a + d * (255 - a) + 127) / 255, with a the alpha of `src`. An opaque `dst` stays
/// opaque; over a translucent `dst` (render textures start clear) the alphas combine and
/// the colours are weighted by them. Alpha 0 keeps `dst`, alpha 255 replaces it.
inline std::uint32_t BlendOver(std::uint32_t dst, std::uint32_t src) {
  const std::uint32_t a = src >> 24;
  if (a == 0) return dst;
  if (a == 255) return src;
  const std::uint32_t ia = 255 - a;
  if ((dst >> 24) == 255) {
    // Red and blue share one multiply, green another: no lane exceeds 16 bits.
    const std::uint32_t rb = (src & 0x00FF00FFu) * a + (dst & 0x00FF00FFu) * ia + 0x007F007Fu;
    const std::uint32_t g = ((src >> 8) & 0xFFu) * a + ((dst >> 8) & 0xFFu) * ia + 0x7Fu;
    return 0xFF000000u | Div255Pair(rb) | (Div255Pair(g) << 8);
  }
  const std::uint32_t da = ((dst >> 24) * ia + 127) / 255;
  const std::uint32_t outA = a + da;
  if (outA == 0) return dst;
  auto channel = [&](int shift) {
    return (((src >> shift) & 0xFFu) * a + ((dst >> shift) & 0xFFu) * da + outA / 2) / outA;
  };
  return channel(0) | (channel(8) << 8) | (channel(16) << 16) | (outA << 24);
}

#if defined(__SSE2__)
namespace detail {
// floor(v / 255) in each 16-bit lane, for v < 65535.
inline __m128i Div255(__m128i v) {
  return _mm_srli_epi16(_mm_add_epi16(_mm_add_epi16(v, _mm_set1_epi16(1)), _mm_srli_epi16(v, 8)), 8);
}
// Whether all four pixels of `d` are opaque.
inline bool AllOpaque(__m128i d) {
  const __m128i opaque = _mm_set1_epi32(-0x1000000);
  return _mm_movemask_epi8(_mm_cmpeq_epi8(_mm_and_si128(d, opaque), opaque)) == 0xFFFF;
}
}  // namespace detail
#endif

/// BlendOver(out[i], in[i]) for each of `n` pixels. Art is mostly runs of opaque or clear
/// texels: four at a time are copied or skipped whole, and the rest blended together.
inline void BlendSpan(std::uint32_t* out, const std::uint32_t* in, int n) {
  int i = 0;
  for (; i + 4 <= n; i += 4) {
    const std::uint32_t p0 = in[i], p1 = in[i + 1], p2 = in[i + 2], p3 = in[i + 3];
    if ((p0 & p1 & p2 & p3) >= 0xFF000000u) {
      std::memcpy(out + i, in + i, 4 * sizeof(std::uint32_t));
      continue;
    }
    if ((p0 | p1 | p2 | p3) < 0x01000000u) continue;
#if defined(__SSE2__)
    // Over opaque pixels the channel formula also holds at alpha 0 and 255, so the four go
    // together in 16-bit lanes: (s * a + d * (255 - a) + 127) / 255.
    const __m128i d = _mm_loadu_si128(reinterpret_cast<const __m128i*>(out + i));
    if (detail::AllOpaque(d)) {
      const __m128i s = _mm_loadu_si128(reinterpret_cast<const __m128i*>(in + i));
      const __m128i zero = _mm_setzero_si128(), full = _mm_set1_epi16(255), half = _mm_set1_epi16(127);
      auto blend = [&](__m128i sv, __m128i dv) {
        const __m128i a = _mm_shufflehi_epi16(_mm_shufflelo_epi16(sv, 0xFF), 0xFF);
        const __m128i v =
            _mm_add_epi16(_mm_add_epi16(_mm_mullo_epi16(sv, a), half), _mm_mullo_epi16(dv, _mm_sub_epi16(full, a)));
        return detail::Div255(v);
      };
      const __m128i lo = blend(_mm_unpacklo_epi8(s, zero), _mm_unpacklo_epi8(d, zero));
      const __m128i hi = blend(_mm_unpackhi_epi8(s, zero), _mm_unpackhi_epi8(d, zero));
      _mm_storeu_si128(reinterpret_cast<__m128i*>(out + i),
                       _mm_or_si128(_mm_packus_epi16(lo, hi), _mm_set1_epi32(-0x1000000)));
      continue;
    }
#endif
    for (int k = i; k < i + 4; ++k) out[k] = BlendOver(out[k], in[k]);
  }
  for (; i < n; ++i) out[i] = BlendOver(out[i], in[i]);
}

/// BlendOver(out[i], texels[offsets[i]]) for each of `n` pixels: a row of a scaled texture,
/// each pixel's texel found through its column's offset and blended straight into the row.
inline void BlendIndexedSpan(std::uint32_t* out, const std::uint32_t* texels, const int* offsets, int n) {
  for (int i = 0; i < n; ++i) out[i] = BlendOver(out[i], texels[offsets[i]]);
}

/// BlendSpan through the widest vector unit the processor has (eight pixels at a time with
/// AVX2); the same pixels.
void BlendSpanWide(std::uint32_t* out, const std::uint32_t* in, int n);
/// BlendIndexedSpan the same way; the same pixels. With `width` (at least 8), the offsets of a
/// scaled or mirrored row of `width` texels: they lie in [0, width) and go one way, so that
/// eight pixels whose texels lie within eight of each other read them with one load and one
/// shuffle rather than eight loads.
void BlendIndexedSpanWide(std::uint32_t* out, const std::uint32_t* texels, const int* offsets, int n, int width);
inline void BlendIndexedSpanWide(std::uint32_t* out, const std::uint32_t* texels, const int* offsets, int n) {
  BlendIndexedSpanWide(out, texels, offsets, n, 0);
}
/// How each eight pixels of a scaled row, read through `offsets` as BlendIndexedSpanWide reads
/// them with `width`, find their texels: starts[g] is the first of eight side by side that hold
/// those of pixels 8g to 8g + 7, and places[i] pixel i's place among them; starts[g] is -1 where
/// they lie further apart. Every row of a draw reads the same columns, so that the plan is made
/// once for a draw rather than for each row.
void PlanIndexedRow(const int* offsets, int n, int width, int* starts, int* places);
/// BlendIndexedSpan through such a plan, with the widest vector unit the processor has; the
/// same pixels.
void BlendPlannedSpanWide(std::uint32_t* out, const std::uint32_t* texels, const int* offsets, const int* starts,
                          const int* places, int n);
/// Whether BlendSpanWide takes a wider path than BlendSpan on this processor.
bool HasWideBlend();

/// `n` copies of `word` from `out` on (a clear, an opaque solid row), through the widest
/// stores the processor has.
void FillSpan(std::uint32_t* out, std::size_t n, std::uint32_t word);

/// BlendOver(out[i], src) for each of `n` pixels: one colour over a row (a solid quad, a fade).
inline void BlendConstantSpan(std::uint32_t* out, int n, std::uint32_t src) {
  const std::uint32_t a = src >> 24;
  int i = 0;
#if defined(__SSE2__)
  if (a != 0 && a != 255) {
    // Over opaque pixels, four at a time: (s * a + 127 + d * (255 - a)) / 255 in 16-bit lanes,
    // with floor(v / 255) as (v + 1 + (v >> 8)) >> 8; a group with a translucent pixel goes
    // the general way.
    const auto lane = [&](int shift) { return static_cast<short>(((src >> shift) & 255) * a + 127); };
    const __m128i pre = _mm_setr_epi16(lane(0), lane(8), lane(16), 0, lane(0), lane(8), lane(16), 0);
    const __m128i ia = _mm_set1_epi16(static_cast<short>(255 - a));
    const __m128i zero = _mm_setzero_si128(), opaque = _mm_set1_epi32(-0x1000000);
    auto blend = [&](__m128i d) { return detail::Div255(_mm_add_epi16(_mm_mullo_epi16(d, ia), pre)); };
    for (; i + 4 <= n; i += 4) {
      const __m128i d = _mm_loadu_si128(reinterpret_cast<const __m128i*>(out + i));
      if (!detail::AllOpaque(d)) {
        for (int k = i; k < i + 4; ++k) out[k] = BlendOver(out[k], src);
        continue;
      }
      const __m128i mixed = _mm_packus_epi16(blend(_mm_unpacklo_epi8(d, zero)), blend(_mm_unpackhi_epi8(d, zero)));
      _mm_storeu_si128(reinterpret_cast<__m128i*>(out + i), _mm_or_si128(mixed, opaque));
    }
  }
#endif
  for (; i < n; ++i) out[i] = BlendOver(out[i], src);
}

/// BlendConstantSpan through the widest vector unit the processor has; the same pixels.
void BlendConstantSpanWide(std::uint32_t* out, int n, std::uint32_t src);

/// Texels times a colour, channel by channel: t * c / 255 (truncated), with `col` the colour's
/// red, green, blue and alpha (0..255). `out` may be `in`.
inline void MultiplySpan(std::uint32_t* out, const std::uint32_t* in, int n, const int* col) {
  int i = 0;
#if defined(__SSE2__)
  // Four texels at a time in 16-bit lanes; floor(v / 255) is (v + 1 + (v >> 8)) >> 8 there.
  const __m128i c = _mm_setr_epi16(static_cast<short>(col[0]), static_cast<short>(col[1]), static_cast<short>(col[2]),
                                   static_cast<short>(col[3]), static_cast<short>(col[0]), static_cast<short>(col[1]),
                                   static_cast<short>(col[2]), static_cast<short>(col[3]));
  const __m128i zero = _mm_setzero_si128();
  auto scale = [&](__m128i v) { return detail::Div255(_mm_mullo_epi16(v, c)); };
  for (; i + 4 <= n; i += 4) {
    const __m128i p = _mm_loadu_si128(reinterpret_cast<const __m128i*>(in + i));
    const __m128i lo = scale(_mm_unpacklo_epi8(p, zero)), hi = scale(_mm_unpackhi_epi8(p, zero));
    _mm_storeu_si128(reinterpret_cast<__m128i*>(out + i), _mm_packus_epi16(lo, hi));
  }
#endif
  for (; i < n; ++i) {
    const std::uint32_t t = in[i];
    out[i] = (t & 255) * col[0] / 255 | ((t >> 8) & 255) * col[1] / 255 << 8 | ((t >> 16) & 255) * col[2] / 255 << 16 |
             (t >> 24) * col[3] / 255 << 24;
  }
}

/// BlendOver(out[i], the texel times the colour) for each of `n` pixels, the product as
/// MultiplySpan forms it: a tinted or fading texture, drawn at its size (`offsets` null: the
/// texels side by side) or scaled (pixel i's texel at texels[offsets[i]]), blended straight
/// into the row through the widest vector unit the processor has. `width` as for
/// BlendIndexedSpanWide.
void BlendTintedSpanWide(std::uint32_t* out, const std::uint32_t* texels, const int* offsets, int n, const int* col,
                         int width = 0);
/// BlendTintedSpanWide of a scaled row through a plan that PlanIndexedRow made for its offsets;
/// the same pixels.
void BlendTintedPlannedSpanWide(std::uint32_t* out, const std::uint32_t* texels, const int* offsets,
                                const int* starts, const int* places, int n, const int* col);

}  // namespace engine::pixels
