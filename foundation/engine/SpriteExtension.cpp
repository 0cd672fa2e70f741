/*
 * Relates a sprite's pixel rectangle and pivot to its renderer's transform, in order to size
 * colliders and to find pixels and colours under a world point. The collider overloads share
 * FitFor, which takes the local size from the bounds and the offset from the pivot class. The
 * colour lookups build on TextureSpaceCoord, which goes from world to local space and from there
 * to texture pixels. The functions keep no state of their own, and a missing renderer, sprite,
 * collider or texture raises NullReferenceError where it is needed.
 */
#include "foundation/engine/SpriteExtension.h"

#include <cmath>

#include "foundation/runtime/Checked.h"
#include "foundation/runtime/Errors.h"
#include "platform/anim/Collider.h"
#include "platform/engine/GameObject.h"

namespace Korvi {

using engine::Vector2;
using engine::Vector3;

namespace {

// Serves callers as the null check for both the renderer and its sprite, so it has to run before
// they touch the renderer. The reference points at the sprite the renderer holds and is good only
// while that sprite lives.
const engine::Sprite& SpriteOf(const engine::SpriteRenderer* r) {
  if (!r || !r->sprite) throw NullReferenceError();
  return *r->sprite;
}

/// Sprite pixels per local unit along x, with the local x scale.
float PixelsPerLocal(const engine::SpriteRenderer* r) {
  const auto& s = SpriteOf(r);
  // The width cancels out, leaving pixelsPerUnit times the local x scale: a 64 pixel sprite at 100
  // pixels per unit is 0.64 wide, 64 / 0.64 gives 100, and a scale of 2 makes it 200. A zero width
  // would give NaN.
  float boundsWidth = s.rect.width / r->pixelsPerUnit;
  return s.rect.width / boundsWidth * r->transform()->localScale().x;
}

}  // namespace

Pivot3x3 SpriteExtension::GetPivot(const engine::Sprite& sprite) {
  int w = TruncateSaturating<int>(sprite.rect.width), h = TruncateSaturating<int>(sprite.rect.height);
  int px = TruncateSaturating<int>(sprite.pivot.x), py = TruncateSaturating<int>(sprite.pivot.y);
  // The halves are whole numbers as well, so odd sizes still match: a width of 5 gives hw = 2, and
  // a centred pivot of 2.5 is truncated to 2.
  int hw = w / 2, hh = h / 2;
  // The pivot is in pixels from the bottom left corner of the rectangle, so py == h means the top
  // edge. The order matters for tiny sprites: at a width of 1 hw is 0, so px == 0 fits both left
  // and middle, and the left case wins because it is tested first.
  if (py == h && px == 0) return Pivot3x3::TopLeft;
  if (px == hw && py == h) return Pivot3x3::Top;
  if (px == w && py == h) return Pivot3x3::TopRight;
  if (py == hh && px == 0) return Pivot3x3::Left;
  if (px == hw && py == hh) return Pivot3x3::Center;
  if (px == w && py == hh) return Pivot3x3::Right;
  if (px == 0 && py == 0) return Pivot3x3::BottomLeft;
  if (px == hw && py == 0) return Pivot3x3::Bottom;
  if (px == w && py == 0) return Pivot3x3::BottomRight;
  return Pivot3x3::Center;
}

Pivot3x3 SpriteExtension::GetPivot(const engine::SpriteRenderer* renderer) { return GetPivot(SpriteOf(renderer)); }

void SpriteExtension::UpdateColliderSize(const engine::SpriteRenderer* renderer, float expand) {
  if (!renderer) throw NullReferenceError();
  engine::GameObject* go = renderer->gameObject();
  // The pointer's static type selects the overload, Collider2D or Collider. The first match
  // returns, so an object carrying several colliders has just one of them fitted.
  if (auto* box = go->GetComponent<engine::BoxCollider2D>()) return UpdateColliderSize(renderer, box, expand);
  if (auto* circle = go->GetComponent<engine::CircleCollider2D>()) return UpdateColliderSize(renderer, circle, expand);
  if (auto* box = go->GetComponent<engine::BoxCollider>()) return UpdateColliderSize(renderer, box, expand);
  if (auto* sphere = go->GetComponent<engine::SphereCollider>()) return UpdateColliderSize(renderer, sphere, expand);
}

namespace {
/// Sprite size plus margin (a, b), the half size without it (hx, hy), and the
/// offset that puts the collider's centre on the sprite seen from its pivot.
struct Fit {
  float a, b;
  Vector2 offset;
};
Fit FitFor(const engine::SpriteRenderer* renderer, float expand) {
  engine::Bounds bounds = renderer->bounds();
  Vector3 lossy = renderer->transform()->lossyScale();
  // Dividing the world bounds by the world scale gives the local size, so neither scale component
  // may be zero. For bounds of 4 x 2, a scale of 2 and an expand of 0.1, a is 2.2 and b is 1.2,
  // while hx and hy come back to 1 and 0.5. The margin is left out of the offset because it grows
  // the collider evenly around its centre.
  float a = bounds.size().x / lossy.x + 2 * expand;
  float b = bounds.size().y / lossy.y + 2 * expand;
  float hx = a / 2 - expand, hy = b / 2 - expand;
  Vector2 o;
  // The offset points from the pivot towards the middle of the sprite, so its signs are opposite
  // to the pivot's side: with the half sizes 1 and 0.5, a top left pivot gives (1, -0.5).
  switch (SpriteExtension::GetPivot(renderer)) {
    case Pivot3x3::TopLeft: o = {hx, -hy}; break;
    case Pivot3x3::Top: o = {0, -hy}; break;
    case Pivot3x3::TopRight: o = {-hx, -hy}; break;
    case Pivot3x3::Left: o = {hx, 0}; break;
    case Pivot3x3::Center: o = {0, 0}; break;
    case Pivot3x3::Right: o = {-hx, 0}; break;
    case Pivot3x3::BottomLeft: o = {hx, hy}; break;
    case Pivot3x3::Bottom: o = {0, hy}; break;
    case Pivot3x3::BottomRight: o = {-hx, hy}; break;
  }
  return {a, b, o};
}
}  // namespace

void SpriteExtension::UpdateColliderSize(const engine::SpriteRenderer* renderer, engine::Collider* collider,
                                         float expand) {
  if (!renderer || !collider) throw NullReferenceError();
  Fit f = FitFor(renderer, expand);
  if (auto* box = dynamic_cast<engine::BoxCollider*>(collider)) box->size = {f.a, f.b, 1};
  // A quarter of the sum is the mean of the two half sizes: 2.2 and 1.2 give 0.85. On a sprite
  // that is not square the sphere therefore reaches past the short sides and falls short of the
  // long ones.
  if (auto* sphere = dynamic_cast<engine::SphereCollider*>(collider)) sphere->radius = (f.a + f.b) * 0.25f;
  collider->center = {f.offset.x, f.offset.y, 0};
}

void SpriteExtension::UpdateColliderSize(const engine::SpriteRenderer* renderer, engine::Collider2D* collider,
                                         float expand) {
  if (!renderer || !collider) throw NullReferenceError();
  Fit f = FitFor(renderer, expand);
  if (auto* box = dynamic_cast<engine::BoxCollider2D*>(collider)) box->size = {f.a, f.b};
  if (auto* circle = dynamic_cast<engine::CircleCollider2D*>(collider)) circle->radius = (f.a + f.b) * 0.25f;
  // This is set for every kind of 2D collider, so one that is neither box nor circle is moved but
  // keeps its size.
  collider->offset = f.offset;
}

Vector2 SpriteExtension::WorldToPixelCoordinates(const engine::SpriteRenderer* renderer, Vector2 p) {
  const auto& s = SpriteOf(renderer);
  Vector3 local = renderer->transform()->InverseTransformPoint({p.x, p.y, 0});
  float k = PixelsPerLocal(renderer);
  // Coordinates count from the corner of the sprite's own rectangle, with the local origin placed
  // at its middle. For a 64 pixel width, k = 100 and local.x = 0.1, x is 32 + 10 = 42. The result
  // is not clamped, so points off the sprite give values outside the rectangle.
  float x = s.rect.width / 2 + local.x * k, y = s.rect.height / 2 + local.y * k;
  return {static_cast<float>(RoundHalfEven(x)), static_cast<float>(RoundHalfEven(y))};
}

Vector3 SpriteExtension::PixelToWorldCoordinates(const engine::SpriteRenderer* renderer, Vector2 p) {
  const auto& s = SpriteOf(renderer);
  Vector3 world = renderer->transform()->TransformPoint({p.x, p.y, 0});
  float k = PixelsPerLocal(renderer);
  return {(world.x - s.rect.width / 2) / k, (world.y - s.rect.height / 2) / k, 0};
}

std::vector<Vector2> SpriteExtension::GetPoints(const engine::SpriteRenderer* renderer) {
  if (!renderer) throw NullReferenceError();
  engine::GameObject* go = renderer->gameObject();
  std::vector<Vector2> local;
  if (auto* box = go->GetComponent<engine::BoxCollider2D>()) {
    Vector2 o = box->offset, sz = box->size;
    // The corners run clockwise from the bottom left one, in the collider's local space.
    local = {{o.x - sz.x / 2, o.y - sz.y / 2}, {o.x - sz.x / 2, o.y + sz.y / 2},
             {o.x + sz.x / 2, o.y + sz.y / 2}, {o.x + sz.x / 2, o.y - sz.y / 2}};
  } else if (auto* poly = go->GetComponent<engine::PolygonCollider2D>()) {
    local = poly->points;
  }
  // This also covers a polygon collider that has no points.
  if (local.empty()) return {};
  engine::Matrix4x4 w2l = renderer->transform()->worldToLocalMatrix();
  engine::Matrix4x4 transposed;
  for (int r = 0; r < 4; r++)
    for (int c = 0; c < 4; c++) transposed.at(r, c) = w2l.at(c, r);
  engine::Matrix4x4 m = transposed.inverse();
  Vector3 t = renderer->transform()->position();
  std::vector<Vector2> out;
  for (Vector2 q : local) {
    Vector3 d = m.MultiplyVector({q.x, q.y, 0});
    out.push_back({d.x + t.x, d.y + t.y});
  }
  return out;
}

Vector2 SpriteExtension::TextureSpaceCoord(const engine::SpriteRenderer* renderer, Vector2 p) {
  const auto& s = SpriteOf(renderer);
  Vector3 local = renderer->transform()->InverseTransformPoint({p.x, p.y, 0}) * renderer->pixelsPerUnit;
  // The local point is measured from the pivot, so adding the pivot and the rectangle's corner
  // moves the origin to the corner of the texture. With rect.x = 128, pivot.x = 32 and 10 pixels
  // to the right of the pivot, x is 170. Nothing is clamped: a point outside the sprite can land
  // on another part of a shared texture.
  return {s.rect.x + s.pivot.x + local.x, s.rect.y + s.pivot.y + local.y};
}

Vector2 SpriteExtension::TextureSpaceUV(const engine::SpriteRenderer* renderer, Vector2 p) {
  const auto& s = SpriteOf(renderer);
  if (!s.texture) throw NullReferenceError();
  Vector2 c = TextureSpaceCoord(renderer, p);
  // Divides by the size of the whole texture, not of the sprite: pixel 170 in a texture 512 wide
  // gives about 0.33.
  return {c.x / s.texture->width(), c.y / s.texture->height()};
}

engine::Color SpriteExtension::TextureSpaceCoordColor(const engine::SpriteRenderer* renderer, Vector2 p) {
  const auto& s = SpriteOf(renderer);
  if (!s.texture) throw NullReferenceError();
  Vector2 c = TextureSpaceCoord(renderer, p);
  // Takes the single pixel the point falls in, whereas TextureSpaceUVColor asks for a bilinear
  // sample. Truncation goes towards zero, so -0.5 becomes pixel 0.
  return s.texture->GetPixel(TruncateSaturating<int>(c.x), TruncateSaturating<int>(c.y));
}

engine::Color SpriteExtension::TextureSpaceUVColor(const engine::SpriteRenderer* renderer, Vector2 p) {
  const auto& s = SpriteOf(renderer);
  if (!s.texture) throw NullReferenceError();
  Vector2 uv = TextureSpaceUV(renderer, p);
  return s.texture->GetPixelBilinear(uv.x, uv.y);
}

}  // namespace Korvi
