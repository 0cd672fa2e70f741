#include "puzzle/board/StateSet.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <unordered_set>

namespace {

// Keys laid out the way the solver makes them: a few mixed-radix digits apart, so that they
// crowd the same buckets unless the hash spreads them; and the largest storable keys.
template <class K>
void ExpectBehavesAsASet() {
  StateSet<K> set(4);  // starts tiny, so that it grows many times
  std::unordered_set<K> model;
  const K top = static_cast<K>(~K{0} - 1);  // the largest key a slot can hold as key + 1
  for (uint64_t i = 0; i < 60000; ++i) {
    const K key = static_cast<K>((i % 5) + 5 * ((i / 5) % 5) * 7 + 175 * (i / 25) * 3);
    EXPECT_EQ(set.Insert(key), model.insert(key).second) << key;
    if (i % 3 == 0) {
      const K high = static_cast<K>(top - i);
      EXPECT_EQ(set.Insert(high), model.insert(high).second) << high;
    }
  }
  EXPECT_EQ(set.Size(), model.size());
  for (const K key : model) ASSERT_TRUE(set.Contains(key)) << key;
  for (const K key : model) ASSERT_FALSE(set.Insert(key)) << key;
  // Every low key above has a remainder below 5 when divided by 35, so 6 was never inserted.
  EXPECT_FALSE(set.Contains(static_cast<K>(6)));
  EXPECT_TRUE(set.Insert(static_cast<K>(6)));
  EXPECT_TRUE(set.Contains(static_cast<K>(6)));
  EXPECT_TRUE(set.Contains(static_cast<K>(0)));  // key 0 was inserted at i = 0
}

}  // namespace

TEST(StateSet, NarrowKeysBehaveAsASetThroughGrowth) { ExpectBehavesAsASet<uint32_t>(); }
TEST(StateSet, WideKeysBehaveAsASetThroughGrowth) { ExpectBehavesAsASet<uint64_t>(); }

TEST(StateSet, KeysPlacedAfterReserveStayFoundAtTheirBucket) {
  // The search works out buckets for a batch, then inserts; growth inside the batch would move
  // keys away from the buckets it worked out.
  StateSet<uint32_t> set(16);
  for (uint32_t round = 0; round < 200; ++round) {
    uint32_t keys[40];
    size_t buckets[40];
    set.Reserve(40);
    for (uint32_t j = 0; j < 40; ++j) {
      keys[j] = round * 40 + j;
      buckets[j] = set.BucketOf(keys[j]);
    }
    for (uint32_t j = 0; j < 40; ++j) ASSERT_TRUE(set.InsertAt(buckets[j], keys[j])) << keys[j];
  }
  EXPECT_EQ(set.Size(), 8000u);
  for (uint32_t k = 0; k < 8000; ++k) ASSERT_TRUE(set.Contains(k)) << k;
}
