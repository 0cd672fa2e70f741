/*
 * Checks drawing into textures pixel by pixel, then texture scaling and the switch to a gray
 * material. A drawing test makes a small texture, draws with one ink colour and compares the set
 * of inked pixels with the expected one. Shapes may run past the edges, where they are cut off; a
 * flood fill that starts outside throws instead.
 */
#include "foundation/engine/TextureDrawing.h"

#include <gtest/gtest.h>

#include <set>

#include "foundation/runtime/Errors.h"
#include "platform/render/SpriteRenderer.h"
#include "tests/foundation/engine/SceneFixture.h"

using namespace Korvi;
using engine::Color;
using engine::Color32;
using engine::Texture2D;
using TD = TextureDrawingExtension;

namespace {

const Color kInk = Color::red();
// Drawing takes a Color, but stored pixels are compared as Color32, so the same ink is kept in
// both forms.
const Color32 kInk32 = Color32(Color::red());

// Collects the pixels that match the ink exactly. Being a set, the result ignores drawing order
// and pixels drawn twice.
std::set<std::pair<int, int>> Inked(const Texture2D& t) {
  std::set<std::pair<int, int>> out;
  for (int y = 0; y < t.height(); y++)
    for (int x = 0; x < t.width(); x++)
      if (t.GetPixel32(x, y) == kInk32) out.insert({x, y});
  return out;
}

TEST(TextureDrawing, PixelsOutsideTheStoreAreNeverWritten) {
  struct Case {
    int x, y;
    bool flip;
    std::set<std::pair<int, int>> inked;
  };
  // With flip, y counts from the top: in a texture 3 high, row 0 lands on 2 and row 2 on 0. Row 3
  // would become -1 and row -1 would become 3, so both are dropped.
  const Case cases[] = {
      {0, 0, false, {{0, 0}}},  {3, 2, false, {{3, 2}}},  {4, 3, false, {}}, {-1, 0, false, {}},
      {0, 4, false, {}},        {0, 0, true, {{0, 2}}},   {1, 2, true, {{1, 0}}}, {0, 3, true, {}},
      {4, 0, true, {}},         {2, -1, true, {}},
  };
  for (const auto& c : cases) {
    Texture2D t(4, 3);
    TD::DrawPixel(t, c.x, c.y, kInk, c.flip);
    EXPECT_EQ(Inked(t), c.inked) << c.x << "," << c.y << " flip " << c.flip;
  }
  Texture2D t(4, 3);
  // The passed size does not replace the real bounds. Pixel (50, 50) lies within 100 x 100 but
  // outside the 4 x 3 store, so it is not written.
  TD::DrawPixel(t, 3, 2, 100, 100, kInk, false);  // a caller's size larger than the texture
  TD::DrawPixel(t, 50, 50, 100, 100, kInk, false);
  EXPECT_EQ(Inked(t), (std::set<std::pair<int, int>>{{3, 2}}));
}

TEST(TextureDrawing, LinesFollowTheirRules) {
  Texture2D t(8, 8);
  // A vertical line may be given from top to bottom and includes both ends, hence five pixels for
  // 5 down to 1.
  TD::DrawLine(t, 2, 5, 2, 1, kInk, false);
  EXPECT_EQ(Inked(t), (std::set<std::pair<int, int>>{{2, 1}, {2, 2}, {2, 3}, {2, 4}, {2, 5}}));
  Texture2D b(8, 8);
  // A sloped line stops before its end point: x runs from 0 to 3 and y is half of it rounded down,
  // so (4, 2) stays blank.
  TD::DrawLine(b, 0, 0, 4, 2, kInk, false);
  EXPECT_EQ(Inked(b), (std::set<std::pair<int, int>>{{0, 0}, {1, 0}, {2, 1}, {3, 1}}));
  Texture2D off(4, 4);
  TD::DrawLine(off, -10, -3, 20, 7, kInk, false);  // mostly outside: clipped, never out of bounds
  EXPECT_FALSE(Inked(off).empty());
}

TEST(TextureDrawing, RectanglesOutlineAndFillWithinTheTexture) {
  Texture2D t(6, 6);
  // An outline reaches x + width and y + height inclusive, so 3 and 2 give a 4 x 3 block: 12
  // pixels less the 2 inside. A filled rectangle excludes that far edge, and 2 x 1 fills exactly
  // two pixels.
  TD::DrawRectangle(t, 0, 0, 3, 2, kInk, false);
  auto inked = Inked(t);
  EXPECT_EQ(inked.size(), 10u);  // the outline of a 4 x 3 block
  EXPECT_TRUE(inked.count({3, 2}) && inked.count({0, 2}) && inked.count({3, 0}));
  EXPECT_FALSE(inked.count({1, 1}));

  Texture2D f(4, 4);
  TD::DrawFilledRectangle(f, 0, 0, 2, 1, kInk, true);  // the top row, from the left
  EXPECT_EQ(Inked(f), (std::set<std::pair<int, int>>{{0, 3}, {1, 3}}));
  Texture2D big(4, 4);
  // Starting outside at -2 is fine too: the part that overlaps the texture, here all 16 pixels, is
  // filled.
  TD::DrawFilledRectangle(big, -2, -2, 100, 100, kInk, false);
  EXPECT_EQ(Inked(big).size(), 16u);
  Texture2D none(4, 4);
  TD::DrawFilledRectangle(none, 10, 10, 5, 5, kInk, true);
  EXPECT_TRUE(Inked(none).empty());
}

TEST(TextureDrawing, CirclesOfRadiusZeroAndOne) {
  Texture2D z(5, 5);
  TD::DrawCircle(z, 2, 2, 0, kInk, false);
  EXPECT_EQ(Inked(z), (std::set<std::pair<int, int>>{{2, 2}}));
  Texture2D one(5, 5);
  // Radius 1 inks the four direct neighbours and leaves the centre blank, while radius 0 inks the
  // centre alone. A negative radius draws nothing.
  TD::DrawCircle(one, 2, 2, 1, kInk, false);
  EXPECT_EQ(Inked(one), (std::set<std::pair<int, int>>{{3, 2}, {1, 2}, {2, 3}, {2, 1}}));
  Texture2D neg(5, 5);
  TD::DrawCircle(neg, 2, 2, -1, kInk, false);
  EXPECT_TRUE(Inked(neg).empty());
  Texture2D edge(5, 5);
  TD::DrawFilledCircle(edge, 0, 0, 3, kInk, true);  // runs off two sides
  EXPECT_FALSE(Inked(edge).empty());
}

TEST(TextureDrawing, FloodFillRecoloursTheConnectedArea) {
  Texture2D t(5, 5);
  t.Fill(Color32(Color::white()));
  TD::FloodFill(t, 2, 2, kInk);
  EXPECT_EQ(Inked(t).size(), 25u);
  TD::FloodFill(t, 2, 2, kInk);  // already that colour: nothing changes
  EXPECT_EQ(Inked(t).size(), 25u);

  Texture2D walled(5, 5);
  walled.Fill(Color32(Color::white()));
  // The black column splits the texture into two areas of 2 x 5. The fill from the corner
  // recolours 10 pixels and must not cross the wall.
  for (int y = 0; y < 5; y++) walled.SetPixel(2, y, Color::black());
  TD::FloodFill(walled, 0, 0, kInk, false);
  EXPECT_EQ(Inked(walled).size(), 10u);
  // A start outside the texture has no colour to match, so it is an error on either axis, with or
  // without flip.
  EXPECT_THROW(TD::FloodFill(walled, 5, 0, kInk, false), OutOfRangeError);
  EXPECT_THROW(TD::FloodFill(walled, 0, 5, kInk, true), OutOfRangeError);
}

TEST(TextureExtension, ScalingRoundsSizesHalfToEven) {
  auto five = std::make_shared<Texture2D>(5, 5);
  auto seven = std::make_shared<Texture2D>(7, 7);
  // A scale of 1 returns the very same texture, not a copy, so changing the result would change
  // the source. A scale of 0 gives the shared black texture.
  EXPECT_EQ(TextureExtension::CreateScaledTexture(five, 1), five);
  auto half5 = TextureExtension::CreateScaledTexture(five, 0.5f);
  // 5 * 0.5 = 2.5 goes down to 2, while 7 * 0.5 = 3.5 goes up to 4.
  EXPECT_EQ(half5->width(), 2);
  EXPECT_EQ(half5->height(), 2);
  EXPECT_EQ(TextureExtension::CreateScaledTexture(seven, 0.5f)->width(), 4);
  EXPECT_EQ(TextureExtension::CreateScaledTexture(seven, 0), TextureExtension::blackTexture());

  auto red = TextureUtil::CreateTexture2D(3, 2, Color::red());
  EXPECT_EQ(Inked(*red).size(), 6u);
  auto scaled = TextureExtension::CreateScaledTexture(*red, 6, 4);
  // All 6 * 4 texels are still exactly red, so scaling a plain texture brings in no other colour
  // at the edges.
  EXPECT_EQ(Inked(*scaled).size(), 24u);
  EXPECT_THROW(TextureUtil::CreateTexture2D(-1, 2, Color::red()), ArgumentError);

  auto sprite = TextureExtension::CreateSprite(red, 6, 4);
  EXPECT_EQ(sprite->texture->width(), 6);
  // The pivot is in pixels of the scaled size, the middle of 6 x 4.
  EXPECT_EQ(sprite->pivot, (engine::Vector2{3, 2}));
}

class GrayMaterialTest : public foundation_test::SceneTest {};

TEST_F(GrayMaterialTest, ChangeColorIntoGrayClonesTheFirstMaterial) {
  auto* root = engine::GameObject::Create("Root");
  // Without a renderer there is no material to clone, so the result is null.
  EXPECT_EQ(TextureUtil::ChangeColorIntoGray(root), nullptr);
  auto* a = root->AddComponent<engine::SpriteRenderer>();
  auto* child = engine::GameObject::Create("Child", root->transform());
  auto* b = child->AddComponent<engine::SpriteRenderer>();
  a->material = engine::Material::Create("Sprites/Default");
  a->material->name = "Base";
  auto gray = TextureUtil::ChangeColorIntoGray(root);
  ASSERT_NE(gray, nullptr);
  EXPECT_EQ(gray->name, "Base_Clone");
  EXPECT_EQ(gray->look(), engine::DrawLook::Grayscale);
  EXPECT_EQ(a->material, gray);
  // The child had no material assigned, yet it gets the same clone: one gray material is shared by
  // the renderers of the tree.
  EXPECT_EQ(b->material, gray);
}

}  // namespace
