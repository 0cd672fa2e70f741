/*
 * Drives the ring buffer, column-major grid and least-recently-used cache through small inputs
 * whose results can be worked out by hand. The first cache test runs short text scripts against a
 * new two-slot cache per case, then probes which keys survived. The other tests build their
 * containers inline and check contents, storage order and the error type raised for bad capacities
 * or indexes.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "foundation/collections/CircularBuffer.h"
#include "foundation/collections/DenseArray.h"
#include "foundation/collections/LRUCache.h"

using namespace Korvi;

namespace {

// One step of an LRU script: "+k" adds k (value = step number), "?k" gets k, "h" checks Has.
struct LruCase {
  const char* name;
  std::vector<std::string> steps;
  std::vector<std::string> held;  // keys held at the end
  std::vector<std::string> gone;  // keys evicted
};

}  // namespace

TEST(LRUCache, PromotionAndEvictionFollowOnlyGet) {
  // With two slots, "+a +b ?a +c" evicts b because the get made a the newer key. In "+a +b +a +c"
  // the second add replaces a's value but leaves it oldest, so a goes.
  const LruCase cases[] = {
      {"get promotes", {"+a", "+b", "?a", "+c"}, {"a", "c"}, {"b"}},
      {"replacing does not refresh", {"+a", "+b", "+a", "+c"}, {"b", "c"}, {"a"}},
      {"has does not refresh", {"+a", "+b", "ha", "+c"}, {"b", "c"}, {"a"}},
      {"missed get changes nothing", {"+a", "+b", "?z", "+c"}, {"b", "c"}, {"a", "z"}},
  };
  for (const auto& c : cases) {
    LRUCache<std::string, int> cache(2);
    int step = 0;
    for (const auto& s : c.steps) {
      ++step;
      const std::string key = s.substr(1);
      if (s[0] == '+')
        EXPECT_EQ(cache.Add(key, step), step);
      else if (s[0] == '?')
        cache.Get(key);
      else
        cache.Has(key);
    }
    // Probing with Has is sound here because it does not change the order of use, as the third
    // case shows.
    for (const auto& k : c.held) EXPECT_TRUE(cache.Has(k)) << c.name << " " << k;
    for (const auto& k : c.gone) EXPECT_FALSE(cache.Has(k)) << c.name << " " << k;
  }
}

TEST(LRUCache, ValuesMissesRemovalAndBadCapacities) {
  LRUCache<std::string, int> cache(2);
  cache.Add("a", 1);
  cache.Add("a", 5);
  EXPECT_EQ(cache.Get("a"), 5);
  EXPECT_EQ(cache.Get("missing"), 0);
  cache.Remove("a");
  cache.Remove("never");
  EXPECT_FALSE(cache.Has("a"));
  EXPECT_EQ(cache.Count(), 0);
  // The extra parentheses keep the comma between the template arguments from splitting the macro's
  // arguments.
  EXPECT_THROW((LRUCache<int, int>(-1)), ArgumentError);
  // Capacity zero is accepted by the constructor and fails only at the first Add.
  LRUCache<int, int> zero(0);
  EXPECT_THROW(zero.Add(1, 1), NullReferenceError);
}

TEST(CircularBuffer, KeepsTheLastEntriesAndListsStorageOrder) {
  CircularBuffer<int> ring(3);
  // Values 4 and 5 overwrite 1 and 2, so storage holds 4, 5, 3. Indexing and iteration start at
  // the oldest entry, while ToString follows storage.
  for (int i = 1; i <= 5; ++i) ring.Add(i);
  EXPECT_EQ(ring.Count(), 3);
  EXPECT_EQ(ring[0], 3);
  EXPECT_EQ(ring[1], 4);
  EXPECT_EQ(ring[2], 5);
  EXPECT_EQ(ring[3], 3);  // wraps modulo Count
  std::vector<int> walked(ring.begin(), ring.end());
  EXPECT_EQ(walked, (std::vector<int>{3, 4, 5}));
  EXPECT_EQ(ring.ToString(), "4, 5, 3");

  CircularBuffer<int> partial(3);
  partial.Add(1);
  partial.Add(2);
  EXPECT_EQ(partial.Count(), 2);
  EXPECT_EQ(partial[0], 1);
  EXPECT_EQ(partial.ToString(), "1, 2");
  partial.Clear();
  EXPECT_EQ(partial.Count(), 0);
  EXPECT_EQ(partial.ToString(), "");
}

TEST(CircularBuffer, EmptyRingAndBadCapacityRaiseInsteadOfDividingByZero) {
  CircularBuffer<int> ring(3);
  EXPECT_THROW(ring[0], OutOfRangeError);
  ring.Add(7);
  ring.Add(8);
  EXPECT_EQ(ring[-2], 7);                   // (tail + i) mod Count is still a slot
  EXPECT_THROW(ring[-5], OutOfRangeError);  // a negative slot
  EXPECT_THROW(CircularBuffer<int>(0), ArgumentOutOfRangeError);
  CircularBuffer<std::shared_ptr<int>> nulls(2);
  // A null entry prints as empty text but still gets its separator.
  nulls.Add(nullptr);
  nulls.Add(std::make_shared<int>(4));
  EXPECT_EQ(nulls.ToString(), ", 4");
}

TEST(DenseArray, ColumnMajorStorageAndCheckedAccess) {
  DenseArray<int> d(2, 3);  // 2 columns, 3 rows
  // A cell lies at column * 3 + row, with the row given first: d(1, 1) reads index 1 * 3 + 1 = 4.
  for (int i = 0; i < d.length(); ++i) d[i] = i;
  EXPECT_EQ(d(1, 1), 4);
  EXPECT_EQ(d.GetColumn(1), (std::vector<int>{3, 4, 5}));
  EXPECT_EQ(d.GetRow(2), (std::vector<int>{2, 5}));
  EXPECT_THROW(d(3, 0), OutOfRangeError);  // would be the next column's first cell
  EXPECT_THROW(d(0, 2), OutOfRangeError);
  try {
    d.SetRow(3, std::vector<int>{9, 9});
    ADD_FAILURE();
  } catch (const ArgumentOutOfRangeError& e) {
    EXPECT_EQ(e.paramName(), "row");
  }
  EXPECT_THROW(d.SetColumn(0, nullptr), ArgumentNullError);
  // The row has two cells, so the third value, 9, is dropped.
  d.SetRow(0, std::vector<int>{7, 8, 9});
  EXPECT_EQ(d.GetRow(0), (std::vector<int>{7, 8}));
  // The inner vectors are rows, so the columns come out as 1, 3 and then 2, 4.
  const DenseArray<int> fromGrid(std::vector<std::vector<int>>{{1, 2}, {3, 4}});
  EXPECT_EQ(std::vector<int>(fromGrid.begin(), fromGrid.end()), (std::vector<int>{1, 3, 2, 4}));
}
