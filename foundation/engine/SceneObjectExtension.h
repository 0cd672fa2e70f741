#pragma once
// Helpers over the scene graph: show and hide through the own active flag,
// names and paths, layers, and typed component lookups.
//
// Scene objects and components are passed as pointers; a null pointer (a
// destroyed object read through its Ref is null too) raises NullReferenceError,
// except in SceneObjectUtil::GetActive, which answers false.
//
// The "children search" below is the engine's: the object itself first, then
// its descendants depth first, skipping inactive objects.

#include <algorithm>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "foundation/runtime/Errors.h"
#include "platform/engine/Behaviour.h"
#include "platform/engine/GameObject.h"

namespace Korvi {

namespace scene_detail {
inline engine::GameObject* Require(engine::GameObject* go) {
  if (!go) throw NullReferenceError();
  return go;
}
inline engine::GameObject* Require(const engine::Component* c) {
  if (!c) throw NullReferenceError();
  return c->gameObject();
}
}  // namespace scene_detail

class SceneObjectExtension {
 public:
  /// Sets the own active flag, and only when it differs, so that enable and
  /// disable handling runs only on a real change. The state of the ancestors
  /// is not looked at: an object under an inactive parent is still switched.
  static void ToggleActive(engine::GameObject* go, bool active);
  /// Flips the own active flag.
  static void ToggleActive(engine::GameObject* go);
  /// Off, then on: an active object sees one disable and one enable; an
  /// inactive one ends up switched on.
  static void Flush(engine::GameObject* go);

  /// Item i gets ToggleActive with: onlyOne: i == index (reversed: i != index);
  /// neither: i <= index; reversed only: i > index. The count is read again at
  /// every step. Works on lists of scene objects or of components.
  template <class T>
  static void ToggleItems(const std::vector<T*>& items, int index, bool onlyOne, bool reversed) {
    for (size_t i = 0; i < items.size(); i++) {
      int idx = static_cast<int>(i);
      bool on = onlyOne ? (reversed ? idx != index : idx == index) : (reversed ? idx > index : idx <= index);
      ToggleActive(scene_detail::Require(items[i]), on);
    }
  }

  /// Names of the ancestors, root first, each followed by "/", then its own name.
  static std::string GetFullName(engine::GameObject* go);
  /// The child lookup by name or "/" path; failing that, the first object of
  /// the children search (itself included) whose name equals `name`; else null.
  static engine::GameObject* FindSceneObject(engine::GameObject* go, std::string_view name);
  /// Sets `layer` on the object and on every object of the children search;
  /// inactive descendants keep theirs.
  static void SetLayer(engine::GameObject* go, int layer);

  template <class T>
  static T* GetComponentInParent(engine::GameObject* go, bool includeInactive) {
    scene_detail::Require(go);
    if (!includeInactive) return go->GetComponentInParent<T>(false);
    for (engine::Transform* t = go->transform(); t; t = t->parent())
      if (T* c = t->gameObject()->GetComponent<T>()) return c;
    return nullptr;
  }
  /// The own T; when there is none and `upwards`, GetComponentInParent.
  template <class T>
  static T* Get(engine::GameObject* go, bool upwards = false, bool includeInactive = false) {
    if (T* c = scene_detail::Require(go)->GetComponent<T>()) return c;
    return upwards ? GetComponentInParent<T>(go, includeInactive) : nullptr;
  }
  /// The own Ts, then those of the children search, each once, in that order.
  template <class T>
  static std::vector<T*> GetAll(engine::GameObject* go) {
    std::vector<T*> out = scene_detail::Require(go)->GetComponents<T>();
    for (T* c : go->GetComponentsInChildren<T>(false))
      if (std::find(out.begin(), out.end(), c) == out.end()) out.push_back(c);
    return out;
  }
  template <class T>
  static std::vector<T*> GetAll(engine::GameObject* go, const std::function<bool(T*)>& predicate) {
    std::vector<T*> out;
    for (T* c : GetAll<T>(go))
      if (predicate(c)) out.push_back(c);
    return out;
  }
  /// The own T, else the first of the children search, else null.
  template <class T>
  static T* GetFirst(engine::GameObject* go) {
    if (T* c = scene_detail::Require(go)->GetComponent<T>()) return c;
    return go->GetComponentInChildren<T>(false);
  }
  template <class T>
  static T* GetFirst(engine::GameObject* go, const std::function<bool(T*)>& predicate) {
    T* own = scene_detail::Require(go)->GetComponent<T>();
    if (own && predicate(own)) return own;
    for (T* c : go->GetComponentsInChildren<T>(false))
      if (predicate(c)) return c;
    return nullptr;
  }
  template <class T>
  static T* GetOrAddComponent(engine::GameObject* go) {
    if (T* c = scene_detail::Require(go)->GetComponent<T>()) return c;
    return go->AddComponent<T>();
  }
  template <class T>
  static bool Has(engine::GameObject* go) {
    return scene_detail::Require(go)->GetComponent<T>() != nullptr;
  }
  /// Destroys the own T at once, if there is one.
  template <class T>
  static void SafeDestroyComponent(engine::GameObject* go) {
    if (T* c = scene_detail::Require(go)->GetComponent<T>()) engine::Object::DestroyImmediate(c);
  }
};

/// The same operations on a scripted component, applied to its scene object.
class BehaviourExtension {
 public:
  static void ToggleActive(engine::Behaviour* b, bool active) {
    SceneObjectExtension::ToggleActive(scene_detail::Require(b), active);
  }
  static void ToggleActive(engine::Behaviour* b) { SceneObjectExtension::ToggleActive(scene_detail::Require(b)); }
  static void Flush(engine::Behaviour* b) { SceneObjectExtension::Flush(scene_detail::Require(b)); }
  template <class T>
  static void ToggleItems(const std::vector<T*>& items, int index, bool onlyOne, bool reversed) {
    SceneObjectExtension::ToggleItems(items, index, onlyOne, reversed);
  }
  static std::string GetFullName(engine::Behaviour* b) { return SceneObjectExtension::GetFullName(scene_detail::Require(b)); }
  static engine::GameObject* FindSceneObject(engine::Behaviour* b, std::string_view name) {
    return SceneObjectExtension::FindSceneObject(scene_detail::Require(b), name);
  }
  static void SetLayer(engine::Behaviour* b, int layer) { SceneObjectExtension::SetLayer(scene_detail::Require(b), layer); }
  template <class T>
  static T* Get(engine::Behaviour* b, bool upwards = false, bool includeInactive = false) {
    return SceneObjectExtension::Get<T>(scene_detail::Require(b), upwards, includeInactive);
  }
  template <class T>
  static T* GetComponentInParent(engine::Behaviour* b, bool includeInactive) {
    return SceneObjectExtension::GetComponentInParent<T>(scene_detail::Require(b), includeInactive);
  }
  template <class T>
  static std::vector<T*> GetAll(engine::Behaviour* b) { return SceneObjectExtension::GetAll<T>(scene_detail::Require(b)); }
  template <class T>
  static std::vector<T*> GetAll(engine::Behaviour* b, const std::function<bool(T*)>& predicate) {
    return SceneObjectExtension::GetAll<T>(scene_detail::Require(b), predicate);
  }
  template <class T>
  static T* GetFirst(engine::Behaviour* b) { return SceneObjectExtension::GetFirst<T>(scene_detail::Require(b)); }
  template <class T>
  static T* GetFirst(engine::Behaviour* b, const std::function<bool(T*)>& predicate) {
    return SceneObjectExtension::GetFirst<T>(scene_detail::Require(b), predicate);
  }
  template <class T>
  static T* GetOrAddComponent(engine::Behaviour* b) {
    return SceneObjectExtension::GetOrAddComponent<T>(scene_detail::Require(b));
  }
  template <class T>
  static bool Has(engine::Behaviour* b) { return SceneObjectExtension::Has<T>(scene_detail::Require(b)); }
  template <class T>
  static void SafeDestroyComponent(engine::Behaviour* b) {
    SceneObjectExtension::SafeDestroyComponent<T>(scene_detail::Require(b));
  }
};

/// The component lookups on any component, for its scene object.
class ComponentExtension {
 public:
  template <class T>
  static T* Get(const engine::Component* c, bool upwards = false, bool includeInactive = false) {
    return SceneObjectExtension::Get<T>(scene_detail::Require(c), upwards, includeInactive);
  }
  template <class T>
  static std::vector<T*> GetAll(const engine::Component* c) {
    return SceneObjectExtension::GetAll<T>(scene_detail::Require(c));
  }
  template <class T>
  static std::vector<T*> GetAll(const engine::Component* c, const std::function<bool(T*)>& predicate) {
    return SceneObjectExtension::GetAll<T>(scene_detail::Require(c), predicate);
  }
  template <class T>
  static T* GetComponentInParent(const engine::Component* c, bool includeInactive) {
    return SceneObjectExtension::GetComponentInParent<T>(scene_detail::Require(c), includeInactive);
  }
  template <class T>
  static T* GetFirst(const engine::Component* c) { return SceneObjectExtension::GetFirst<T>(scene_detail::Require(c)); }
  template <class T>
  static T* GetFirst(const engine::Component* c, const std::function<bool(T*)>& predicate) {
    return SceneObjectExtension::GetFirst<T>(scene_detail::Require(c), predicate);
  }
  template <class T>
  static T* GetOrAddComponent(const engine::Component* c) {
    return SceneObjectExtension::GetOrAddComponent<T>(scene_detail::Require(c));
  }
  template <class T>
  static bool Has(const engine::Component* c) { return SceneObjectExtension::Has<T>(scene_detail::Require(c)); }
  template <class T>
  static void SafeDestroyComponent(const engine::Component* c) {
    SceneObjectExtension::SafeDestroyComponent<T>(scene_detail::Require(c));
  }
};

/// Null-safe active tests.
class SceneObjectUtil {
 public:
  /// False when null or disabled; else its object's active-in-hierarchy flag.
  static bool GetActive(const engine::Behaviour* b) {
    return b && b->enabled() && b->gameObject()->activeInHierarchy();
  }
  static bool GetActive(const engine::GameObject* go) { return go && go->activeInHierarchy(); }
  static bool GetActive(const engine::Transform* t) { return t && t->gameObject()->activeInHierarchy(); }
};

class Finder {
 public:
  /// Transforms of the active objects carrying `tag`, in the engine's order;
  /// with a parent, only its direct children. Always a new list.
  static std::vector<engine::Transform*> GetTransformWithTag(std::string_view tag, engine::Transform* parent = nullptr);
};

/// Membership of a layer in a 32-bit layer mask (the layer's low five bits).
class LayerExtension {
 public:
  static bool Contains(int layerMask, int layer) {
    return (static_cast<unsigned>(layerMask) >> (static_cast<unsigned>(layer) & 31u) & 1u) != 0;
  }
  static bool Contains(int layerMask, const engine::GameObject* go) {
    return Contains(layerMask, scene_detail::Require(const_cast<engine::GameObject*>(go))->layer());
  }
  /// A collider (or any component): the layer of its scene object.
  static bool Contains(int layerMask, const engine::Component* c) {
    return Contains(layerMask, scene_detail::Require(c)->layer());
  }
};

}  // namespace Korvi
