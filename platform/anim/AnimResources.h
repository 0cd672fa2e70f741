#pragma once
// Makes Resources::Load<AnimationClip>("Anim/LAniCatClick_Idle") and
// Resources::Load<AnimatorController>(...) work. Start-up calls it once;
// calling it again does no harm.

namespace engine {

void RegisterAnimationResources();

}  // namespace engine
