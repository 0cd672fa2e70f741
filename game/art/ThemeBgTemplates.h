#pragma once
// The templates of the game view's board, built in code:
//
//   "ThemeBg/ThemeBg_<nnn>"  the board of each level background (001 to 013):
//                     the 6 x 6 grid centred on the cells the blocks stand on
//                     (origin (-2.35, 2.05), cells of 0.77) and the exit gap at
//                     the right end of row 2. `Board` tiles the background's
//                     own cells "Board_<nnn>_Cells" and its child `Frame`
//                     slices "Board_<nnn>_Frame" around them; without them,
//                     `Board` is the neutral board tinted per background.
//   "Game/HintArrow"  the hint arrow: a root that the controller turns toward
//                     the move, its picture `_` pointing along the root's +x
//                     axis, and an animation playing "LAniHintArrow".

class ThemeBgTemplates {
 public:
  static constexpr int kBackgrounds = 13;
  /// Registers (or re-registers) every board and the hint arrow.
  static void Register();
};
