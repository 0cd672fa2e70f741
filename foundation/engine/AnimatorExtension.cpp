/*
 * Answers questions about an animator layer by first choosing its focused state, then reading
 * time, length, name or hash from that one snapshot. The playing and timing queries go through
 * GetFocusStateInfo, and SetTime goes through GetFocusClipInfo, which makes the same choice for
 * clips. The clip length lookups instead read the controller's clip list and ignore the layer.
 * Nothing is cached, so each call reads the animator afresh.
 */
#include "foundation/engine/AnimatorExtension.h"

namespace Korvi {

using engine::Animator;
using engine::AnimatorStateInfo;

namespace {
// Normalised time counts in state lengths: 0.75 is still running and 1 has ended, unless the state
// loops.
bool Runs(const AnimatorStateInfo& info) { return info.loop || info.normalizedTime < 1; }
}  // namespace

bool AnimatorExtension::HasParameter(const Animator* animator, const std::string& name) {
  if (!animator) return false;
  for (const auto& p : animator->parameters())
    if (p.name == name) return true;
  return false;
}

AnimatorStateInfo AnimatorExtension::GetFocusStateInfo(const Animator* animator, int layerIndex) {
  if (!animator) return {};
  return animator->IsInTransition(layerIndex) ? animator->GetNextAnimatorStateInfo(layerIndex)
                                              : animator->GetCurrentAnimatorStateInfo(layerIndex);
}

// The empty optional marks a null animator, which keeps it distinct from a focused state that has
// no clips.
std::optional<std::vector<engine::AnimatorClipInfo>> AnimatorExtension::GetFocusClipInfo(const Animator* animator,
                                                                                         int layerIndex) {
  if (!animator) return std::nullopt;
  return animator->IsInTransition(layerIndex) ? animator->GetNextAnimatorClipInfo(layerIndex)
                                              : animator->GetCurrentAnimatorClipInfo(layerIndex);
}

bool AnimatorExtension::IsPlaying(const Animator* animator, int layerIndex) {
  // The null test comes first so that Runs does not judge the default info returned for a null
  // animator.
  return animator && Runs(GetFocusStateInfo(animator, layerIndex));
}

bool AnimatorExtension::IsPlaying(const Animator* animator, const std::string& stateName, int layerIndex) {
  if (!animator || stateName.empty()) return false;
  // The constant already ends in a dot, while other layer names need one added: "Run" becomes
  // "Base Layer.Run" on layer 0 and "Arms.Run" on a layer named "Arms".
  std::string prefix = layerIndex == 0 ? BASE_LAYER_NAME : animator->GetLayerName(layerIndex) + ".";
  AnimatorStateInfo info = GetFocusStateInfo(animator, layerIndex);
  // During a transition the focus is the incoming state, so the state being left already answers
  // false.
  return info.IsName(prefix + stateName) && Runs(info);
}

bool AnimatorExtension::IsPlayingHash(const Animator* animator, int fullPathHash, int layerIndex) {
  if (!animator) return false;
  AnimatorStateInfo info = GetFocusStateInfo(animator, layerIndex);
  return info.fullPathHash == fullPathHash && Runs(info);
}

float AnimatorExtension::GetAnimatorStateLength(const Animator* animator, int layerIndex) {
  return animator ? GetFocusStateInfo(animator, layerIndex).length : 0;
}

float AnimatorExtension::GetAnimationClipLengh(const Animator* animator, int) {
  if (!animator || !animator->runtimeAnimatorController()) return 0;
  auto clips = animator->runtimeAnimatorController()->animationClips();
  // Only the first entry counts: if it is null the result is 0, even when later clips exist.
  return clips.empty() || !clips[0] ? 0 : clips[0]->length;
}

float AnimatorExtension::GetAnimationClipLengh(const Animator* animator, const std::string& clipName, int) {
  if (!animator || !animator->runtimeAnimatorController()) return 0;
  for (const auto& c : animator->runtimeAnimatorController()->animationClips())
    if (c && c->name == clipName) return c->length;
  return 0;
}

float AnimatorExtension::GetNormalizedTime(const Animator* animator, int layerIndex) {
  return animator ? GetFocusStateInfo(animator, layerIndex).normalizedTime : 0;
}

float AnimatorExtension::GetNormalizedTimeHash(const Animator* animator, int fullPathHash, int layerIndex) {
  if (!animator) return 0;
  AnimatorStateInfo info = GetFocusStateInfo(animator, layerIndex);
  // A 0 can also mean that the matching state has just begun.
  return info.fullPathHash == fullPathHash ? info.normalizedTime : 0;
}

float AnimatorExtension::GetTime(const Animator* animator, int layerIndex) {
  if (!animator) return 0;
  AnimatorStateInfo info = GetFocusStateInfo(animator, layerIndex);
  // Not wrapped for loops: length 2 at normalised time 2.5 gives 5.
  return info.length * info.normalizedTime;
}

void AnimatorExtension::SetTime(Animator* animator, float time, int layerIndex) {
  if (!animator) return;
  auto clips = GetFocusClipInfo(animator, layerIndex);
  if (!clips || clips->empty() || !(*clips)[0].clip) return;
  // Takes a fraction of the length, unlike the product GetTime returns: for length 2, the point
  // GetTime reports as 1 is 0.5 here. The clip's name serves as the state name, so the two must
  // match.
  animator->Play((*clips)[0].clip->name, layerIndex, time);
}

}  // namespace Korvi
