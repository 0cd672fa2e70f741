#pragma once
// The templates of the board's blocks, built in code:
//
//   "Block/Theme_<n>/<Theme>_<H|V><2|3>"  an ordinary block of each theme
//                     (T1_Wood, T2_Candy, T3_Stone). The root stands at the
//                     top-left corner of its first cell (where the board puts
//                     a block) with a box collider over its cells and a
//                     BlockMovement. Its child `_` is the body, drawn as the
//                     block's shadow; the three state children State_init,
//                     State_move and State_released draw the block itself, the
//                     first active.
//   "Block/Fixed/Fixed_<nnn>"  the fixed obstacles 001 to 004, one cell each,
//                     built the same way.
//   "Block/Ghost_2", "Block/Ghost_3"  the hint ghosts: a horizontal picture of
//                     two or three cells, no collider.

#include <string>

#include "platform/engine/Math.h"

namespace engine {
class GameObject;
}

class BlockTemplates {
 public:
  /// A child of `root` at `centre` drawing `sprite` of the game atlas, tinted, at a sorting order.
  static engine::GameObject* Picture(engine::GameObject& root, const std::string& name, const std::string& sprite,
                                     engine::Vector3 centre, engine::Color tint, int order);
  /// `own` when the game atlas holds a sprite of that name, else `neutral`
  /// (also when the atlas cannot be loaded): art a table row names may not
  /// be drawn yet, and the neutral part stands in for it.
  static std::string SpriteOrNeutral(const std::string& own, const std::string& neutral);
  /// Registers (or re-registers) every block template.
  static void Register();
};
