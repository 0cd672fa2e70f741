/*
 * Runs the packer on synthetic sprite lists held in memory, with no image files, and checks the
 * rectangles and page size it returns. One group of checks is geometric: sprites stay inside the
 * page and keep their padding from the edge and from each other. The others pin down that input
 * order has no effect on the layout, that impossible input throws, and that a large batch yields a
 * page at least as wide as it is tall. The tests share only the overlap helper.
 */
#include "tools/atlas/AtlasPacker.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace {

// Padding widens both far edges, so rectangles that are merely too close count as overlapping. The
// comparisons are strict, so a gap of exactly the padding passes: with a at x 2, width 20 and
// padding 2, b may start at 24.
bool Overlap(const atlas::PackedRect& a, const atlas::PackedRect& b, int padding) {
  return a.x < b.x + b.width + padding && b.x < a.x + a.width + padding && a.y < b.y + b.height + padding &&
         b.y < a.y + a.height + padding;
}

TEST(AtlasPacker, PlacesEverySpriteInsideThePageWithoutTouchingAnother) {
  std::vector<atlas::PackItem> items;
  for (int i = 0; i < 40; ++i) items.push_back({"s" + std::to_string(i), 20 + (i * 37) % 130, 15 + (i * 53) % 90});
  atlas::PackResult page = atlas::Pack(items, 2);
  ASSERT_EQ(page.rects.size(), items.size());
  for (size_t i = 0; i < page.rects.size(); ++i) {
    const auto& r = page.rects[i];
    EXPECT_GE(r.x, 2);
    EXPECT_GE(r.y, 2);
    EXPECT_LE(r.x + r.width + 2, page.pageWidth) << r.name;
    EXPECT_LE(r.y + r.height + 2, page.pageHeight) << r.name;
    for (size_t j = i + 1; j < page.rects.size(); ++j)
      EXPECT_FALSE(Overlap(r, page.rects[j], 2)) << r.name << " and " << page.rects[j].name;
  }
}

TEST(AtlasPacker, LayoutDoesNotDependOnTheOrderTheSourcesWereFound) {
  std::vector<atlas::PackItem> forward{{"a", 30, 40}, {"b", 50, 40}, {"c", 10, 70}, {"d", 64, 8}};
  std::vector<atlas::PackItem> backward(forward.rbegin(), forward.rend());
  atlas::PackResult one = atlas::Pack(forward), two = atlas::Pack(backward);
  ASSERT_EQ(one.rects.size(), two.rects.size());
  EXPECT_EQ(one.pageWidth, two.pageWidth);
  EXPECT_EQ(one.pageHeight, two.pageHeight);
  for (size_t i = 0; i < one.rects.size(); ++i) {
    EXPECT_EQ(one.rects[i].name, two.rects[i].name);
    EXPECT_EQ(one.rects[i].x, two.rects[i].x);
    EXPECT_EQ(one.rects[i].y, two.rects[i].y);
  }
}

TEST(AtlasPacker, RejectsSpritesItCannotPlace) {
  struct Case {
    const char* what;
    std::vector<atlas::PackItem> items;
  };
  const Case cases[] = {
      {"empty sprite", {{"a", 0, 10}}},
      {"duplicate name", {{"a", 10, 10}, {"a", 12, 12}}},
      {"wider than any page", {{"wide", 5000, 10}}},
  };
  for (const Case& c : cases) EXPECT_THROW(atlas::Pack(c.items), std::invalid_argument) << c.what;
}

TEST(AtlasPacker, GrowsThePageWidthRatherThanMakingATallStrip) {
  std::vector<atlas::PackItem> items;
  for (int i = 0; i < 64; ++i) items.push_back({"cell" + std::to_string(i), 60, 60});
  atlas::PackResult page = atlas::Pack(items, 2);
  // Stacked in one column, the 64 cells would need 64 * 62 + 2 = 3970 pixels of height.
  EXPECT_LE(page.pageHeight, page.pageWidth);
  EXPECT_EQ(page.pageWidth & (page.pageWidth - 1), 0) << "page width is a power of two";
}

}  // namespace
