#pragma once
// TouchChecker: the puzzle's one-finger touch dispatcher. It takes the gesture
// layer's events for the object picked under the finger (a ray through the
// main camera onto colliders) and hands each to the callback that object
// registered, so that one object owns the touch and one owns the drag at a
// time. While a touch is owned it samples the finger's velocity every frame;
// the drag end receives the mean of the last five samples as the flick force.
//
// The switch `turnOn` is class-wide: the game view drives it every frame.

#include <deque>
#include <functional>
#include <map>
#include <vector>

#include "framework/core/Singleton.h"
#include "platform/engine/Math.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Subscription.h"

namespace engine {
class GameObject;
struct GestureEvent;
}  // namespace engine

class TouchChecker : public Korvi::SingletonMB<TouchChecker> {
 public:
  using PositionCallback = std::function<void(engine::Vector3)>;
  using DragStartCallback = std::function<void()>;
  using DragEndCallback = std::function<void(engine::Vector2)>;

  /// Whether puzzle touches are taken.
  static inline bool turnOn = true;
  /// The finger's velocities in world units per second, the newest last.
  static constexpr int kForceSamples = 5;

  /// Pixels the finger moves before a touch becomes a drag: below it a release
  /// is a plain release that snaps, past it the drag end flicks.
  float dragThreshold = 10;

  /// The first registration for an object and event stays, until its handle
  /// ends it (or the dispatcher goes); a registration refused because one is
  /// there already gets an empty handle.
  [[nodiscard]] engine::Subscription AddCallback_TouchStart(engine::GameObject* target, PositionCallback callback);
  [[nodiscard]] engine::Subscription AddCallback_TouchDown(engine::GameObject* target, PositionCallback callback);
  [[nodiscard]] engine::Subscription AddCallback_TouchUp(engine::GameObject* target, PositionCallback callback);
  [[nodiscard]] engine::Subscription AddCallback_DragStart(engine::GameObject* target, DragStartCallback callback);
  [[nodiscard]] engine::Subscription AddCallback_DragEnd(engine::GameObject* target, DragEndCallback callback);
  void RemoveCallback_TouchStart(engine::GameObject* target);
  void RemoveCallback_TouchDown(engine::GameObject* target);
  void RemoveCallback_TouchUp(engine::GameObject* target);
  void RemoveCallback_DragStart(engine::GameObject* target);
  void RemoveCallback_DragEnd(engine::GameObject* target);

  static void SetActive(bool enabled) { turnOn = enabled; }
  /// Applies a new drag threshold at once (and whenever the dispatcher is enabled).
  void SetDragThreshold(float pixels);

  /// The primary pointer in world coordinates through the main camera, depth 0.
  static engine::Vector3 GetTouchPos();
  /// The mean of the sampled velocities; zero when there are none.
  engine::Vector2 GetDragForce() const;
  /// The object that receives the gesture layer's events under a screen point: the
  /// nearest collider hit by the main camera's ray, or none.
  static engine::GameObject* PickAt(engine::Vector2 screenPoint);

  engine::GameObject* touchTarget() const { return touchTarget_.get(); }
  engine::GameObject* dragTarget() const { return dragTarget_.get(); }

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void Update() override;

 private:
  // Each entry keeps a weak reference to its object, so that an object destroyed
  // without removing its callbacks is never called, nor its address taken for a
  // new object's.
  // The serial tells a registration from a later one for the same object, so
  // that a handle ends only its own.
  template <class Callback>
  struct Entry {
    engine::Ref<engine::GameObject> owner;
    Callback callback;
    long serial = 0;
  };
  template <class Callback>
  using CallbackMap = std::map<const engine::GameObject*, Entry<Callback>>;

  template <class Callback>
  engine::Subscription Add(CallbackMap<Callback> TouchChecker::*map, engine::GameObject* target, Callback callback);
  template <class Callback>
  static const Callback* Find(CallbackMap<Callback>& map, const engine::GameObject* target);

  void OnTouchStart(const engine::GestureEvent& e);
  void OnTouchDown(const engine::GestureEvent& e);
  void OnTouchUp(const engine::GestureEvent& e);
  void OnDragStart(const engine::GestureEvent& e);
  void OnDragEnd(const engine::GestureEvent& e);
  void SampleVelocity();

  CallbackMap<PositionCallback> onTouchStart_;
  CallbackMap<PositionCallback> onTouchDown_;
  CallbackMap<PositionCallback> onTouchUp_;
  CallbackMap<DragStartCallback> onDragStart_;
  CallbackMap<DragEndCallback> onDragEnd_;
  std::deque<engine::Vector2> dragForceQueue_;
  engine::Ref<engine::GameObject> touchTarget_;
  engine::Ref<engine::GameObject> dragTarget_;
  engine::Vector3 touchPosOld_;
  long touchStartFrame_ = -1;
  long nextSerial_ = 1;
  std::vector<engine::Subscription> subscriptions_;
};
