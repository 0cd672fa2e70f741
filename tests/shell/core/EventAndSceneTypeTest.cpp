/*
 * Checks the name tables of the event and scene types against the enumerators that the compiler
 * itself reports, then checks ToString at chosen values. The lists are compared in order, so a
 * table must be sorted by ascending value as well as complete.
 */
#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <utility>

#include "shell/core/GameEventTypeNames.h"
#include "shell/core/SceneTypeNames.h"
#include "tests/shell/core/EnumSpelling.h"

namespace {

using Korvi::GameEventType;
using Korvi::SceneType;

TEST(EventAndSceneTypeTest, EachTableHasOneRowPerEnumeratorWithItsOwnName) {
  // Covers the values -1 to 128. The first one found is 0, so -1 has no event name.
  const auto events = enumtest::Enumerators<GameEventType, -1>(std::make_integer_sequence<int, 130>());
  ASSERT_EQ(events.front(), (std::pair<int, std::string>(0, "ChangeNoAds"))) << "the spelling trick works";
  EXPECT_EQ(enumtest::TableRows(Korvi::kGameEventTypes), events);
  const auto scenes = enumtest::Enumerators<SceneType, -1>(std::make_integer_sequence<int, 20>());
  ASSERT_EQ(scenes.front(), (std::pair<int, std::string>(-1, "none")));
  EXPECT_EQ(enumtest::TableRows(Korvi::kSceneTypes), scenes);
}

TEST(EventAndSceneTypeTest, ToStringNamesEveryValueAndNothingOutsideTheTables) {
  struct EventCase {
    int value;
    std::string_view name;
  };
  // 73 is the last event with a name; 74 and -1 lie just outside and give an empty text.
  for (const EventCase& c : {EventCase{0, "ChangeNoAds"}, EventCase{8, "ClearLevel"}, EventCase{43, "OpenPanel"},
                             EventCase{50, "CLICK_AD"}, EventCase{73, "OnSetCushion"}, EventCase{74, ""},
                             EventCase{-1, ""}}) {
    EXPECT_EQ(Korvi::ToString(static_cast<GameEventType>(c.value)), c.name) << c.value;
  }
  struct SceneCase {
    int value;
    std::string_view name;
  };
  for (const SceneCase& c : {SceneCase{-1, "none"}, SceneCase{0, "title"}, SceneCase{1, "SelectLevel"},
                             SceneCase{2, "SelectStage"}, SceneCase{3, "Game"}, SceneCase{4, ""}, SceneCase{-2, ""}}) {
    EXPECT_EQ(Korvi::ToString(static_cast<SceneType>(c.value)), c.name) << c.value;
  }
}

}  // namespace
