/*
 * Checks and sorts the rectangles, then lays them out again at doubled page widths until the shape
 * is acceptable. Each trial overwrites the rectangles of the last, so the final one is what the
 * caller gets, reordered by name.
 */
#include "tools/atlas/AtlasPacker.h"

#include <algorithm>
#include <set>
#include <stdexcept>

namespace atlas {
namespace {

// Lays the items out on shelves of the given width; returns the used height.
int LayOut(const std::vector<PackItem>& items, int padding, int pageWidth, std::vector<PackedRect>& out) {
  out.clear();
  int x = padding, y = padding, shelfHeight = 0;
  for (const PackItem& item : items) {
    // With padding 2 on a page 64 wide, a second item of width 30 would start at 34 and need 66,
    // so it opens a new shelf. Pack ensures that a single item fits.
    if (x + item.width + padding > pageWidth) {
      y += shelfHeight + padding;
      x = padding;
      shelfHeight = 0;
    }
    out.push_back({item.name, x, y, item.width, item.height});
    x += item.width + padding;
    shelfHeight = std::max(shelfHeight, item.height);
  }
  return y + shelfHeight + padding;
}

}  // namespace

PackResult Pack(std::vector<PackItem> items, int padding, int maxWidth) {
  std::set<std::string> names;
  int widest = 0;
  for (const PackItem& item : items) {
    if (item.width <= 0 || item.height <= 0) throw std::invalid_argument("sprite '" + item.name + "' has no area");
    if (!names.insert(item.name).second) throw std::invalid_argument("sprite name '" + item.name + "' is used twice");
    widest = std::max(widest, item.width + 2 * padding);
  }
  if (widest > maxWidth)
    throw std::invalid_argument("a sprite is wider than the largest atlas page (" + std::to_string(maxWidth) + " px)");

  // Names are unique by now, so no two items compare equal and the order is fully determined.
  std::sort(items.begin(), items.end(), [](const PackItem& a, const PackItem& b) {
    if (a.height != b.height) return a.height > b.height;
    return a.name < b.name;
  });

  PackResult result;
  int width = 64;
  while (width < widest) width *= 2;
  for (;; width *= 2) {
    int height = LayOut(items, padding, width, result.rects);
    result.pageWidth = width;
    result.pageHeight = (height + 3) / 4 * 4;
    // At the largest width a page taller than wide is accepted.
    if (result.pageHeight <= width || width * 2 > maxWidth) break;
  }
  std::sort(result.rects.begin(), result.rects.end(),
            [](const PackedRect& a, const PackedRect& b) { return a.name < b.name; });
  return result;
}

}  // namespace atlas
