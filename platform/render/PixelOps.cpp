#include "platform/render/PixelOps.h"

#if defined(__x86_64__) && defined(__GNUC__)
#include <immintrin.h>
#define CUSHION_HAS_AVX2_PATH 1
#endif

namespace engine::pixels {
namespace {

using SpanBlender = void (*)(std::uint32_t*, const std::uint32_t*, int);

#if defined(CUSHION_HAS_AVX2_PATH)
// (s * a + d * (255 - a) + 127) / 255 for the two pixels of each 128-bit lane, in 16-bit lanes.
__attribute__((target("avx2"))) inline __m256i BlendOverOpaque16(__m256i s, __m256i d) {
  const __m256i a = _mm256_shufflehi_epi16(_mm256_shufflelo_epi16(s, 0xFF), 0xFF);
  const __m256i v = _mm256_add_epi16(_mm256_add_epi16(_mm256_mullo_epi16(s, a), _mm256_set1_epi16(127)),
                                     _mm256_mullo_epi16(d, _mm256_sub_epi16(_mm256_set1_epi16(255), a)));
  return _mm256_srli_epi16(_mm256_add_epi16(_mm256_add_epi16(v, _mm256_set1_epi16(1)), _mm256_srli_epi16(v, 8)), 8);
}

// BlendSpan eight at a time. Grouping changes no pixel: over an opaque target the formula
// gives the texel at alpha 255 and the target at alpha 0, as the copy and the skip do.
__attribute__((target("avx2"))) void BlendSpanAvx2(std::uint32_t* out, const std::uint32_t* in, int n) {
  const __m256i alpha = _mm256_set1_epi32(-0x1000000);
  const __m256i zero = _mm256_setzero_si256();
  int i = 0;
  for (; i + 8 <= n; i += 8) {
    const __m256i s = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(in + i));
    if (_mm256_movemask_epi8(_mm256_cmpeq_epi32(_mm256_and_si256(s, alpha), alpha)) == -1) {
      _mm256_storeu_si256(reinterpret_cast<__m256i*>(out + i), s);
      continue;
    }
    if (_mm256_testz_si256(s, alpha)) continue;
    const __m256i d = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(out + i));
    if (_mm256_movemask_epi8(_mm256_cmpeq_epi32(_mm256_and_si256(d, alpha), alpha)) != -1) {
      for (int k = i; k < i + 8; ++k) out[k] = BlendOver(out[k], in[k]);
      continue;
    }
    // Unpacking and packing both work within each 128-bit lane, so the pixels keep their order.
    const __m256i lo = BlendOverOpaque16(_mm256_unpacklo_epi8(s, zero), _mm256_unpacklo_epi8(d, zero));
    const __m256i hi = BlendOverOpaque16(_mm256_unpackhi_epi8(s, zero), _mm256_unpackhi_epi8(d, zero));
    _mm256_storeu_si256(reinterpret_cast<__m256i*>(out + i), _mm256_or_si256(_mm256_packus_epi16(lo, hi), alpha));
  }
  BlendSpan(out + i, in + i, n - i);
}
#endif

SpanBlender PickSpanBlender() {
#if defined(CUSHION_HAS_AVX2_PATH)
  __builtin_cpu_init();
  if (__builtin_cpu_supports("avx2")) return &BlendSpanAvx2;
#endif
  return &BlendSpan;
}

}  // namespace

void BlendSpanWide(std::uint32_t* out, const std::uint32_t* in, int n) {
  static const SpanBlender blend = PickSpanBlender();
  blend(out, in, n);
}

bool HasWideBlend() { return PickSpanBlender() != &BlendSpan; }

}  // namespace engine::pixels
