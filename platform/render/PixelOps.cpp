#include "platform/render/PixelOps.h"

#include <algorithm>

#if defined(__x86_64__) && defined(__GNUC__)
#include <immintrin.h>
#define CUSHION_HAS_AVX2_PATH 1
#endif

namespace engine::pixels {
namespace {

#if defined(CUSHION_HAS_AVX2_PATH)
// (s * a + d * (255 - a) + 127) / 255 for the two pixels of each 128-bit lane, in 16-bit lanes.
__attribute__((target("avx2"))) inline __m256i BlendOverOpaque16(__m256i s, __m256i d) {
  const __m256i a = _mm256_shufflehi_epi16(_mm256_shufflelo_epi16(s, 0xFF), 0xFF);
  const __m256i v = _mm256_add_epi16(_mm256_add_epi16(_mm256_mullo_epi16(s, a), _mm256_set1_epi16(127)),
                                     _mm256_mullo_epi16(d, _mm256_sub_epi16(_mm256_set1_epi16(255), a)));
  return _mm256_srli_epi16(_mm256_add_epi16(_mm256_add_epi16(v, _mm256_set1_epi16(1)), _mm256_srli_epi16(v, 8)), 8);
}

// BlendOver(out[k], s[k]) for eight pixels. Grouping changes no pixel: over an opaque target
// the formula gives the texel at alpha 255 and the target at alpha 0, as the copy and the
// skip do.
__attribute__((target("avx2"))) inline void BlendEight(std::uint32_t* out, __m256i s) {
  const __m256i alpha = _mm256_set1_epi32(-0x1000000);
  if (_mm256_movemask_epi8(_mm256_cmpeq_epi32(_mm256_and_si256(s, alpha), alpha)) == -1) {
    _mm256_storeu_si256(reinterpret_cast<__m256i*>(out), s);
    return;
  }
  if (_mm256_testz_si256(s, alpha)) return;
  const __m256i d = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(out));
  if (_mm256_movemask_epi8(_mm256_cmpeq_epi32(_mm256_and_si256(d, alpha), alpha)) != -1) {
    alignas(32) std::uint32_t in[8];
    _mm256_store_si256(reinterpret_cast<__m256i*>(in), s);
    for (int k = 0; k < 8; ++k) out[k] = BlendOver(out[k], in[k]);
    return;
  }
  // Unpacking and packing both work within each 128-bit lane, so the pixels keep their order.
  const __m256i zero = _mm256_setzero_si256();
  const __m256i lo = BlendOverOpaque16(_mm256_unpacklo_epi8(s, zero), _mm256_unpacklo_epi8(d, zero));
  const __m256i hi = BlendOverOpaque16(_mm256_unpackhi_epi8(s, zero), _mm256_unpackhi_epi8(d, zero));
  _mm256_storeu_si256(reinterpret_cast<__m256i*>(out), _mm256_or_si256(_mm256_packus_epi16(lo, hi), alpha));
}

// BlendSpan eight at a time.
__attribute__((target("avx2"))) void BlendSpanAvx2(std::uint32_t* out, const std::uint32_t* in, int n) {
  int i = 0;
  for (; i + 8 <= n; i += 8) BlendEight(out + i, _mm256_loadu_si256(reinterpret_cast<const __m256i*>(in + i)));
  BlendSpan(out + i, in + i, n - i);
}

// BlendIndexedSpan eight at a time. The eight texels are loaded one by one into a register
// rather than by the gather instruction, which is slower than that on some processors.
__attribute__((target("avx2"))) inline __m256i LoadEight(const std::uint32_t* texels, const int* o) {
  return _mm256_setr_epi32(static_cast<int>(texels[o[0]]), static_cast<int>(texels[o[1]]),
                           static_cast<int>(texels[o[2]]), static_cast<int>(texels[o[3]]),
                           static_cast<int>(texels[o[4]]), static_cast<int>(texels[o[5]]),
                           static_cast<int>(texels[o[6]]), static_cast<int>(texels[o[7]]));
}

// The texels of eight pixels of a row `width` texels wide (8 or more) whose offsets go one way:
// eight side by side and a shuffle, when they lie within eight of each other (a row drawn
// larger, or not much smaller, than its size), else one by one.
__attribute__((target("avx2"))) inline __m256i LoadEightOfRow(const std::uint32_t* texels, const int* o, int width) {
  const int lo = std::min(o[0], o[7]), hi = std::max(o[0], o[7]);
  const int from = std::min(lo, width - 8);
  if (hi - from >= 8) return LoadEight(texels, o);
  const __m256i places =
      _mm256_sub_epi32(_mm256_loadu_si256(reinterpret_cast<const __m256i*>(o)), _mm256_set1_epi32(from));
  return _mm256_permutevar8x32_epi32(_mm256_loadu_si256(reinterpret_cast<const __m256i*>(texels + from)), places);
}

__attribute__((target("avx2"))) void BlendIndexedSpanAvx2(std::uint32_t* out, const std::uint32_t* texels,
                                                          const int* offsets, int n, int width) {
  int i = 0;
  if (width >= 8)
    for (; i + 8 <= n; i += 8) BlendEight(out + i, LoadEightOfRow(texels, offsets + i, width));
  else
    for (; i + 8 <= n; i += 8) BlendEight(out + i, LoadEight(texels, offsets + i));
  BlendIndexedSpan(out + i, texels, offsets + i, n - i);
}

__attribute__((target("avx2"))) void BlendPlannedSpanAvx2(std::uint32_t* out, const std::uint32_t* texels,
                                                          const int* offsets, const int* starts, const int* places,
                                                          int n) {
  int i = 0;
  for (; i + 8 <= n; i += 8) {
    const int from = starts[i / 8];
    BlendEight(out + i, from >= 0 ? _mm256_permutevar8x32_epi32(
                                        _mm256_loadu_si256(reinterpret_cast<const __m256i*>(texels + from)),
                                        _mm256_loadu_si256(reinterpret_cast<const __m256i*>(places + i)))
                                  : LoadEight(texels, offsets + i));
  }
  BlendIndexedSpan(out + i, texels, offsets + i, n - i);
}

// Texels times a colour as MultiplySpan forms them, eight at a time; `c` holds the colour's
// four channels twice, in 16-bit lanes.
__attribute__((target("avx2"))) inline __m256i TintEight(__m256i t, __m256i c) {
  const __m256i zero = _mm256_setzero_si256(), one = _mm256_set1_epi16(1);
  auto scale = [&](__m256i v) __attribute__((target("avx2"))) {
    v = _mm256_mullo_epi16(v, c);
    return _mm256_srli_epi16(_mm256_add_epi16(_mm256_add_epi16(v, one), _mm256_srli_epi16(v, 8)), 8);
  };
  return _mm256_packus_epi16(scale(_mm256_unpacklo_epi8(t, zero)), scale(_mm256_unpackhi_epi8(t, zero)));
}

// The colour's four channels twice in each 128-bit lane, in 16-bit lanes, for TintEight.
__attribute__((target("avx2"))) inline __m256i TintLanes(const int* col) {
  const short r = static_cast<short>(col[0]), g = static_cast<short>(col[1]), b = static_cast<short>(col[2]),
              a = static_cast<short>(col[3]);
  return _mm256_setr_epi16(r, g, b, a, r, g, b, a, r, g, b, a, r, g, b, a);
}

// BlendTintedSpan with `load(i)` giving the texels of pixels i to i + 7 and `texel(i)` that of pixel i.
template <class Load, class Texel>
__attribute__((target("avx2"))) inline void BlendTintedEights(std::uint32_t* out, int n, const int* col, Load load,
                                                              Texel texel) {
  const __m256i c = TintLanes(col);
  int i = 0;
  for (; i + 8 <= n; i += 8) {
    const __m256i t = load(i);
    // Clear texels stay clear at any colour: text and the clear rims of art skip the products.
    if (_mm256_testz_si256(t, _mm256_set1_epi32(-0x1000000))) continue;
    BlendEight(out + i, TintEight(t, c));
  }
  for (; i < n; ++i) {
    std::uint32_t p = texel(i);
    MultiplySpan(&p, &p, 1, col);
    out[i] = BlendOver(out[i], p);
  }
}

__attribute__((target("avx2"))) void BlendTintedSpanAvx2Any(std::uint32_t* out, const std::uint32_t* texels,
                                                            const int* offsets, int n, const int* col, int width) {
  auto indexed = [&](int i) { return texels[offsets[i]]; };
  if (!offsets)
    BlendTintedEights(
        out, n, col,
        [&](int i) __attribute__((target("avx2"))) {
          return _mm256_loadu_si256(reinterpret_cast<const __m256i*>(texels + i));
        },
        [&](int i) { return texels[i]; });
  else if (width >= 8)
    BlendTintedEights(
        out, n, col, [&](int i) __attribute__((target("avx2"))) { return LoadEightOfRow(texels, offsets + i, width); },
        indexed);
  else
    BlendTintedEights(
        out, n, col, [&](int i) __attribute__((target("avx2"))) { return LoadEight(texels, offsets + i); }, indexed);
}

__attribute__((target("avx2"))) void BlendTintedPlannedSpanAvx2(std::uint32_t* out, const std::uint32_t* texels,
                                                                const int* offsets, const int* starts,
                                                                const int* places, int n, const int* col) {
  BlendTintedEights(
      out, n, col,
      [&](int i) __attribute__((target("avx2"))) {
        const int from = starts[i / 8];
        return from >= 0 ? _mm256_permutevar8x32_epi32(
                               _mm256_loadu_si256(reinterpret_cast<const __m256i*>(texels + from)),
                               _mm256_loadu_si256(reinterpret_cast<const __m256i*>(places + i)))
                         : LoadEight(texels, offsets + i);
      },
      [&](int i) { return texels[offsets[i]]; });
}

// BlendConstantSpan eight at a time over opaque pixels.
__attribute__((target("avx2"))) void BlendConstantSpanAvx2(std::uint32_t* out, int n, std::uint32_t src) {
  const std::uint32_t a = src >> 24;
  int i = 0;
  if (a != 0 && a != 255) {
    const auto lane = [&](int shift) { return static_cast<short>(((src >> shift) & 255) * a + 127); };
    const short r = lane(0), g = lane(8), b = lane(16);
    const __m256i pre = _mm256_setr_epi16(r, g, b, 0, r, g, b, 0, r, g, b, 0, r, g, b, 0);
    const __m256i ia = _mm256_set1_epi16(static_cast<short>(255 - a)), one = _mm256_set1_epi16(1);
    const __m256i zero = _mm256_setzero_si256(), alpha = _mm256_set1_epi32(-0x1000000);
    auto blend = [&](__m256i d) __attribute__((target("avx2"))) {
      const __m256i v = _mm256_add_epi16(_mm256_mullo_epi16(d, ia), pre);
      return _mm256_srli_epi16(_mm256_add_epi16(_mm256_add_epi16(v, one), _mm256_srli_epi16(v, 8)), 8);
    };
    for (; i + 8 <= n; i += 8) {
      const __m256i d = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(out + i));
      if (_mm256_movemask_epi8(_mm256_cmpeq_epi32(_mm256_and_si256(d, alpha), alpha)) != -1) {
        for (int k = i; k < i + 8; ++k) out[k] = BlendOver(out[k], src);
        continue;
      }
      const __m256i mixed =
          _mm256_packus_epi16(blend(_mm256_unpacklo_epi8(d, zero)), blend(_mm256_unpackhi_epi8(d, zero)));
      _mm256_storeu_si256(reinterpret_cast<__m256i*>(out + i), _mm256_or_si256(mixed, alpha));
    }
  }
  BlendConstantSpan(out + i, n - i, src);
}
#endif

// The same four at a time, through a small buffer of products.
void BlendTintedSpanPlain(std::uint32_t* out, const std::uint32_t* texels, const int* offsets, int n, const int* col,
                          int /*width*/) {
  constexpr int kChunk = 64;
  std::uint32_t products[kChunk];
  for (int at = 0; at < n; at += kChunk) {
    const int m = std::min(kChunk, n - at);
    for (int k = 0; k < m; ++k) products[k] = offsets ? texels[offsets[at + k]] : texels[at + k];
    MultiplySpan(products, products, m, col);
    BlendSpan(out + at, products, m);
  }
}

#if defined(CUSHION_HAS_AVX2_PATH)
// Full 32-byte stores on 32-byte boundaries, four to a step (two cache lines).
__attribute__((target("avx2"))) void FillSpanAvx2(std::uint32_t* out, std::size_t n, std::uint32_t word) {
  std::size_t i = 0;
  for (; i < n && (reinterpret_cast<std::uintptr_t>(out + i) & 31) != 0; ++i) out[i] = word;
  const __m256i v = _mm256_set1_epi32(static_cast<int>(word));
  for (; i + 32 <= n; i += 32) {
    _mm256_store_si256(reinterpret_cast<__m256i*>(out + i), v);
    _mm256_store_si256(reinterpret_cast<__m256i*>(out + i + 8), v);
    _mm256_store_si256(reinterpret_cast<__m256i*>(out + i + 16), v);
    _mm256_store_si256(reinterpret_cast<__m256i*>(out + i + 24), v);
  }
  for (; i + 8 <= n; i += 8) _mm256_store_si256(reinterpret_cast<__m256i*>(out + i), v);
  for (; i < n; ++i) out[i] = word;
}
#endif

void FillSpanPlain(std::uint32_t* out, std::size_t n, std::uint32_t word) { std::fill_n(out, n, word); }

void BlendIndexedSpanPlain(std::uint32_t* out, const std::uint32_t* texels, const int* offsets, int n, int /*width*/) {
  BlendIndexedSpan(out, texels, offsets, n);
}

void BlendTintedPlannedSpanPlain(std::uint32_t* out, const std::uint32_t* texels, const int* offsets,
                                 const int* /*starts*/, const int* /*places*/, int n, const int* col) {
  BlendTintedSpanPlain(out, texels, offsets, n, col, 0);
}

void BlendPlannedSpanPlain(std::uint32_t* out, const std::uint32_t* texels, const int* offsets, const int* /*starts*/,
                           const int* /*places*/, int n) {
  BlendIndexedSpan(out, texels, offsets, n);
}

#if !defined(CUSHION_HAS_AVX2_PATH)
// No wider path for this compiler or processor family: the plain functions stand in.
constexpr auto BlendSpanAvx2 = &BlendSpan;
constexpr auto BlendIndexedSpanAvx2 = &BlendIndexedSpanPlain;
constexpr auto BlendTintedSpanAvx2Any = &BlendTintedSpanPlain;
constexpr auto FillSpanAvx2 = &FillSpanPlain;
constexpr auto BlendPlannedSpanAvx2 = &BlendPlannedSpanPlain;
constexpr auto BlendConstantSpanAvx2 = &BlendConstantSpan;
constexpr auto BlendTintedPlannedSpanAvx2 = &BlendTintedPlannedSpanPlain;
#endif

bool HasAvx2() {
#if defined(CUSHION_HAS_AVX2_PATH)
  static const bool has = [] {
    __builtin_cpu_init();
    return __builtin_cpu_supports("avx2") != 0;
  }();
  return has;
#else
  return false;
#endif
}

}  // namespace

void BlendSpanWide(std::uint32_t* out, const std::uint32_t* in, int n) {
  static const auto blend = HasAvx2() ? BlendSpanAvx2 : BlendSpan;
  blend(out, in, n);
}

void BlendIndexedSpanWide(std::uint32_t* out, const std::uint32_t* texels, const int* offsets, int n, int width) {
  static const auto blend = HasAvx2() ? BlendIndexedSpanAvx2 : BlendIndexedSpanPlain;
  blend(out, texels, offsets, n, width);
}

void PlanIndexedRow(const int* offsets, int n, int width, int* starts, int* places) {
  for (int i = 0; i + 8 <= n; i += 8) {
    const int* o = offsets + i;
    const int lo = std::min(o[0], o[7]), hi = std::max(o[0], o[7]);
    const int from = std::min(lo, width - 8);
    starts[i / 8] = width >= 8 && hi - from < 8 ? from : -1;
    for (int k = 0; k < 8; ++k) places[i + k] = o[k] - from;
  }
}

void BlendPlannedSpanWide(std::uint32_t* out, const std::uint32_t* texels, const int* offsets, const int* starts,
                          const int* places, int n) {
  static const auto blend = HasAvx2() ? BlendPlannedSpanAvx2 : BlendPlannedSpanPlain;
  blend(out, texels, offsets, starts, places, n);
}

void BlendTintedSpanWide(std::uint32_t* out, const std::uint32_t* texels, const int* offsets, int n, const int* col,
                         int width) {
  static const auto blend = HasAvx2() ? BlendTintedSpanAvx2Any : BlendTintedSpanPlain;
  blend(out, texels, offsets, n, col, width);
}

void BlendTintedPlannedSpanWide(std::uint32_t* out, const std::uint32_t* texels, const int* offsets,
                                const int* starts, const int* places, int n, const int* col) {
  static const auto blend = HasAvx2() ? BlendTintedPlannedSpanAvx2 : BlendTintedPlannedSpanPlain;
  blend(out, texels, offsets, starts, places, n, col);
}

void BlendConstantSpanWide(std::uint32_t* out, int n, std::uint32_t src) {
  static const auto blend = HasAvx2() ? BlendConstantSpanAvx2 : BlendConstantSpan;
  blend(out, n, src);
}

void FillSpan(std::uint32_t* out, std::size_t n, std::uint32_t word) {
  static const auto fill = HasAvx2() ? FillSpanAvx2 : FillSpanPlain;
  fill(out, n, word);
}

bool HasWideBlend() { return HasAvx2(); }

}  // namespace engine::pixels
