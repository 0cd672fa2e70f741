#pragma once
// GameObject: a named node of the scene with a Transform and components.
// Made by GameObject::Create (or a template); owned by the engine until it is
// destroyed. Hold it with Ref<GameObject> across frames.

#include <concepts>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Object.h"
#include "platform/engine/Scene.h"
#include "platform/engine/Transform.h"

namespace engine {

class GameObject final : public Object {
 public:
  /// A new active game object with a Transform: under `parent` (keeping local
  /// values at zero) or at the top level of the active scene. Its activity in
  /// the hierarchy follows the parent.
  static GameObject* Create(std::string name = "GameObject", Transform* parent = nullptr);

  const std::string& name() const { return name_; }
  void SetName(std::string name) { name_ = std::move(name); }
  /// "Untagged" unless set.
  const std::string& tag() const { return tag_; }
  void SetTag(std::string tag) { tag_ = std::move(tag); }
  bool CompareTag(std::string_view tag) const { return tag_ == tag; }
  int layer() const { return layer_; }
  void SetLayer(int layer) { layer_ = layer; }

  bool activeSelf() const { return activeSelf_; }
  /// Active itself and every ancestor active.
  bool activeInHierarchy() const { return activeInHierarchy_; }
  /// Awake/OnEnable or OnDisable run for the affected subtree inside this
  /// call, parents before children; deactivating also stops the routines of
  /// every behaviour in the subtree.
  void SetActive(bool value);

  Transform* transform() const { return transform_; }
  Scene scene() const;
  /// The resource path of the template this object was built from, or "".
  const std::string& templatePath() const { return templatePath_; }

  /// Adds a new T. When the object is active in the hierarchy, T's Awake (and
  /// OnEnable if enabled) runs inside this call, and T is already findable
  /// there. Adding a second Transform is refused (null, error line).
  template <class T>
  requires std::derived_from<T, Component> && std::default_initializable<T> T* AddComponent() {
    if constexpr (std::is_same_v<T, Transform>) {
      RefuseSecondTransform();
      return nullptr;
    } else {
      auto owned = std::make_unique<T>();
      T* raw = owned.get();
      Attach(std::move(owned));
      return raw;
    }
  }

  /// The first component of type T (in the order added), or null.
  template <class T>
  T* GetComponent() const {
    if constexpr (std::is_same_v<T, Transform>) return transform_;
    for (auto& c : components_)
      if (auto* t = ComponentCast<T>(c.get())) return t;
    return nullptr;
  }
  template <class T>
  std::vector<T*> GetComponents() const {
    std::vector<T*> out;
    for (auto& c : components_)
      if (auto* t = ComponentCast<T>(c.get())) out.push_back(t);
    return out;
  }
  /// This object first, then its descendants depth first; only objects active
  /// in the hierarchy unless includeInactive.
  template <class T>
  T* GetComponentInChildren(bool includeInactive = false) const {
    T* found = nullptr;
    VisitTree(includeInactive, [&](const GameObject* go) {
      found = go->GetComponent<T>();
      return found == nullptr;
    });
    return found;
  }
  template <class T>
  std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const {
    std::vector<T*> out;
    VisitTree(includeInactive, [&](const GameObject* go) {
      for (auto* t : go->GetComponents<T>()) out.push_back(t);
      return true;
    });
    return out;
  }
  /// This object, then its ancestors; only active ones unless includeInactive.
  template <class T>
  T* GetComponentInParent(bool includeInactive = false) const {
    for (const Transform* t = transform_; t; t = t->parent()) {
      const GameObject* go = t->gameObject();
      if (!includeInactive && !go->activeInHierarchy()) continue;
      if (auto* c = go->GetComponent<T>()) return c;
    }
    return nullptr;
  }
  int componentCount() const { return static_cast<int>(components_.size()); }
  Component* GetComponentAt(int index) const { return components_.at(index).get(); }

  /// An active game object by name, or by a path from a top-level object
  /// ("Canvas/Panel"); a leading "/" keeps the search to top-level objects
  /// ("/Canvas" is the top-level Canvas, never a child of that name); null if none.
  static GameObject* Find(std::string_view nameOrPath);
  /// The first active game object with `tag`; null if none.
  static GameObject* FindWithTag(std::string_view tag);
  static GameObject* FindGameObjectWithTag(std::string_view tag) { return FindWithTag(tag); }
  static std::vector<GameObject*> FindGameObjectsWithTag(std::string_view tag);

  /// Visits this object and its descendants depth first, parents first,
  /// skipping inactive subtrees unless includeInactive; stops when `visit`
  /// answers false.
  void VisitTree(bool includeInactive, const std::function<bool(const GameObject*)>& visit) const;

 private:
  friend class World;
  friend class Object;
  explicit GameObject(std::string name);
  void Attach(std::unique_ptr<Component> component);
  static void RefuseSecondTransform();
  bool VisitTreeImpl(bool includeInactive, const std::function<bool(const GameObject*)>& visit) const;

  std::string name_;
  std::string tag_ = "Untagged";
  int layer_ = 0;
  bool activeSelf_ = true;
  bool activeInHierarchy_ = false;
  bool hidden_ = false;  // engine-internal objects never found
  bool dying_ = false;   // inside DestroyImmediate
  int sceneHandle_ = 0;  // meaningful on top-level objects
  size_t worldIndex_ = 0;
  std::string templatePath_;
  Transform* transform_ = nullptr;  // also components_[0]
  std::vector<std::unique_ptr<Component>> components_;
};

// ---- Component shorthands and Object's finds ----

template <class T>
T* Component::GetComponent() const {
  return gameObject_->GetComponent<T>();
}
template <class T>
std::vector<T*> Component::GetComponents() const {
  return gameObject_->GetComponents<T>();
}
template <class T>
T* Component::GetComponentInChildren(bool includeInactive) const {
  return gameObject_->GetComponentInChildren<T>(includeInactive);
}
template <class T>
std::vector<T*> Component::GetComponentsInChildren(bool includeInactive) const {
  return gameObject_->GetComponentsInChildren<T>(includeInactive);
}
template <class T>
T* Component::GetComponentInParent(bool includeInactive) const {
  return gameObject_->GetComponentInParent<T>(includeInactive);
}

namespace detail {
/// Every live, findable game object in creation order; stops when `visit` answers false.
void ForEachGameObject(const std::function<bool(GameObject*)>& visit);
}  // namespace detail

template <class T>
T* Object::FindObjectOfType(bool includeInactive) {
  T* found = nullptr;
  detail::ForEachGameObject([&](GameObject* go) {
    if (!includeInactive && !go->activeInHierarchy()) return true;
    found = go->GetComponent<T>();
    return found == nullptr;
  });
  return found;
}
template <class T>
std::vector<T*> Object::FindObjectsOfType(bool includeInactive) {
  std::vector<T*> out;
  detail::ForEachGameObject([&](GameObject* go) {
    if (includeInactive || go->activeInHierarchy())
      for (auto* c : go->GetComponents<T>()) out.push_back(c);
    return true;
  });
  return out;
}

}  // namespace engine
