/*
 * Compares the popup name table with the enumerators the compiler reports, and checks that
 * ToString gives an empty text for values without one.
 */
#include "shell/core/PopupType.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>

#include "tests/shell/core/EnumSpelling.h"

namespace {

using Korvi::PopupType;

constexpr int kLowest = -1;
// Counted from kLowest, so the last value tried is 128.
constexpr int kCount = 130;  // every value up to well past the last one

TEST(PopupTypeTest, TheTableHasOneRowPerEnumeratorWithItsOwnName) {
  const auto expected = enumtest::Enumerators<PopupType, kLowest>(std::make_integer_sequence<int, kCount>());
  ASSERT_EQ(expected.front(), (std::pair<int, std::string>(-1, "none"))) << "the spelling trick works";
  EXPECT_EQ(enumtest::TableRows(Korvi::kPopupTypes), expected);
}

TEST(PopupTypeTest, ToStringNamesEveryValueAndNothingForTheGaps) {
  struct Case {
    int value;
    std::string_view name;
  };
  // Covers the holes inside the range, 0, 13 and 14, as well as both outer edges, -2 and 57.
  for (const Case& c : {Case{-1, "none"}, Case{1, "pause"}, Case{12, "Review"}, Case{13, ""}, Case{14, ""},
                        Case{15, "rewardStageEnter"}, Case{34, "vask_Error"}, Case{56, "vask_ShopTket"}, Case{57, ""},
                        Case{0, ""}, Case{-2, ""}}) {
    EXPECT_EQ(Korvi::ToString(static_cast<PopupType>(c.value)), c.name) << c.value;
  }
}

}  // namespace
