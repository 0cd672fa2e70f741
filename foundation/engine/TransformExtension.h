#pragma once
// Per-component setters and adders for a transform's position, scale and
// rotation; activation toggles; names and layers; placement helpers; and the
// component queries of SceneObjectExtension started at a transform.
//
// Null transforms raise NullReferenceError. Main thread only: the setters go
// through one shared scratch vector.

#include <string>
#include <string_view>
#include <vector>

#include "foundation/engine/SceneObjectExtension.h"
#include "platform/engine/Transform.h"

namespace Korvi {

class TransformExtension {
 public:
  using Transform = engine::Transform;
  using Vector3 = engine::Vector3;

  static void SetPositionX(Transform* tf, float v);
  static void SetPositionY(Transform* tf, float v);
  static void SetPositionZ(Transform* tf, float v);
  static void AddPositionX(Transform* tf, float v);
  static void AddPositionY(Transform* tf, float v);
  static void AddPositionZ(Transform* tf, float v);
  static void AddPosition(Transform* tf, Vector3 v);
  static void SetLocalPositionX(Transform* tf, float v);
  static void SetLocalPositionY(Transform* tf, float v);
  /// Only z changes; x and y stay (panels use it for their depth).
  static void SetLocalPositionZ(Transform* tf, float v);
  static void AddLocalPositionX(Transform* tf, float v);
  static void AddLocalPositionY(Transform* tf, float v);
  static void AddLocalPositionZ(Transform* tf, float v);
  static void AddLocalPosition(Transform* tf, Vector3 v);
  static void SetLocalScaleX(Transform* tf, float v);
  static void SetLocalScaleY(Transform* tf, float v);
  static void SetLocalScaleZ(Transform* tf, float v);
  static void AddLocalScaleX(Transform* tf, float v);
  static void AddLocalScaleY(Transform* tf, float v);
  static void AddLocalScaleZ(Transform* tf, float v);
  static void AddLocalScale(Transform* tf, Vector3 v);
  /// One world Euler angle in degrees; the other two kept as read back.
  static void SetRotationX(Transform* tf, float v);
  static void SetRotationY(Transform* tf, float v);
  static void SetRotationZ(Transform* tf, float v);

  /// Acts only when the object's active-in-hierarchy state differs from
  /// `active`, then sets the own flag. So under an inactive ancestor a hide
  /// does nothing (the own flag stays set) while a show sets a clear own flag.
  /// SceneObjectExtension::ToggleActive is the variant that tests the own flag.
  static void ToggleActive(Transform* tf, bool active);
  /// ToggleActive with the negation of the active-in-hierarchy state.
  static void ToggleActive(Transform* tf);
  static void Flush(Transform* tf);
  template <class T>
  static void ToggleItems(const std::vector<T*>& items, int index, bool onlyOne, bool reversed) {
    for (size_t i = 0; i < items.size(); i++) {
      int idx = static_cast<int>(i);
      bool on = onlyOne ? (reversed ? idx != index : idx == index) : (reversed ? idx > index : idx <= index);
      ToggleActive(items[i], on);
    }
  }
  /// Names from the root down, joined by "/".
  static std::string GetFullName(Transform* tf);
  static engine::GameObject* FindSceneObject(Transform* tf, std::string_view name);
  static void SetLayer(Transform* tf, int layer);
  /// The state names of tf's legacy animation component, in its order; empty
  /// when it has none.
  static std::vector<std::string> GetAnimationNames(Transform* tf);

  /// The rotation looking from tf towards targetPos with tf's own up; the
  /// identity when the squared distance is 0.1 or less.
  static engine::Quaternion LookRotation(Transform* tf, Vector3 targetPos);
  /// Scales to `scale` around `pivot`, applying the x ratio to every axis of
  /// the offset (uniform scaling assumed). A current x scale of 0 only sets
  /// the scale: the ratio is undefined and the position is kept.
  static void ScaleAround(Transform* tf, Vector3 pivot, Vector3 scale);
  /// The world position plus the centre of tf's sphere collider, else of its
  /// box collider (added as stored: not rotated or scaled), else the position.
  static Vector3 GetCenterPosition(Transform* tf);

  template <class T>
  static bool Has(Transform* tf) { return SceneObjectExtension::Has<T>(scene_detail::Require(tf)); }
  template <class T>
  static T* Get(Transform* tf, bool upwards = false, bool includeInactive = false) {
    return SceneObjectExtension::Get<T>(scene_detail::Require(tf), upwards, includeInactive);
  }
  template <class T>
  static T* GetComponentInParent(Transform* tf, bool includeInactive) {
    return SceneObjectExtension::GetComponentInParent<T>(scene_detail::Require(tf), includeInactive);
  }
  template <class T>
  static T* GetFirst(Transform* tf) { return SceneObjectExtension::GetFirst<T>(scene_detail::Require(tf)); }
  template <class T>
  static T* GetFirst(Transform* tf, const std::function<bool(T*)>& predicate) {
    return SceneObjectExtension::GetFirst<T>(scene_detail::Require(tf), predicate);
  }
  template <class T>
  static std::vector<T*> GetAll(Transform* tf) { return SceneObjectExtension::GetAll<T>(scene_detail::Require(tf)); }
  template <class T>
  static std::vector<T*> GetAll(Transform* tf, const std::function<bool(T*)>& predicate) {
    return SceneObjectExtension::GetAll<T>(scene_detail::Require(tf), predicate);
  }
  template <class T>
  static T* GetOrAddComponent(Transform* tf) { return SceneObjectExtension::GetOrAddComponent<T>(scene_detail::Require(tf)); }
  template <class T>
  static void SafeDestroyComponent(Transform* tf) {
    SceneObjectExtension::SafeDestroyComponent<T>(scene_detail::Require(tf));
  }
};

}  // namespace Korvi
