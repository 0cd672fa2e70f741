#pragma once
// SpriteObject: a sprite renderer with its pixel and unit sizes, so that it
// can be placed in pixels and sized by a radius or a diameter in pixels
// (a uniform scale of size over the sprite's pixel width).

#include "platform/engine/Behaviour.h"
#include "platform/engine/Math.h"
#include "platform/engine/Ref.h"
#include "platform/render/SpriteRenderer.h"

namespace Korvi {

class SpriteObject : public engine::Behaviour {
 public:
  engine::Ref<engine::SpriteRenderer> sprite;  // weak
  engine::Vector2 pixelSize, unitSize;
  /// Pixels per unit and units per pixel, as the renderer had them when first activated.
  float PPU = 0, UPP = 0;
  float _radius = 0, _size = 0;

  engine::Vector3 position() const;
  void SetPosition(engine::Vector3 value);
  /// The local position in pixels.
  float x() const;
  float y() const;

  /// Setting the radius or the size (the diameter) stores both and scales the object.
  float radius() const { return _radius; }
  void radius(float value);
  float size() const { return _size; }
  void size(float value);
  /// Scales uniformly to `size` pixels over the sprite's pixel width; a
  /// sprite of no width is left as it is (with a warning), not divided by.
  void SetSize(float size);

  void SetColor(const engine::Color& color);
  /// Destroys this object at once.
  void Dispose();

  void Awake() override;
};

}  // namespace Korvi
