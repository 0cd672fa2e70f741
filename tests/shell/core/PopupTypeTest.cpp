#include "shell/core/PopupType.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace {

using Korvi::PopupType;

// The compiler spells a constant template argument by its enumerator's name
// ("Korvi::PopupType::pause") and a value without one as a cast
// ("(Korvi::PopupType)13"). That tells which values the enumeration has
// without asking the table under test.
template <PopupType V>
std::string SpelledName() {
  const std::string f = __PRETTY_FUNCTION__;
  const size_t start = f.find("V = ") + 4;
  const std::string arg = f.substr(start, f.find_first_of(";]", start) - start);
  if (arg.empty() || arg.front() == '(') return "";
  return arg.substr(arg.rfind("::") + 2);
}

constexpr int kLowest = -1;
constexpr int kCount = 130;  // every value up to well past the last one

template <int... I>
std::vector<std::pair<int, std::string>> Enumerators(std::integer_sequence<int, I...>) {
  std::vector<std::pair<int, std::string>> found;
  auto add = [&](int value, std::string name) {
    if (!name.empty()) found.emplace_back(value, std::move(name));
  };
  (add(kLowest + I, SpelledName<static_cast<PopupType>(kLowest + I)>()), ...);
  return found;
}

TEST(PopupTypeTest, TheTableHasOneRowPerEnumeratorWithItsOwnName) {
  const auto expected = Enumerators(std::make_integer_sequence<int, kCount>());
  ASSERT_EQ(expected.front(), (std::pair<int, std::string>(-1, "none"))) << "the spelling trick works";
  std::vector<std::pair<int, std::string>> rows;
  for (const Korvi::PopupTypeName& row : Korvi::kPopupTypes)
    rows.emplace_back(static_cast<int>(row.value), std::string(row.name));
  EXPECT_EQ(rows, expected);
}

TEST(PopupTypeTest, ToStringNamesEveryValueAndNothingForTheGaps) {
  struct Case {
    int value;
    std::string_view name;
  };
  for (const Case& c : {Case{-1, "none"}, Case{1, "pause"}, Case{12, "Review"}, Case{13, ""}, Case{14, ""},
                        Case{15, "rewardStageEnter"}, Case{34, "vask_Error"}, Case{56, "vask_ShopTket"}, Case{57, ""},
                        Case{0, ""}, Case{-2, ""}}) {
    EXPECT_EQ(Korvi::ToString(static_cast<PopupType>(c.value)), c.name) << c.value;
  }
}

}  // namespace
