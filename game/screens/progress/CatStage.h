#pragma once
// The cat models of the progression popups: a pivot scaled so that a cat
// template (in world units) stands at a readable size in the popup, and the
// model's clip player.

#include <utility>
#include <vector>

#include "platform/engine/Behaviour.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Transform.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/widgets/UIPanel.h"
#include "shell/anim/AnimationPlayer.h"

/// Keeps a model's sprites drawn just above a popup's panel, whatever depth
/// the popup manager gives it: the popup's own widgets lie below the model,
/// the next popup (ten depths up) above it. The sprites keep their order
/// among themselves.
class UIModelOrder : public engine::Behaviour {
 public:
  engine::Ref<engine::ui::UIPanel> panel;  // weak
  /// Each sprite with its order above the panel (1 to 9).
  std::vector<std::pair<engine::Ref<engine::SpriteRenderer>, int>> sprites;

  void LateUpdate() override;
};

namespace CatStage {

/// An empty pivot under `parent` at height `y`, scaled for a cat model.
engine::Transform* MakePivot(engine::Transform* parent, const std::string& name, float y);

/// Destroys, at once, every model under `pivot`.
void Clear(engine::Transform* pivot);

/// Draws `cat` over `panel` (see UIModelOrder).
void ShowOver(engine::GameObject* cat, engine::ui::UIPanel* panel);

/// The clip player of a cat model (added on first use).
AnimationPlayer* Player(engine::GameObject* cat);

}  // namespace CatStage
