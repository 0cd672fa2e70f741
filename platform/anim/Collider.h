#pragma once
// 3D colliders for picking: a box or a sphere around a centre in their
// object's local space, moved, turned and scaled with it. Enabled colliders
// on active objects answer Physics ray casts; the object's layer decides
// which layer masks see them.

#include "platform/anim/Ray.h"
#include "platform/engine/Behaviour.h"
#include "platform/engine/Ref.h"

namespace engine {

class Collider;
class Transform;

struct RaycastHit {
  Ref<Collider> collider;  // weak; null when nothing was hit
  Vector3 point;
  Vector3 normal;
  float distance = 0;
  Transform* transform() const;
  explicit operator bool() const { return collider.get() != nullptr; }
};

class Collider : public Behaviour {
 public:
  Vector3 center;
  bool isTrigger = false;

  /// Where the ray enters this collider within `maxDistance`; a ray that
  /// starts inside does not hit it, as the engine's casts do not.
  virtual bool Raycast(const Ray& ray, RaycastHit& hit, float maxDistance) const = 0;
  /// World axis-aligned bounds.
  virtual Bounds bounds() const = 0;

  bool IsLive() const { return isActiveAndEnabled(); }
  long serial() const { return serial_; }

  void OnEnable() override;
  void OnDisable() override;

 private:
  long serial_ = 0;
};

class BoxCollider : public Collider {
 public:
  Vector3 size{1, 1, 1};
  bool Raycast(const Ray& ray, RaycastHit& hit, float maxDistance) const override;
  Bounds bounds() const override;
};

class SphereCollider : public Collider {
 public:
  float radius = 0.5f;
  /// Scaled by the largest of the object's scales.
  bool Raycast(const Ray& ray, RaycastHit& hit, float maxDistance) const override;
  Bounds bounds() const override;
  Vector3 worldCenter() const;
  float worldRadius() const;
};

}  // namespace engine
