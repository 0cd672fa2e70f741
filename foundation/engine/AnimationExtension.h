#pragma once
// Thin helpers over the legacy animation component, 2D casts, a radial push
// on 2D bodies and a trigger forwarder.

#include <functional>
#include <span>
#include <string>
#include <vector>

#include "platform/anim/Animation.h"
#include "platform/anim/Collider.h"
#include "platform/anim/Collider2D.h"
#include "platform/anim/Rigidbody2D.h"
#include "platform/anim/TriggerReceiver.h"

namespace Korvi {

/// The forms without a name use the default clip's name. Unless said
/// otherwise a missing component or state raises NullReferenceError.
class AnimationExtension {
 public:
  /// Every state's name in the component's order; empty for a null component.
  static std::vector<std::string> GetAnimationNames(const engine::Animation* anim);
  /// The state's time over its length, wrapped past the end and clamped to
  /// 0..1; NaN for a zero-length state.
  static float GetProgress(const engine::Animation* anim);
  static float GetProgress(const engine::Animation* anim, const std::string& name);
  /// Nothing for a null component.
  static void SetSpeed(engine::Animation* anim, float speed);
  /// Nothing when the component or the state is missing.
  static void SetSpeed(engine::Animation* anim, const std::string& name, float speed);
  /// Freezes the animation at `time`: stopped, speed 1, posed now.
  static void Stop(engine::Animation* anim, float time);
  static void Stop(engine::Animation* anim, const std::string& name, float time);
  /// Jumps to the default clip's end and holds.
  static void Finish(engine::Animation* anim);
  static void NormalPlay(engine::Animation* anim, float speed);
  static void NormalPlay(engine::Animation* anim, const std::string& name, float speed);
  static void ReversePlay(engine::Animation* anim);
  static void ReversePlay(engine::Animation* anim, const std::string& name);
};

class AnimationUtil {
 public:
  /// Plays the named state; an empty name does nothing.
  static void Play(engine::Animation* anim, const std::string& name);
};

class Collider2DExtension {
 public:
  /// Shape cast of `origin` (at most 16 hits, colliders on the same body
  /// ignored), keeping the hits whose object's layer is in `layerMask`, packed
  /// into `results`. More accepted hits than `results` holds raise
  /// OutOfRangeError after the ones that fit are written.
  static int Cast2D(const engine::Collider2D* origin, engine::Vector2 direction, std::span<engine::RaycastHit2D> results,
                    float distance, int layerMask);
  /// Along the origin's up direction.
  static int Cast2D(const engine::Collider2D* origin, std::span<engine::RaycastHit2D> results, float distance,
                    int layerMask);
  /// One ray from the transform's position; the hit goes to results[0].
  static int Cast2D(const engine::Transform* origin, engine::Vector2 direction, std::span<engine::RaycastHit2D> results,
                    float distance, int layerMask);
  static int Cast2D(const engine::Transform* origin, std::span<engine::RaycastHit2D> results, float distance,
                    int layerMask);
};

/// Edits of a sphere or box collider's centre (a local offset).
class ColliderExtension {
 public:
  static void SetCenterX(engine::Collider* c, float v) { Req(c)->center.x = v; }
  static void SetCenterY(engine::Collider* c, float v) { Req(c)->center.y = v; }
  static void SetCenterZ(engine::Collider* c, float v) { Req(c)->center.z = v; }
  static void AddCenterX(engine::Collider* c, float v) { Req(c)->center.x += v; }
  static void AddCenterY(engine::Collider* c, float v) { Req(c)->center.y += v; }
  static void AddCenterZ(engine::Collider* c, float v) { Req(c)->center.z += v; }
  static void AddCenter(engine::Collider* c, engine::Vector3 v) { Req(c)->center += v; }

 private:
  static engine::Collider* Req(engine::Collider* c);
};

class RigidbodyExtension {
 public:
  /// Pushes the body away from `explosionPosition` with a force falling from
  /// `explosionForce` at the centre to 0 at `explosionRadius`; bodies at the
  /// centre get no radial push, bodies beyond the radius none at all.
  static void AddExplosionForce(engine::Rigidbody2D* body, float explosionForce, engine::Vector3 explosionPosition,
                                float explosionRadius);
  /// The same plus an upward force explosionForce x (1 - upliftModifier / explosionRadius).
  static void AddExplosionForce(engine::Rigidbody2D* body, float explosionForce, engine::Vector3 explosionPosition,
                                float explosionRadius, float upliftModifier);
};

/// Runs its callbacks, in list order, when a trigger contact starts or ends.
class ColliderEventProxy : public engine::Behaviour, public engine::TriggerReceiver2D {
 public:
  std::vector<std::function<void()>> onTriggerEnter;
  std::vector<std::function<void()>> onTriggerExit;
  void OnTriggerEnter2D(engine::Collider2D* other) override;
  void OnTriggerExit2D(engine::Collider2D* other) override;
};

}  // namespace Korvi
