#pragma once
// Components that hear trigger contacts. The engine sends trigger enter and
// exit messages by name to every component of both objects; here a component
// that wants them derives from this interface. A contact starts when two
// colliders, one of them a trigger and one of them with a rigid body, begin
// to overlap, and ends when they stop (or one is disabled or destroyed).

namespace engine {

class Collider2D;

class TriggerReceiver2D {
 public:
  virtual ~TriggerReceiver2D() = default;
  virtual void OnTriggerEnter2D(Collider2D* other) {}
  virtual void OnTriggerExit2D(Collider2D* other) {}
};

}  // namespace engine
