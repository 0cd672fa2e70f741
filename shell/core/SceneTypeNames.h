#pragma once
// The name table of SceneType, one row per enumerator in ascending value:
// the names the logs and the control hook's state show. A new enumerator gets its row here; the
// enumeration test checks the rows against the enumeration.

#include <array>

#include "shell/core/EnumNames.h"
#include "shell/core/SceneType.h"

namespace Korvi {

inline constexpr auto kSceneTypes = std::to_array<EnumName<SceneType>>({
    {SceneType::none, "none"},
    {SceneType::title, "title"},
    {SceneType::SelectLevel, "SelectLevel"},
    {SceneType::SelectStage, "SelectStage"},
    {SceneType::Game, "Game"},
});
static_assert(AscendEachOnce(kSceneTypes), "rows ascend by value, each value once");

}  // namespace Korvi
