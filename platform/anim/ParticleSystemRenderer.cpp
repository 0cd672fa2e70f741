/*
 * Turns the current particle state into one draw call per visible particle, keeping nothing
 * between frames. Render works out the pixel transform, sprite proportions and tint once, then
 * varies only position, size and colour in its loop. The bounds method walks the same particles in
 * world space and reads simulationSpace the same way, so the two must change together.
 */
#include "platform/anim/ParticleSystemRenderer.h"

#include <algorithm>

#include "platform/anim/ParticleSystem.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"

namespace engine {

void ParticleSystemRenderer::Render(RenderContext& ctx) {
  ParticleSystem* ps = GetComponent<ParticleSystem>();
  if (!ps || ps->particleCount() == 0) return;
  const bool local = ps->main().simulationSpace == ParticleSimulationSpace::Local;
  // Local particles go through the object's matrix first; world particles are already placed and
  // must not follow the object.
  const Affine2D toPixels =
      local ? ctx.worldToPixels * Affine2D::FromMatrix(transform()->localToWorldMatrix()) : ctx.worldToPixels;
  Vector2 aspect{1, 1};
  // A 64 by 32 sprite gives {1, 0.5}, so a particle of size 2 is drawn 2 by 1. An empty rect keeps
  // the square and avoids a division by zero.
  if (sprite && sprite->rect.width > 0 && sprite->rect.height > 0) {
    float longer = std::max(sprite->rect.width, sprite->rect.height);
    aspect = {sprite->rect.width / longer, sprite->rect.height / longer};
  }
  const Color tint = material ? color * material->drawColor() : color;
  DrawState state;
  state.look = material ? material->look() : DrawLook::Normal;
  for (const Particle& p : ps->simulation().particles()) {
    Color c = p.color * tint;
    if (c.a <= 0 || p.size <= 0 || p.remainingLifetime <= 0) continue;
    state.transform = toPixels * Affine2D::Translate(p.position.x, p.position.y);
    state.color = c;
    Rect r(-p.size * aspect.x / 2, -p.size * aspect.y / 2, p.size * aspect.x, p.size * aspect.y);
    if (sprite)
      ctx.painter.DrawSprite(*sprite, r, state, SpriteDrawMode::Simple);
    else
      ctx.painter.DrawSolid(r, state);
  }
}

Bounds ParticleSystemRenderer::bounds() const {
  ParticleSystem* ps = GetComponent<ParticleSystem>();
  Bounds b(transform()->position(), {});
  if (!ps) return b;
  const bool local = ps->main().simulationSpace == ParticleSimulationSpace::Local;
  bool first = true;
  for (const Particle& p : ps->simulation().particles()) {
    Vector3 w = local ? transform()->TransformPoint(p.position) : p.position;
    // The first particle replaces the starting point; otherwise the object's own position would
    // stretch the box.
    if (first) b = Bounds(w, {});
    first = false;
    b.Encapsulate(w + Vector3(p.size, p.size, 0) * 0.5f);
    b.Encapsulate(w - Vector3(p.size, p.size, 0) * 0.5f);
  }
  return b;
}

}  // namespace engine
