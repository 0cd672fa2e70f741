#pragma once
// Object: the base of everything that lives in a scene (game objects and their
// components). It carries a stable instance id and the anchor that Ref<T>
// watches, and hosts the engine's destroy, instantiate and find calls.

#include <memory>
#include <string>
#include <vector>

#include "platform/engine/Ref.h"

namespace engine {

class GameObject;
class Transform;

class Object {
 public:
  Object(const Object&) = delete;
  Object& operator=(const Object&) = delete;
  virtual ~Object();

  /// Unique for the whole run, never reused; usable as a key for subscriptions.
  int GetInstanceID() const { return id_; }

  /// True from the moment Destroy is called on this object (or on its game
  /// object or an ancestor) until it is gone.
  bool IsDestroying() const { return destroying_; }

  /// Destroys a game object (with its children and components) or a single
  /// component at the end of the current frame, or `delaySeconds` of scaled
  /// time later. Until then it stays findable but gets no Update or
  /// LateUpdate. Destroying twice, or null, is a no-op; a Transform cannot be
  /// destroyed on its own (logged, refused).
  static void Destroy(Object* object, float delaySeconds = 0.0f);
  /// Destroys now: OnDisable and OnDestroy run inside this call, and every
  /// Ref to the object reads null when it returns.
  static void DestroyImmediate(Object* object);
  /// Keeps the object's root game object alive across scene loads.
  static void DontDestroyOnLoad(Object* object);

  /// Instantiates a copy of `original`. Only objects made by a registered
  /// template can be copied (the template's builder runs again); any other
  /// object answers null with an error line. The copy keeps the original's
  /// name, and is placed under `parent` keeping its local placement.
  static GameObject* Instantiate(GameObject* original, Transform* parent = nullptr);

  /// The first live component of type T on an active game object (or on any
  /// game object with includeInactive), in creation order; null if none.
  template <class T>
  static T* FindObjectOfType(bool includeInactive = false);
  /// Every live component of type T, in creation order of their game objects.
  template <class T>
  static std::vector<T*> FindObjectsOfType(bool includeInactive = false);

  /// The anchor Ref<T> watches; engine code only.
  const std::shared_ptr<detail::Anchor>& anchor() const { return anchor_; }

 protected:
  Object();

 private:
  friend class World;
  int id_;
  bool destroying_ = false;
  std::shared_ptr<detail::Anchor> anchor_;
};

}  // namespace engine
