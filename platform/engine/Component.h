#pragma once
// Component: a part attached to one game object for its whole life. Made only
// by GameObject::AddComponent<T>() (T default-constructible, derived from
// Component); owned by its game object; destroyed with it or by Destroy.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <typeinfo>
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

/// dynamic_cast<T*>(c), with the answer worked out once for each concrete type: looking for a
/// kind of component walks every component of an object, every frame for a panel's widgets,
/// and each failed dynamic_cast compares type names. Within one concrete type a T lies at the
/// same place in every object, so the cast is remembered as that place (or as none).
template <class T>
T* ComponentCast(Component* c) {
  if (!c) return nullptr;
  struct Known {
    const std::type_info* type = nullptr;
    std::ptrdiff_t offset = 0;
    bool is = false;
  };
  static thread_local Known known[64];
  const std::type_info* type = &typeid(*c);
  Known& k = known[(reinterpret_cast<std::uintptr_t>(type) >> 4) % 64];
  if (k.type != type) {
    T* t = dynamic_cast<T*>(c);
    k = {type, t ? reinterpret_cast<char*>(t) - reinterpret_cast<char*>(c) : 0, t != nullptr};
    return t;
  }
  return k.is ? reinterpret_cast<T*>(reinterpret_cast<char*>(c) + k.offset) : nullptr;
}

}  // namespace engine
