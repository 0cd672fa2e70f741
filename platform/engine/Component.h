#pragma once
// Component: a part attached to one game object for its whole life. Made only
// by GameObject::AddComponent<T>() (T default-constructible, derived from
// Component); owned by its game object; destroyed with it or by Destroy.

#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/Object.h"

namespace engine {

class Component : public Object {
 public:
  /// The owning game object; never null while the component is alive.
  GameObject* gameObject() const { return gameObject_; }
  Transform* transform() const;
  /// The game object's name and tag (components have none of their own).
  const std::string& name() const;
  const std::string& tag() const;
  bool CompareTag(std::string_view tag) const;

  /// Shorthands for the same calls on gameObject().
  template <class T>
  T* GetComponent() const;
  template <class T>
  std::vector<T*> GetComponents() const;
  template <class T>
  T* GetComponentInChildren(bool includeInactive = false) const;
  template <class T>
  std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const;
  template <class T>
  T* GetComponentInParent(bool includeInactive = false) const;

 protected:
  Component() = default;

 private:
  friend class GameObject;
  friend class World;
  GameObject* gameObject_ = nullptr;  // the owner; outlives this component
};

}  // namespace engine
