#pragma once
// Transform: placement of a game object (local position, rotation and scale
// relative to its parent) and its place in the ordered tree of children.
// Coordinates are left-handed with y up; rotations are unit quaternions.

#include <string_view>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Math.h"

namespace engine {

class Transform final : public Component {
 public:
  Transform() = default;

  Vector3 localPosition() const { return localPosition_; }
  void SetLocalPosition(Vector3 p) {
    localPosition_ = p;
    MarkDirty();
  }
  Quaternion localRotation() const { return localRotation_; }
  void SetLocalRotation(Quaternion q) {
    localRotation_ = q;
    MarkDirty();
  }
  Vector3 localScale() const { return localScale_; }
  void SetLocalScale(Vector3 s) {
    localScale_ = s;
    MarkDirty();
  }
  Vector3 localEulerAngles() const { return localRotation_.eulerAngles(); }
  void SetLocalEulerAngles(Vector3 e) { SetLocalRotation(Quaternion::Euler(e)); }

  /// World placement, through every ancestor.
  Vector3 position() const;
  void SetPosition(Vector3 p);
  Quaternion rotation() const;
  void SetRotation(Quaternion q);
  Vector3 eulerAngles() const { return rotation().eulerAngles(); }
  void SetEulerAngles(Vector3 e) { SetRotation(Quaternion::Euler(e)); }
  /// World scale as the product of local scales (exact without rotated, non-uniform parents).
  Vector3 lossyScale() const;
  /// Cached until this transform or an ancestor changes.
  const Matrix4x4& localToWorldMatrix() const;
  Matrix4x4 worldToLocalMatrix() const { return localToWorldMatrix().inverse(); }
  Vector3 TransformPoint(Vector3 p) const { return localToWorldMatrix().MultiplyPoint3x4(p); }
  Vector3 InverseTransformPoint(Vector3 p) const { return worldToLocalMatrix().MultiplyPoint3x4(p); }
  Vector3 TransformDirection(Vector3 d) const { return rotation() * d; }
  Vector3 InverseTransformDirection(Vector3 d) const { return Quaternion::Inverse(rotation()) * d; }
  Vector3 right() const { return rotation() * Vector3::right(); }
  Vector3 up() const { return rotation() * Vector3::up(); }
  Vector3 forward() const { return rotation() * Vector3::forward(); }
  void Translate(Vector3 delta) { SetPosition(position() + delta); }

  Transform* parent() const { return parent_; }
  /// The topmost ancestor (this transform when it has no parent).
  Transform* root() const;
  /// Moves this transform under `parent` (null: to the top level), as its
  /// last child. With worldPositionStays the world placement is kept (local
  /// values recomputed), otherwise the local values are. Refuses (error line,
  /// no change) a parent that is this transform or one of its descendants.
  /// Activation follows the new parent: callbacks run inside this call.
  void SetParent(Transform* parent, bool worldPositionStays = true);
  bool IsChildOf(const Transform* ancestor) const;  // true for itself, as the original

  int childCount() const { return static_cast<int>(children_.size()); }
  /// The child at `index`; throws std::out_of_range outside [0, childCount).
  Transform* GetChild(int index) const;
  /// A descendant by a path of child names ("Panel/Button"), inactive ones
  /// included; the first match at each step; null if there is none.
  Transform* Find(std::string_view path) const;
  int GetSiblingIndex() const;
  /// Moves this transform among its siblings (clamped to the valid range).
  void SetSiblingIndex(int index);
  void SetAsFirstSibling() { SetSiblingIndex(0); }
  void SetAsLastSibling();
  const std::vector<Transform*>& children() const { return children_; }

 private:
  friend class World;
  friend class GameObject;
  // A dirty transform has dirty descendants; so a clean one has clean ancestors.
  void MarkDirty() {
    if (worldDirty_) return;
    worldDirty_ = true;
    for (Transform* child : children_) child->MarkDirty();
  }
  void MarkSubtreeDirty() {
    worldDirty_ = true;
    for (Transform* child : children_) child->MarkSubtreeDirty();
  }
  mutable Matrix4x4 world_;
  mutable bool worldDirty_ = true;
  Vector3 localPosition_{};
  Quaternion localRotation_{};
  Vector3 localScale_{1, 1, 1};
  Transform* parent_ = nullptr;       // weak: a parent outlives its children
  std::vector<Transform*> children_;  // weak: owned by the world through their game objects
};

}  // namespace engine
