/*
 * Computes world placement from local values by walking up the parent chain, and keeps the order
 * of siblings. World setters convert into the parent's space and store local values, whose setters
 * mark cached matrices dirty. Reparenting is handed to World, because it also changes activation
 * and scene.
 */
#include "platform/engine/Transform.h"

#include <stdexcept>
#include <string>

#include "platform/engine/GameObject.h"
#include "platform/engine/World.h"

namespace engine {

const Matrix4x4& Transform::localToWorldMatrix() const {
  if (worldDirty_) {
    Matrix4x4 local = Matrix4x4::TRS(localPosition_, localRotation_, localScale_);
    // Asking the parent first refreshes its cache too, so a clean transform has clean ancestors,
    // which the early exit in MarkDirty relies on.
    world_ = parent_ ? parent_->localToWorldMatrix() * local : local;
    worldDirty_ = false;
  }
  return world_;
}

Vector3 Transform::position() const {
  return parent_ ? parent_->localToWorldMatrix().MultiplyPoint3x4(localPosition_) : localPosition_;
}

void Transform::SetPosition(Vector3 p) {
  SetLocalPosition(parent_ ? parent_->worldToLocalMatrix().MultiplyPoint3x4(p) : p);
}

Quaternion Transform::rotation() const { return parent_ ? parent_->rotation() * localRotation_ : localRotation_; }

void Transform::SetRotation(Quaternion q) {
  // Removes the parent's rotation from the left; normalizing stops rounding errors from building
  // up over repeated sets.
  SetLocalRotation(parent_ ? (Quaternion::Inverse(parent_->rotation()) * q).normalized() : q);
}

Vector3 Transform::lossyScale() const {
  return parent_ ? Vector3::Scale(parent_->lossyScale(), localScale_) : localScale_;
}

Transform* Transform::root() const {
  const Transform* t = this;
  while (t->parent_) t = t->parent_;
  return const_cast<Transform*>(t);
}

void Transform::SetParent(Transform* parent, bool worldPositionStays) {
  World::Get().SetParent(this, parent, worldPositionStays);
}

bool Transform::IsChildOf(const Transform* ancestor) const {
  for (const Transform* t = this; t; t = t->parent_)
    if (t == ancestor) return true;
  return false;
}

Transform* Transform::GetChild(int index) const {
  if (index < 0 || index >= childCount())
    throw std::out_of_range("Transform child index " + std::to_string(index) + " out of range on '" + name() + "'");
  return children_[static_cast<size_t>(index)];
}

Transform* Transform::Find(std::string_view path) const {
  const Transform* at = this;
  // "Panel/Button" looks for Panel among the children, then Button among Panel's. An empty path
  // returns this transform, and a trailing slash is ignored. There is no backtracking into a
  // second child of the same name.
  while (!path.empty()) {
    auto slash = path.find('/');
    std::string_view part = path.substr(0, slash);
    path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
    const Transform* next = nullptr;
    for (Transform* child : at->children_)
      if (child->name() == part) {
        next = child;
        break;
      }
    if (!next) return nullptr;
    at = next;
  }
  return const_cast<Transform*>(at);
}

int Transform::GetSiblingIndex() const {
  if (!parent_) return 0;
  auto& s = parent_->children_;
  for (size_t i = 0; i < s.size(); ++i)
    if (s[i] == this) return static_cast<int>(i);
  return 0;
}

void Transform::SetSiblingIndex(int index) {
  if (!parent_) return;
  auto& s = parent_->children_;
  int from = GetSiblingIndex();
  int to = std::clamp(index, 0, static_cast<int>(s.size()) - 1);
  if (from == to) return;
  Transform* self = s[from];
  s.erase(s.begin() + from);
  // The target is the index after removal: moving A to 2 in A B C D leaves B C D, then gives B C A
  // D.
  s.insert(s.begin() + to, self);
}

void Transform::SetAsLastSibling() {
  if (parent_) SetSiblingIndex(static_cast<int>(parent_->children_.size()) - 1);
}

}  // namespace engine
