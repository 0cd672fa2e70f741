#pragma once
// A set of board keys, open addressing over buckets of 16 bytes each (four narrow keys or two
// wide ones). A slot holds key + 1, so that zero marks it free; keys must stay below the
// largest value of K.
//
// Why buckets: nine in ten of the search's lookups find a board it has seen, and a slot-by-slot
// probe makes that outcome a branch the processor cannot foresee. A bucket is compared whole
// (with SSE2, one vector compare), and what is left to branch on, found or not, is mostly the
// same answer. Slots of a bucket fill from its start and nothing is ever removed, so a bucket
// with a free slot ends the search for a key. A search's set is small (a few thousand boards),
// and a bucket of one vector costs fewer instructions per lookup than a cache line's worth.
//
// Probing is split from inserting so that a caller can work out the buckets of a batch of keys,
// prefetch them all, and only then insert: the misses of one node's successors then overlap
// instead of following one another.

#include <algorithm>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <new>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

template <class K>
class StateSet {
 public:
  static constexpr size_t kBucketBytes = 16;
  static constexpr size_t kPerBucket = kBucketBytes / sizeof(K);

  explicit StateSet(size_t expected = 1024) { Reset(expected); }

  void Reset(size_t expected) {
    size_t buckets = 2;  // the bucket is the product's top bits: at least one of them
    while (buckets * kPerBucket * 3 < expected * 4) buckets <<= 1;
    Allocate(buckets);
    _size = 0;
  }

  /// Grows now if `more` inserts could pass the load limit, so that buckets worked out
  /// afterwards stay valid for that many inserts.
  void Reserve(size_t more) {
    while ((_size + more) * 4 > Capacity() * 3) Grow();
  }

  size_t BucketOf(K key) const { return Bucket(static_cast<K>(key + 1)); }
  void Prefetch(size_t bucket) const { __builtin_prefetch(BucketAt(bucket)); }

  /// Adds the key, starting at `bucket` (its BucketOf, taken after the last Reserve that covers
  /// this insert); false when it was already present.
  bool InsertAt(size_t bucket, K key) {
    const K stored = static_cast<K>(key + 1);
    for (size_t b = bucket;; b = (b + 1) & _bucketMask) {
      K* slots = BucketAt(b);
      if (Holds(slots, stored)) return false;
      const uint32_t free = Matches(slots, K{0});
      if (free != 0) {
        slots[std::countr_zero(free)] = stored;
        ++_size;
        return true;
      }
    }
  }

  bool Insert(K key) {
    Reserve(1);
    return InsertAt(BucketOf(key), key);
  }

  bool Contains(K key) const {
    const K stored = static_cast<K>(key + 1);
    for (size_t b = Bucket(stored);; b = (b + 1) & _bucketMask) {
      const K* slots = BucketAt(b);
      if (Holds(slots, stored)) return true;
      if (Matches(slots, K{0}) != 0) return false;
    }
  }

  size_t Size() const { return _size; }
  size_t Capacity() const { return (_bucketMask + 1) * kPerBucket; }

 private:
  struct AlignedDelete {
    void operator()(K* p) const { ::operator delete[](p, std::align_val_t(kBucketBytes)); }
  };

  /// True when some slot of the bucket holds `stored`: the common answer, so it is worked
  /// out on its own, without the mask of free slots.
  static bool Holds(const K* slots, K stored) { return Matches(slots, stored) != 0; }

  /// Bit j is set when slot j holds `value`.
  static uint32_t Matches(const K* slots, K value) {
    uint32_t mask = 0;
#if defined(__SSE2__)
    const __m128i key = Broadcast(value);
    for (size_t q = 0; q < kBucketBytes / 16; ++q) {
      const __m128i eq = _mm_cmpeq_epi32(_mm_load_si128(reinterpret_cast<const __m128i*>(slots) + q), key);
      if constexpr (sizeof(K) == 4) {
        mask |= static_cast<uint32_t>(_mm_movemask_ps(_mm_castsi128_ps(eq))) << (4 * q);
      } else {
        // SSE2 has no 64-bit compare: both 32-bit halves must match.
        const __m128i eq64 = _mm_and_si128(eq, _mm_shuffle_epi32(eq, _MM_SHUFFLE(2, 3, 0, 1)));
        mask |= static_cast<uint32_t>(_mm_movemask_pd(_mm_castsi128_pd(eq64))) << (2 * q);
      }
    }
#else
    for (size_t j = 0; j < kPerBucket; ++j) mask |= static_cast<uint32_t>(slots[j] == value) << j;
#endif
    return mask;
  }

#if defined(__SSE2__)
  static __m128i Broadcast(K value) {
    if constexpr (sizeof(K) == 4) {
      return _mm_set1_epi32(static_cast<int32_t>(value));
    } else {
      return _mm_set1_epi64x(static_cast<int64_t>(value));
    }
  }
#endif

  K* BucketAt(size_t b) const { return _slots.get() + b * kPerBucket; }

  size_t Bucket(K stored) const {
    // Neighbouring boards' keys differ in a digit or two. The top bits of a product with 2^64
    // over the golden ratio spread them over the table in one multiply, and every lookup's load
    // waits on this.
    return static_cast<size_t>((static_cast<uint64_t>(stored) * 0x9E3779B97F4A7C15ull) >> _shift);
  }

  void Allocate(size_t buckets) {
    const size_t count = buckets * kPerBucket;
    _slots.reset(static_cast<K*>(::operator new[](count * sizeof(K), std::align_val_t(kBucketBytes))));
    std::fill_n(_slots.get(), count, K{0});
    _bucketMask = buckets - 1;
    _shift = 64 - static_cast<uint32_t>(std::countr_zero(buckets));
  }

  void Grow() {
    std::unique_ptr<K[], AlignedDelete> old = std::move(_slots);
    const size_t oldCount = Capacity();
    Allocate((_bucketMask + 1) * 2);
    for (size_t i = 0; i < oldCount; ++i) {
      const K stored = old[i];
      if (stored == 0) continue;
      for (size_t b = Bucket(stored);; b = (b + 1) & _bucketMask) {
        K* slots = BucketAt(b);
        const uint32_t free = Matches(slots, K{0});
        if (free != 0) {
          slots[std::countr_zero(free)] = stored;
          break;
        }
      }
    }
  }

  std::unique_ptr<K[], AlignedDelete> _slots;
  size_t _bucketMask = 0;
  uint32_t _shift = 64;
  size_t _size = 0;
};
