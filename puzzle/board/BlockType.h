#pragma once
// Kinds of block on a puzzle board. Shared with the screens and the tables,
// so it lives in the framework namespace with the other game enumerations.

#include <cstdint>

namespace Korvi {

enum class BlockType : int32_t {
  obstacle = 0,       // an ordinary sliding block
  player = 1,         // the cat on its cushion; leaves through the exit of row 2
  obstacleFixed = 2,  // never moves, but blocks the slides of the others
};

}  // namespace Korvi
