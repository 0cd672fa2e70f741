#pragma once
// Sprite helpers: the nine pivot classes, fitting a 2D collider to a sprite,
// world <-> sprite-pixel conversions, texture colours under a world point and
// a collider's outline in world space. A sprite's local size is its pixel
// rectangle over the renderer's pixels per unit.

#include <vector>

#include "platform/anim/Collider.h"
#include "platform/anim/Collider2D.h"
#include "platform/render/SpriteRenderer.h"

namespace Korvi {

enum class Pivot3x3 { TopLeft = 0, Top = 1, TopRight = 2, Left = 3, Center = 4, Right = 5, BottomLeft = 6, Bottom = 7, BottomRight = 8 };

class SpriteExtension {
 public:
  using SpriteRenderer = engine::SpriteRenderer;
  /// From the pivot and the rectangle, each truncated to whole pixels; an
  /// off-grid pivot is Center.
  static Pivot3x3 GetPivot(const engine::Sprite& sprite);
  static Pivot3x3 GetPivot(const SpriteRenderer* renderer);
  /// Fits the first box 2D, circle 2D, box or sphere collider found on the
  /// renderer's object, in that order; nothing when there is none.
  static void UpdateColliderSize(const SpriteRenderer* renderer, float expand = 0);
  /// Size (box) or radius (circle) of the sprite's local size plus `expand`
  /// on every side, offset so that the collider sits on the sprite seen from
  /// its pivot.
  static void UpdateColliderSize(const SpriteRenderer* renderer, engine::Collider2D* collider, float expand = 0);
  /// The same for a box (size a x b x 1) or sphere collider, whose centre takes the offset.
  static void UpdateColliderSize(const SpriteRenderer* renderer, engine::Collider* collider, float expand = 0);
  /// Sprite pixel coordinates (whole numbers, halves to even) of a world point.
  static engine::Vector2 WorldToPixelCoordinates(const SpriteRenderer* renderer, engine::Vector2 p);
  static engine::Vector3 PixelToWorldCoordinates(const SpriteRenderer* renderer, engine::Vector2 p);
  /// The box 2D collider's corners, else the polygon 2D collider's points, in
  /// world space; empty when there is neither.
  static std::vector<engine::Vector2> GetPoints(const SpriteRenderer* renderer);
  static engine::Vector2 TextureSpaceCoord(const SpriteRenderer* renderer, engine::Vector2 p);
  static engine::Vector2 TextureSpaceUV(const SpriteRenderer* renderer, engine::Vector2 p);
  static engine::Color TextureSpaceCoordColor(const SpriteRenderer* renderer, engine::Vector2 p);
  static engine::Color TextureSpaceUVColor(const SpriteRenderer* renderer, engine::Vector2 p);
};

}  // namespace Korvi
