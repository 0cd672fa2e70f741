/*
 * Takes pixel density and sprite size from the renderer once, in Awake, and uses them afterwards
 * to convert positions and to scale the object. Swapping the renderer's sprite later does not
 * change these sizes.
 */
#include "ui/sprite/SpriteObject.h"

#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/engine/Transform.h"

namespace Korvi {

void SpriteObject::Awake() {
  engine::SpriteRenderer* renderer = sprite.get();
  if (!renderer) return;
  PPU = renderer->pixelsPerUnit;
  UPP = 1 / PPU;
  // Without a sprite the size stays zero, which SetSize checks for before dividing.
  pixelSize = renderer->sprite ? renderer->sprite->rect.size() : engine::Vector2{};
  unitSize = pixelSize / PPU;
}

engine::Vector3 SpriteObject::position() const { return transform()->localPosition(); }
void SpriteObject::SetPosition(engine::Vector3 value) { transform()->SetLocalPosition(value); }
float SpriteObject::x() const { return position().x * PPU; }
float SpriteObject::y() const { return position().y * PPU; }

void SpriteObject::radius(float value) {
  _radius = value;
  _size = 2 * value;
  SetSize(2 * value);
}

void SpriteObject::size(float value) {
  _radius = value * 0.5f;
  _size = value;
  SetSize(value);
}

void SpriteObject::SetSize(float size) {
  // Written as a negated comparison so that NaN is refused as well as zero.
  if (!(pixelSize.x > 0)) {
    engine::Log::Warning("[SpriteObject] no sprite width to size " + gameObject()->name() + " by");
    return;
  }
  // A size of 50 on a sprite 200 pixels wide gives a scale of 0.25.
  float scale = size / pixelSize.x;
  transform()->SetLocalScale({scale, scale, scale});
}

void SpriteObject::SetColor(const engine::Color& color) {
  if (engine::SpriteRenderer* renderer = sprite.get()) renderer->color = color;
}

void SpriteObject::Dispose() { engine::Object::DestroyImmediate(gameObject()); }

}  // namespace Korvi
