#pragma once
// The cat models of the progression popups: a pivot scaled so that a cat
// template (in world units) stands at a readable size in the popup, and the
// model's clip player.

#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"
#include "shell/anim/AnimationPlayer.h"

namespace CatStage {

/// An empty pivot under `parent` at height `y`, scaled for a cat model.
engine::Transform* MakePivot(engine::Transform* parent, const std::string& name, float y);

/// Destroys, at once, every model under `pivot`.
void Clear(engine::Transform* pivot);

/// The clip player of a cat model (added on first use).
AnimationPlayer* Player(engine::GameObject* cat);

}  // namespace CatStage
