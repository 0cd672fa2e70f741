#pragma once
// The rating of a cleared stage, stored and sent as its number.

namespace Korvi {

enum class GameClearResult : int {
  good = 1,
  great = 2,
  wonderful = 3,
  perfect = 4,
};

}  // namespace Korvi
