/*
 * Places cat models inside popups: a scaled pivot to hang them from, removal of old models,
 * drawing order above the panel, and access to the clip player. ShowOver stores fixed offsets that
 * UIModelOrder reapplies to the panel's current depth.
 */
#include "game/screens/progress/CatStage.h"

#include <algorithm>

#include "platform/widgets/Make.h"

namespace CatStage {

namespace {
// Design pixels per world unit of a cat model.
constexpr float kModelScale = 160.0f;
}  // namespace

// For y = 0 the pivot lands at x = -128 and y = 72, which is -0.8 and 0.45 units times 160.
engine::Transform* MakePivot(engine::Transform* parent, const std::string& name, float y) {
  // A cat template hangs from its top-left cell: moved so that it stands centred on (0, y).
  engine::GameObject* pivot = engine::ui::Make::Child(parent, name, {-0.8f * kModelScale, y + 0.45f * kModelScale, 0});
  pivot->transform()->SetLocalScale({kModelScale, kModelScale, 1});
  return pivot->transform();
}

void Clear(engine::Transform* pivot) {
  // Taking child 0 repeatedly ends only because DestroyImmediate removes it at once; a deferred
  // destroy would loop forever.
  if (!pivot) return;
  while (pivot->childCount() > 0) engine::Object::DestroyImmediate(pivot->GetChild(0)->gameObject());
}

void ShowOver(engine::GameObject* cat, engine::ui::UIPanel* panel) {
  if (!cat || !panel) return;
  auto* order = cat->AddComponent<UIModelOrder>();
  order->panel = panel;
  for (engine::SpriteRenderer* sprite : cat->GetComponentsInChildren<engine::SpriteRenderer>(true))
    order->sprites.emplace_back(sprite, std::clamp(sprite->sortingOrder, 1, 9));
  // Applied now, so the order is right before the first regular update.
  order->LateUpdate();
}

AnimationPlayer* Player(engine::GameObject* cat) {
  if (!cat) return nullptr;
  auto* player = cat->GetComponent<AnimationPlayer>();
  if (!player) player = cat->AddComponent<AnimationPlayer>();
  player->Check();
  return player;
}

}  // namespace CatStage

void UIModelOrder::LateUpdate() {
  const engine::ui::UIPanel* p = panel.get();
  if (!p) return;
  // Computed afresh from the stored offset, so nothing accumulates: depth 30 with offset 3 gives
  // 33.
  for (auto& [sprite, above] : sprites)
    if (engine::SpriteRenderer* s = sprite.get()) s->sortingOrder = p->depth() + above;
}
