#pragma once
// Queries over the state-machine animator. The focused state of a layer is the
// next state while the layer is in a transition, otherwise the current one.
// Every query answers false, 0 or nothing for a null animator.

#include <optional>
#include <string>
#include <vector>

#include "platform/anim/Animator.h"

namespace Korvi {

class AnimatorExtension {
 public:
  static constexpr const char* BASE_LAYER_NAME = "Base Layer.";

  static bool HasParameter(const engine::Animator* animator, const std::string& name);
  static engine::AnimatorStateInfo GetFocusStateInfo(const engine::Animator* animator, int layerIndex = 0);
  /// nullopt for a null animator.
  static std::optional<std::vector<engine::AnimatorClipInfo>> GetFocusClipInfo(const engine::Animator* animator,
                                                                              int layerIndex = 0);
  /// The focused state loops or has not reached its end.
  static bool IsPlaying(const engine::Animator* animator, int layerIndex = 0);
  /// The same for the state at "Base Layer." + name (layer 0) or
  /// "<layer name>." + name; false for an empty name.
  static bool IsPlaying(const engine::Animator* animator, const std::string& stateName, int layerIndex = 0);
  static bool IsPlayingHash(const engine::Animator* animator, int fullPathHash, int layerIndex = 0);
  static float GetAnimatorStateLength(const engine::Animator* animator, int layerIndex = 0);
  /// The first controller clip's length (the layer has no effect); 0 when none.
  static float GetAnimationClipLengh(const engine::Animator* animator, int layerIndex = 0);
  static float GetAnimationClipLengh(const engine::Animator* animator, const std::string& clipName, int layerIndex = 0);
  static float GetNormalizedTime(const engine::Animator* animator, int layerIndex = 0);
  /// 0 unless the focused state has that full-path hash.
  static float GetNormalizedTimeHash(const engine::Animator* animator, int fullPathHash, int layerIndex = 0);
  static float GetTime(const engine::Animator* animator, int layerIndex = 0);
  /// Plays the state named like the focused state's first clip at normalised `time`.
  static void SetTime(engine::Animator* animator, float time, int layerIndex = 0);
};

}  // namespace Korvi
