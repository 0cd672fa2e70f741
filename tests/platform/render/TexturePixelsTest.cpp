/*
 * Checks which pixels block copies and reads write, and where they take them from. The copy test
 * paints a source whose pixels encode their own coordinates, copies one block per table row into a
 * freshly filled texture and compares the whole result, so a stray write fails as surely as a
 * missing one. The read test gives the render target and the screen frame different colors, so the
 * color read tells its origin.
 */
#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "platform/render/Camera.h"
#include "platform/render/Display.h"
#include "platform/render/Texture2D.h"

namespace engine {
namespace {

// Every pixel of the source tells where it came from.
Color32 At(int x, int y) { return Color32(static_cast<std::uint8_t>(x), static_cast<std::uint8_t>(y), 7, 255); }
constexpr Color32 kUntouched(9, 9, 9, 9);

Texture2D Source(int w, int h) {
  Texture2D t(w, h);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) t.SetPixel32(x, y, At(x, y));
  return t;
}

struct CopyCase {
  const char* what;
  RectInt from;
  int destX, destY;
  // (destination pixel, source pixel) of every pixel copied; all others stay untouched.
  std::vector<std::pair<Vector2Int, Vector2Int>> copied;
};

TEST(TexturePixelsTest, CopyPixelsCopiesTheBlockAndSkipsWhatLiesOutsideEitherTexture) {
  // Clipping must not shift the block. Of {-1, -1, 2, 2} only source (0, 0) exists, and as it lies
  // one right and one up in the block it lands at (1, 1), not at (0, 0).
  const CopyCase cases[] = {
      {"inside", {1, 1, 2, 2}, 0, 0, {{{0, 0}, {1, 1}}, {{1, 0}, {2, 1}}, {{0, 1}, {1, 2}}, {{1, 1}, {2, 2}}}},
      {"to an offset", {0, 0, 1, 2}, 2, 1, {{{2, 1}, {0, 0}}, {{2, 2}, {0, 1}}}},
      {"past the source's corner", {3, 2, 2, 2}, 0, 0, {{{0, 0}, {3, 2}}}},
      {"from below the source", {-1, -1, 2, 2}, 0, 0, {{{1, 1}, {0, 0}}}},
      {"to below the destination", {0, 0, 2, 2}, -1, -1, {{{0, 0}, {1, 1}}}},
      {"past the destination's corner", {0, 0, 3, 3}, 2, 2, {{{2, 2}, {0, 0}}}},
      {"an empty block", {1, 1, 0, 3}, 0, 0, {}},
      {"a negative block", {2, 2, -2, -2}, 0, 0, {}},
      {"wholly outside", {10, 0, 2, 2}, 0, 0, {}},
  };
  const Texture2D source = Source(4, 3);
  for (const CopyCase& c : cases) {
    Texture2D dest(3, 3);
    dest.Fill(kUntouched);
    dest.CopyPixels(source, c.from, c.destX, c.destY);
    std::vector<Color32> expected(9, kUntouched);
    // Pixels are stored row by row in a texture three wide: destination (2, 1) is index 1 * 3 + 2
    // = 5.
    for (const auto& [to, from] : c.copied) expected[static_cast<size_t>(to.y) * 3 + to.x] = At(from.x, from.y);
    EXPECT_EQ(dest.GetPixels32(), expected) << c.what;
  }
}

TEST(TexturePixelsTest, ReadPixelsReadsTheActiveRenderTextureElseTheScreenFrame) {
  auto target = std::make_shared<RenderTexture>(4, 4);
  target->Fill(Color32(0, 0, 255, 255));
  // The one red pixel sits at the far corner of the block read below, so it must turn up at (1,
  // 1).
  target->SetPixel32(3, 3, Color32(255, 0, 0, 255));
  Display::frame().Fill(Color32(0, 255, 0, 255));

  RenderTexture::SetActive(target);
  Texture2D fromTarget(2, 2);
  fromTarget.ReadPixels({2, 2, 2, 2}, 0, 0);
  EXPECT_EQ(fromTarget.GetPixel32(0, 0), Color32(0, 0, 255, 255));
  EXPECT_EQ(fromTarget.GetPixel32(1, 1), Color32(255, 0, 0, 255));

  RenderTexture::SetActive(nullptr);
  EXPECT_EQ(RenderTexture::active(), nullptr);
  Texture2D fromScreen(2, 2);
  fromScreen.ReadPixels({2, 2, 2, 2}, 0, 0);
  EXPECT_EQ(fromScreen.GetPixel32(1, 1), Color32(0, 255, 0, 255));
}

}  // namespace
}  // namespace engine
