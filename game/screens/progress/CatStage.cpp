#include "game/screens/progress/CatStage.h"

#include "platform/widgets/Make.h"

namespace CatStage {

namespace {
// Design pixels per world unit of a cat model.
constexpr float kModelScale = 110.0f;
}  // namespace

engine::Transform* MakePivot(engine::Transform* parent, const std::string& name, float y) {
  engine::GameObject* pivot = engine::ui::Make::Child(parent, name, {-kModelScale, y, 0});
  pivot->transform()->SetLocalScale({kModelScale, kModelScale, 1});
  return pivot->transform();
}

void Clear(engine::Transform* pivot) {
  if (!pivot) return;
  while (pivot->childCount() > 0) engine::Object::DestroyImmediate(pivot->GetChild(0)->gameObject());
}

AnimationPlayer* Player(engine::GameObject* cat) {
  if (!cat) return nullptr;
  auto* player = cat->GetComponent<AnimationPlayer>();
  if (!player) player = cat->AddComponent<AnimationPlayer>();
  player->Check();
  return player;
}

}  // namespace CatStage
