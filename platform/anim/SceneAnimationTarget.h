#pragma once
// Writes clip curves onto a game object's tree: transforms, active flags,
// and colours through the colour access. Paths name descendants by child
// names relative to the root ("" is the root itself); a path that names no
// object is skipped.

#include <string>

#include "platform/anim/Animation.h"
#include "platform/anim/AnimationPlayback.h"
#include "platform/engine/Ref.h"

namespace engine {

class GameObject;

class SceneAnimationTarget : public AnimationTarget {
 public:
  explicit SceneAnimationTarget(GameObject& root) : root_(root) {}

  bool Read(const std::string& path, AnimatedProperty property, float& value) override;
  void Write(const std::string& path, AnimatedProperty property, float value) override;

  /// How colour curves reach objects (Animation::SetColorAccess sets it).
  static AnimatedColorAccess& colorAccess();

 private:
  GameObject* Find(const std::string& path);

  GameObject& root_;
  std::string lastPath_;
  Ref<GameObject> lastFound_;  // weak
};

}  // namespace engine
