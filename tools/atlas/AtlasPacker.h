#pragma once
// Places sprite rectangles on one atlas page. Pure geometry, so that the
// baker's layout can be tested without rendering anything.
//
// The layout is a shelf packing: sprites sorted by height (tallest first, then
// by name) fill rows left to right. The result depends only on the names and
// sizes given, never on the order they were found on disk, which keeps the
// baked atlas byte-for-byte stable between machines and build trees.

#include <string>
#include <vector>

namespace atlas {

struct PackItem {
  std::string name;
  int width = 0;
  int height = 0;
};

struct PackedRect {
  std::string name;
  int x = 0;  // from the page's left edge
  int y = 0;  // from the page's top edge
  int width = 0;
  int height = 0;
};

struct PackResult {
  int pageWidth = 0;
  int pageHeight = 0;
  std::vector<PackedRect> rects;  // in name order
};

/// Packs the items with `padding` transparent pixels around each of them.
/// The page width is the smallest power of two from 64 up to `maxWidth` that
/// holds the widest item and keeps the page no taller than it is wide; the
/// height is the used height rounded up to a multiple of 4.
/// Throws std::invalid_argument for an item without area, for duplicate
/// names, and for an item wider than `maxWidth`.
PackResult Pack(std::vector<PackItem> items, int padding = 2, int maxWidth = 2048);

}  // namespace atlas
