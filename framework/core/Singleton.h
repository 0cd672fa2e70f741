#pragma once
// Singleton bases: one live instance of T, reached through a static
// accessor and made on first use.
//
//   class EventBusInternal : public SingletonMB<EventBusInternal> { ... };
//   EventBusInternal::instance()->...
//
// SingletonMB<T>: a component. The first read searches the loaded scenes for
// an active T; without one it makes the object "_" + T's short name with a T
// and keeps it across scene loads. T's own Awake may read instance(): it gets
// the component being made (the engine finds a component from the moment it is
// added), and no second object is made. A destroyed instance counts as absent.
// SingletonMB2<T>: the same, but the object made goes away with its scene.
// SingletonMBR<T>: the same, first trying the template named T's short name.
// SingletonSO<T>: a settings record loaded from Resources/Settings/<short name>.json
// through T::FromJson when T has one, else a default T; made once.
// SingletonClass<T>: a plain object made on first read.
//
// Each closed type has its own re-entrant lock; reads of a present instance take none.

#include <mutex>
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

#include "framework/core/TypeName.h"
#include "platform/engine/Behaviour.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Templates.h"

namespace Korvi {

namespace detail {

template <class T>
T* FindOrMakeSingleton(engine::Ref<T>& stored, const char* errorText, bool keepAcrossLoads, bool tryTemplate) {
  stored = engine::Object::FindObjectOfType<T>();
  if (engine::Object::FindObjectsOfType<T>().size() >= 2) {
    engine::Log::Error(errorText);
    return stored.get();
  }
  if (!stored && tryTemplate && engine::Templates::Exists(ShortTypeName<T>())) {
    if (engine::GameObject* go = engine::Templates::Instantiate(ShortTypeName<T>())) {
      if (T* found = go->GetComponent<T>()) {
        stored = found;
        engine::Object::DontDestroyOnLoad(go);
      } else {
        engine::Object::Destroy(go);
      }
    }
  }
  if (!stored) {
    engine::GameObject* go = engine::GameObject::Create("_" + ShortTypeName<T>());
    T* made = go->template AddComponent<T>();
    // Awake may already have stored the same component; store it in any case.
    stored = made;
    if (keepAcrossLoads) engine::Object::DontDestroyOnLoad(go);
  }
  return stored.get();
}

/// Reads Resources/Settings/<path>.json; nothing when it is missing or malformed (not logged).
std::optional<nlohmann::ordered_json> TryLoadSettings(const std::string& path);

}  // namespace detail

namespace detail {

// The three behaviour singletons differ only in their warning text, whether the
// instance survives scene loads, and whether a template is tried first; one
// base holds the lookup, each derived name keeps its own stored instance.
template <class T, class Traits>
class SingletonBehaviour : public engine::Behaviour {
 public:
  static T* instance() {
    if (T* present = instance_.get()) return present;
    std::lock_guard lock(syncRoot());
    return FindOrMakeSingleton<T>(instance_, Traits::kDuplicateError, Traits::kKeepAcrossLoads, Traits::kTryTemplate);
  }
  /// True when an instance is stored and not destroyed; never searches or makes one.
  static bool IsExistInstance() { return instance_.get() != nullptr; }

 private:
  static std::recursive_mutex& syncRoot() {
    static std::recursive_mutex m;
    return m;
  }
  static inline engine::Ref<T> instance_;
};

struct SingletonMBTraits {
  static constexpr const char* kDuplicateError =
      "[SingletonMB] Something went really wrong  - there should never be more than 1 singleton! Reopening the "
      "scene might fix it.";
  static constexpr bool kKeepAcrossLoads = true;
  static constexpr bool kTryTemplate = false;
};

struct SingletonMB2Traits {
  static constexpr const char* kDuplicateError =
      "[SingletonMB2] Something went really wrong  - there should never be more than 1 singleton! Reopening the "
      "scene might fix it.";
  static constexpr bool kKeepAcrossLoads = false;
  static constexpr bool kTryTemplate = false;
};

struct SingletonMBRTraits {
  static constexpr const char* kDuplicateError =
      "[SingletonMBR] Something went really wrong  - there should never be more than 1 singleton! Reopening the "
      "scene might fix it.";
  static constexpr bool kKeepAcrossLoads = true;
  static constexpr bool kTryTemplate = true;
};

}  // namespace detail

template <class T>
class SingletonMB : public detail::SingletonBehaviour<T, detail::SingletonMBTraits> {};

template <class T>
class SingletonMB2 : public detail::SingletonBehaviour<T, detail::SingletonMB2Traits> {};

template <class T>
class SingletonMBR : public detail::SingletonBehaviour<T, detail::SingletonMBRTraits> {};

template <class T>
class SingletonSO {
 public:
  static T& instance() { return GetInstance({}); }
  /// The stored instance whatever `path` says; else loads "<path>/<short name>" (or the short name alone).
  static T& GetInstance(const std::string& path) {
    if (instance_) return *instance_;
    std::lock_guard lock(syncRoot());
    if (!instance_) {
      const std::string name = path.empty() ? ShortTypeName<T>() : path + "/" + ShortTypeName<T>();
      auto made = std::make_unique<T>();
      if constexpr (requires(T & t, const nlohmann::ordered_json& j) { t.FromJson(j); }) {
        if (auto json = detail::TryLoadSettings(name)) made->FromJson(*json);
      }
      instance_ = std::move(made);
    }
    return *instance_;
  }
  static bool IsExistInstance() { return instance_ != nullptr; }

 private:
  static std::recursive_mutex& syncRoot() {
    static std::recursive_mutex m;
    return m;
  }
  static inline std::unique_ptr<T> instance_;
};

template <class T>
class SingletonClass {
 public:
  /// T's default constructor must be reachable (public, or SingletonClass<T> a friend).
  static T& instance() {
    if (!instance_) {
      std::lock_guard lock(syncRoot());
      if (!instance_) instance_.reset(new T());
    }
    return *instance_;
  }

 private:
  static std::recursive_mutex& syncRoot() {
    static std::recursive_mutex m;
    return m;
  }
  static inline std::unique_ptr<T> instance_;
};

}  // namespace Korvi
