#pragma once
// ColliderTouchChecker: touch listeners per physics collider, for scene
// objects that are not widgets (the profile editor's stickers and items).
// Each frame it casts a ray from the UI camera through the first touch (the
// mouse is finger 0): the collider hit becomes the touch's target when it has
// a listener, its touch-start listener runs once, and its touch-down listener
// then runs every frame while the finger stays down, wherever the finger goes.
// While a finger is down without a target the ray is cast again each frame,
// so a finger sliding onto a collider starts a touch there.
//
// Colliders are held weakly, as keys and as the target: a collider destroyed
// while touched ends that touch (nothing else is picked until the finger
// lifts), and the listeners of destroyed colliders are dropped.

#include <functional>
#include <vector>

#include "framework/core/Singleton.h"
#include "platform/anim/Collider.h"
#include "platform/engine/Math.h"
#include "platform/engine/Ref.h"

class ColliderTouchChecker : public Korvi::SingletonMB<ColliderTouchChecker> {
 public:
  using Callback = std::function<void(engine::Vector2 touchPos)>;

  engine::Ref<engine::Collider> touchTarget;  // weak
  engine::Vector2 touchPos;
  engine::Ray ray;
  engine::RaycastHit hit;

  /// Registers the action unless the collider has one already (the first one stays).
  void AddListener_TouchStart(engine::Collider* collider, Callback callback);
  void AddListener_TouchDown(engine::Collider* collider, Callback callback);
  void RemoveListener_TouchStart(engine::Collider* collider);
  void RemoveListener_TouchDown(engine::Collider* collider);
  bool HasListener_TouchStart(const engine::Collider* collider) const;
  bool HasListener_TouchDown(const engine::Collider* collider) const;

  /// A finger is down (one lifted this frame no longer counts).
  static bool CheckTouch();
  /// The first touch's screen position as (x, y, 0).
  static engine::Vector3 GetTouchPos();

  void Update() override;

 private:
  struct Listener {
    engine::Ref<engine::Collider> collider;  // weak
    Callback callback;
  };
  static void Add(std::vector<Listener>& map, engine::Collider* collider, Callback callback);
  static void Remove(std::vector<Listener>& map, const engine::Collider* collider);
  static const Callback* Find(const std::vector<Listener>& map, const engine::Collider* collider);

  std::vector<Listener> onTouchStart_, onTouchDown_;
  bool touchEnded_ = false;  // the target died under the finger: wait for it to lift
};
