/*
 * Checks sprite geometry: which of nine places a pivot falls in, how colliders are fitted to a
 * sprite, and how world points map to pixels and texels. MakeSprite and Renderer build sprites
 * with chosen sizes, pivots and pixels per unit, so the expected numbers can be worked out by
 * hand. The last tests turn to 3D colliders and to the centre that a transform takes from them.
 */
#include "foundation/engine/SpriteExtension.h"

#include "tests/foundation/engine/SceneFixture.h"

using namespace Korvi;
using engine::GameObject;
using engine::Vector2;

namespace {

// The rect covers the whole texture and the pivot is given in pixels from the bottom-left corner,
// not as a fraction. The texture size is cut to whole numbers, so w and h should be whole.
std::shared_ptr<engine::Sprite> MakeSprite(float w, float h, Vector2 pivot) {
  auto s = std::make_shared<engine::Sprite>();
  s->texture = std::make_shared<engine::Texture2D>(static_cast<int>(w), static_cast<int>(h));
  s->rect = engine::Rect(0, 0, w, h);
  s->pivot = pivot;
  return s;
}

TEST(SpriteExtension, PivotClasses) {
  struct Case {
    float w, h;
    Vector2 pivot;
    Pivot3x3 expected;
  };
  // Pivots need not match exactly: 0.6 of a pixel from the corner still counts as the corner, and
  // {2, 2} is the centre of a 5 x 5 sprite although half of 5 is 2.5. A pivot near no edge, such
  // as {10, 10}, is classed as Center.
  const Case cases[] = {
      {64, 32, {0, 32}, Pivot3x3::TopLeft},     {64, 32, {32, 32}, Pivot3x3::Top},
      {64, 32, {64, 32}, Pivot3x3::TopRight},   {64, 32, {0, 16}, Pivot3x3::Left},
      {64, 32, {32, 16}, Pivot3x3::Center},     {64, 32, {64, 16}, Pivot3x3::Right},
      {64, 32, {0, 0}, Pivot3x3::BottomLeft},   {64, 32, {32, 0}, Pivot3x3::Bottom},
      {64, 32, {64, 0}, Pivot3x3::BottomRight}, {64, 32, {10, 10}, Pivot3x3::Center},
      {5, 5, {2, 2}, Pivot3x3::Center},         {64, 32, {0.6f, 0.6f}, Pivot3x3::BottomLeft},
  };
  for (const auto& c : cases) EXPECT_EQ(SpriteExtension::GetPivot(*MakeSprite(c.w, c.h, c.pivot)), c.expected);
}

class SpriteExtensionTest : public foundation_test::SceneTest {
 protected:
  engine::SpriteRenderer* Renderer(std::shared_ptr<engine::Sprite> sprite, float ppu) {
    GameObject* go = GameObject::Create("Sprite");
    auto* r = go->AddComponent<engine::SpriteRenderer>();
    r->sprite = std::move(sprite);
    r->pixelsPerUnit = ppu;
    return r;
  }
};

TEST_F(SpriteExtensionTest, CollidersFitTheSpriteSeenFromItsPivot) {
  auto* r = Renderer(MakeSprite(200, 100, {0, 0}), 100);  // local size 2 x 1, bottom-left pivot
  auto* box = r->gameObject()->AddComponent<engine::BoxCollider2D>();
  SpriteExtension::UpdateColliderSize(r, 0.1f);
  // The margin is added on both sides, not multiplied: 2 + 2 * 0.1 = 2.2 and 1 + 2 * 0.1 = 1.2.
  // The offset is the sprite's middle seen from the bottom-left pivot, half of 2 x 1.
  EXPECT_NEAR(box->size.x, 2.2f, 1e-5);
  EXPECT_NEAR(box->size.y, 1.2f, 1e-5);
  EXPECT_NEAR(box->offset.x, 1, 1e-5);
  EXPECT_NEAR(box->offset.y, 0.5f, 1e-5);

  auto* r2 = Renderer(MakeSprite(200, 100, {0, 0}), 100);
  auto* circle = r2->gameObject()->AddComponent<engine::CircleCollider2D>();
  r2->transform()->SetLocalScale({2, 2, 1});  // the lossy scale is divided out
  SpriteExtension::UpdateColliderSize(r2, 0.1f);
  // The radius is the mean of the half sizes plus the margin: (1 + 0.5) / 2 + 0.1 = 0.85. The
  // scale of 2 doubles the world bounds to 4 x 2, so leaving it in would give a larger radius.
  EXPECT_NEAR(circle->radius, 0.85f, 1e-5);

  auto* none = Renderer(MakeSprite(2, 2, {1, 1}), 100);
  SpriteExtension::UpdateColliderSize(none);  // nothing to fit
  EXPECT_TRUE(SpriteExtension::GetPoints(none).empty());
}

TEST_F(SpriteExtensionTest, WorldToPixelRoundsHalvesToEven) {
  auto* r = Renderer(MakeSprite(2, 2, {1, 1}), 2);  // bounds width 1, so k = 2
  EXPECT_EQ(SpriteExtension::WorldToPixelCoordinates(r, {0, 0}), (Vector2{1, 1}));
  // At two pixels per unit and with the middle at pixel 1, x = 0.25 gives 1.5 and x = 0.75 gives
  // 2.5. Both become 2, as halves go to the even neighbour.
  EXPECT_EQ(SpriteExtension::WorldToPixelCoordinates(r, {0.25f, 0}).x, 2);
  EXPECT_EQ(SpriteExtension::WorldToPixelCoordinates(r, {0.75f, 0}).x, 2);
}

TEST_F(SpriteExtensionTest, OutlinePointsFollowTheTransform) {
  auto* r = Renderer(MakeSprite(2, 2, {1, 1}), 100);
  auto* box = r->gameObject()->AddComponent<engine::BoxCollider2D>();
  box->size = {2, 4};
  r->transform()->SetPosition({10, 0, 0});
  r->transform()->SetLocalScale({2, 1, 1});
  // The half size 1 x 2 is scaled to 2 x 2 and moved by 10, so x runs from 8 to 12 and y from -2
  // to 2. Points 0 and 2 are opposite corners, bottom left and top right.
  auto pts = SpriteExtension::GetPoints(r);
  ASSERT_EQ(pts.size(), 4u);
  EXPECT_EQ(pts[0], (Vector2{8, -2}));
  EXPECT_EQ(pts[2], (Vector2{12, 2}));
}

TEST_F(SpriteExtensionTest, TextureCoordinatesUnderAWorldPoint) {
  auto sprite = MakeSprite(4, 4, {2, 2});
  sprite->texture->SetPixel(3, 2, engine::Color::red());
  auto* r = Renderer(sprite, 4);  // one world unit is four texels
  // A quarter unit is one texel, counted from the pivot at {2, 2}, which gives {3, 2}. Dividing by
  // the texture size of 4 gives the UV {0.75, 0.5}.
  EXPECT_EQ(SpriteExtension::TextureSpaceCoord(r, {0.25f, 0}), (Vector2{3, 2}));
  EXPECT_EQ(SpriteExtension::TextureSpaceUV(r, {0.25f, 0}), (Vector2{0.75f, 0.5f}));
  // The point falls inside a texel: 2 + 1.2 = 3.2 and 2 + 0.4 = 2.4 lead to texel {3, 2}, the one
  // painted red above.
  EXPECT_EQ(SpriteExtension::TextureSpaceCoordColor(r, {0.3f, 0.1f}), engine::Color::red());
}

}  // namespace

#include "foundation/engine/AnimationExtension.h"
#include "foundation/engine/TransformExtension.h"

namespace {

TEST_F(SpriteExtensionTest, ThreeDimensionalCollidersTakeTheOffsetAsTheirCentre) {
  auto* r = Renderer(MakeSprite(200, 100, {0, 0}), 100);
  auto* box = r->gameObject()->AddComponent<engine::BoxCollider>();
  SpriteExtension::UpdateColliderSize(r, 0.1f);
  EXPECT_NEAR(box->size.x, 2.2f, 1e-5);
  // A sprite has no depth to fit, so z is 1 and takes no margin.
  EXPECT_NEAR(box->size.z, 1, 1e-5);
  EXPECT_NEAR(box->center.x, 1, 1e-5);
  EXPECT_NEAR(box->center.y, 0.5f, 1e-5);
  auto* r2 = Renderer(MakeSprite(200, 100, {200, 100}), 100);
  auto* sphere = r2->gameObject()->AddComponent<engine::SphereCollider>();
  // This overload is handed the collider instead of looking for it on the renderer's object. With
  // the pivot at the top right, the sprite's middle lies to the left, so the centre is negative.
  SpriteExtension::UpdateColliderSize(r2, sphere, 0.1f);
  EXPECT_NEAR(sphere->radius, 0.85f, 1e-5);
  EXPECT_NEAR(sphere->center.x, -1, 1e-5);  // top-right pivot
}

TEST_F(SpriteExtensionTest, ColliderCentresAndTheTransformCentre) {
  GameObject* go = GameObject::Create("C");
  go->transform()->SetPosition({1, 1, 1});
  // With no collider on the object, the centre is simply its position.
  EXPECT_EQ(TransformExtension::GetCenterPosition(go->transform()), (engine::Vector3{1, 1, 1}));
  auto* box = go->AddComponent<engine::BoxCollider>();
  ColliderExtension::AddCenter(box, {1, 2, 3});
  EXPECT_EQ(box->center, (engine::Vector3{1, 2, 3}));
  // Set replaces one component and Add shifts one: y becomes 5, z becomes 3 - 3 = 0, and x stays
  // 1.
  ColliderExtension::SetCenterY(box, 5);
  ColliderExtension::AddCenterZ(box, -3);
  EXPECT_EQ(box->center, (engine::Vector3{1, 5, 0}));
  EXPECT_EQ(TransformExtension::GetCenterPosition(go->transform()), (engine::Vector3{2, 6, 1}));
  auto* sphere = go->AddComponent<engine::SphereCollider>();
  sphere->center = {0, 0, 9};
  // The box is still attached, but the sphere wins: {1, 1, 1} + {0, 0, 9}.
  EXPECT_EQ(TransformExtension::GetCenterPosition(go->transform()), (engine::Vector3{1, 1, 10}));  // sphere first
}

}  // namespace
