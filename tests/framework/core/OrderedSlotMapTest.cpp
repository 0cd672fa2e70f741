/*
 * Runs a map through a script of sets and removes, comparing the key order after each step.
 */
#include "framework/core/OrderedSlotMap.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// New keys refill the most recently freed slot first; replacing keeps the slot.
TEST(OrderedSlotMap, NewKeysTakeTheMostRecentlyFreedSlotAndReplacingKeepsItsPlace) {
  Korvi::OrderedSlotMap<int, std::string> map;
  // Removing 2 and then 1 frees slots 1 and 0. Key 4 takes slot 0, key 5 slot 1, and 6 is
  // appended; removing the unknown key 9 changes nothing.
  struct Step {
    char op;  // 's'et or 'r'emove
    int key;
    std::vector<int> order;
  } steps[] = {
      {'s', 1, {1}},    {'s', 2, {1, 2}},    {'s', 3, {1, 2, 3}},    {'r', 2, {1, 3}},       {'r', 1, {3}},
      {'s', 4, {4, 3}}, {'s', 5, {4, 5, 3}}, {'s', 6, {4, 5, 3, 6}}, {'s', 5, {4, 5, 3, 6}}, {'r', 9, {4, 5, 3, 6}},
  };
  for (const auto& s : steps) {
    if (s.op == 's')
      map.Set(s.key, "v" + std::to_string(s.key));
    else
      map.Remove(s.key);
    EXPECT_EQ(map.Keys(), s.order) << s.op << s.key;
  }
  EXPECT_EQ(*map.Find(5), "v5");
  EXPECT_EQ(map.Find(2), nullptr);
  EXPECT_FALSE(map.Remove(2));
  map.Clear();
  EXPECT_TRUE(map.empty());
}

}  // namespace
