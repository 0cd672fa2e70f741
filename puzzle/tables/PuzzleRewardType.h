#pragma once
// Kinds of reward a stage can carry. The puzzle records hold only an amount; the kind comes from
// whoever hands the reward out.

#include <cstdint>

namespace Korvi {

enum class PuzzleRewardType : int32_t { Random = -1, Hint = 0, Coin = 1, Player = 2, Count = 3, Ruby = 4 };

}  // namespace Korvi
