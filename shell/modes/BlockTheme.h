/*
 * Plain numbered enums, both with none at -1 so that 0 stays a real entry.
 */
#pragma once
// The block themes and fixed-obstacle kinds a mode entry can name.

namespace Korvi {

enum class BlockTheme : int {
  none = -1,
  theme_001 = 0,
  theme_002 = 1,
  theme_003 = 2,
  // Equals the number of themes before it, 0 to 2, yet takes a value itself, so theme_101 starts
  // at 4 and not 3.
  theme_level_count = 3,
  theme_101 = 4,
  theme_102 = 5,
  theme_103 = 6,
  theme_104 = 7,
  theme_105 = 8,
  theme_106 = 9,
  theme_107 = 10,
  theme_108 = 11,
  theme_109 = 12,
  theme_110 = 13,
  theme_111 = 14,
  theme_112 = 15,
  theme_113 = 16,
  theme_114 = 17,
  theme_115 = 18,
  theme_116 = 19,
  theme_117 = 20,
};

// Each Fixed value is one below the number in its name: Fixed_018 is 17.
enum class ObstacleFixedType : int {
  none = -1,
  Fixed_001 = 0,
  Fixed_002 = 1,
  Fixed_003 = 2,
  Fixed_004 = 3,
  Fixed_005 = 4,
  Fixed_006 = 5,
  Fixed_007 = 6,
  Fixed_008 = 7,
  Fixed_009 = 8,
  Fixed_010 = 9,
  Fixed_011 = 10,
  Fixed_012 = 11,
  Fixed_013 = 12,
  Fixed_014 = 13,
  Fixed_015 = 14,
  Fixed_016 = 15,
  Fixed_017 = 16,
  Fixed_018 = 17,
};

}  // namespace Korvi
