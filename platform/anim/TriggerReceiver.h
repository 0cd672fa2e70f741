#pragma once
// Components that hear trigger contacts. The engine sends trigger enter and
// exit messages by name to every component of both objects; here a component
// that wants them derives from one of these interfaces. A 2D contact starts
// when two colliders, one of them a trigger and one of them with a rigid
// body, begin to overlap, and ends when they stop (or one is disabled or
// destroyed).

namespace engine {

class Collider;
class Collider2D;

/// The 3D form: a contact starts when two colliders, one of them a trigger,
/// begin to overlap (by their world bounds; spheres by their true shape),
/// and ends when they stop, or one is disabled or destroyed. There is no 3D
/// rigid body here, so none is asked for.
class TriggerReceiver {
 public:
  virtual ~TriggerReceiver() = default;
  virtual void OnTriggerEnter(Collider* other) {}
  virtual void OnTriggerExit(Collider* other) {}
};

class TriggerReceiver2D {
 public:
  virtual ~TriggerReceiver2D() = default;
  virtual void OnTriggerEnter2D(Collider2D* other) {}
  virtual void OnTriggerExit2D(Collider2D* other) {}
};

}  // namespace engine
