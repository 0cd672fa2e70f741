/*
 * Registers one loader for clips and one for controllers; both claim ".json", so the requested
 * type tells them apart, and each loads from the second string, the path.
 */
#include "platform/anim/AnimResources.h"

#include "platform/anim/AnimationClip.h"
#include "platform/anim/AnimatorController.h"
#include "platform/engine/Resources.h"

namespace engine {

void RegisterAnimationResources() {
  Resources::RegisterLoader<AnimationClip>(
      {".json"}, [](const std::string&, const std::string& path) { return AnimationClip::Load(path); });
  Resources::RegisterLoader<AnimatorController>(
      {".json"}, [](const std::string&, const std::string& path) { return AnimatorController::Load(path); });
}

}  // namespace engine
