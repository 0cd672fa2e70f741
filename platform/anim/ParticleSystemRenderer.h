#pragma once
// Draws the particles of the ParticleSystem on its object, each as the
// sprite centred on the particle, `size` world units across its longer side,
// tinted by the particle's colour times `color`.

#include <memory>

#include "platform/render/Renderer.h"
#include "platform/render/Sprite.h"

namespace engine {

class ParticleSystem;

class ParticleSystemRenderer : public Renderer {
 public:
  std::shared_ptr<const Sprite> sprite;  // none: a solid square
  Color color = Color::white();

  void Render(RenderContext& ctx) override;
  Bounds bounds() const override;
};

}  // namespace engine
