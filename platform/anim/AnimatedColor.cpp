/*
 * Reads and writes an object's colour through the first component found, trying widget, sprite
 * renderer, particle renderer and panel in turn. Get and Set must keep the same order, or a colour
 * read from one component would be written to another.
 */
#include "platform/anim/AnimatedColor.h"

#include "platform/anim/ParticleSystemRenderer.h"
#include "platform/engine/GameObject.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/widgets/UIPanel.h"
#include "platform/widgets/UIWidget.h"

namespace engine::animated_color {

std::optional<Color> Get(GameObject& go) {
  if (auto* w = go.GetComponent<ui::UIWidget>()) return w->color;
  if (auto* s = go.GetComponent<SpriteRenderer>()) return s->color;
  if (auto* p = go.GetComponent<ParticleSystemRenderer>()) return p->color;
  if (auto* panel = go.GetComponent<ui::UIPanel>()) return Color(1, 1, 1, panel->alpha);
  return std::nullopt;
}

bool Set(GameObject& go, const Color& color) {
  if (auto* w = go.GetComponent<ui::UIWidget>()) {
    w->color = color;
    w->MarkAsChanged();
    return true;
  }
  if (auto* s = go.GetComponent<SpriteRenderer>()) {
    s->color = color;
    return true;
  }
  if (auto* p = go.GetComponent<ParticleSystemRenderer>()) {
    p->color = color;
    return true;
  }
  // A panel keeps alpha alone: after setting (1, 0, 0, 0.5), Get gives (1, 1, 1, 0.5).
  if (auto* panel = go.GetComponent<ui::UIPanel>()) {
    panel->alpha = color.a;
    return true;
  }
  return false;
}

}  // namespace engine::animated_color
