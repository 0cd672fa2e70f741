#pragma once
// Kinds of reward a stage can carry. The puzzle records hold only an amount; the kind comes from
// whoever hands the reward out.

#include <cstdint>

namespace Korvi {

enum class PuzzleRewardType : int32_t { Random = -1, Hint = 0, Coin = 1, Player = 2, Count = 3, Ruby = 4 };

/// The enumerator's own name ("Hint", "Coin", ...); "" for a value that has none.
inline const char* ToString(PuzzleRewardType type) {
  struct Name {
    PuzzleRewardType type;
    const char* name;
  };
  static constexpr Name kNames[] = {{PuzzleRewardType::Random, "Random"}, {PuzzleRewardType::Hint, "Hint"},
                                    {PuzzleRewardType::Coin, "Coin"},     {PuzzleRewardType::Player, "Player"},
                                    {PuzzleRewardType::Count, "Count"},   {PuzzleRewardType::Ruby, "Ruby"}};
  for (const Name& n : kNames)
    if (n.type == type) return n.name;
  return "";
}

}  // namespace Korvi
