#pragma once
// A minimal 2D rigid body: it carries a velocity, takes forces and impulses,
// falls with gravity, and moves its object at every physics step. There is
// no collision response; colliders only report triggers and answer queries.

#include "platform/engine/Behaviour.h"
#include "platform/engine/Math.h"

namespace engine {

enum class RigidbodyType2D { Dynamic, Kinematic, Static };
enum class ForceMode2D { Force, Impulse };

class Rigidbody2D : public Behaviour {
 public:
  RigidbodyType2D bodyType = RigidbodyType2D::Dynamic;
  float mass = 1;
  float gravityScale = 1;
  float drag = 0;  // velocity lost per second, as a fraction
  Vector2 velocity;

  /// The object's world position (x, y).
  Vector2 position() const;
  void MovePosition(Vector2 position);
  /// Force: applied over the next step. Impulse: changes the velocity now.
  /// Only dynamic bodies respond.
  void AddForce(Vector2 force, ForceMode2D mode = ForceMode2D::Force);
  /// The force gathered for the next step.
  Vector2 pendingForce() const { return force_; }

  /// One step: v += (F / m + g x gravityScale) dt, drag, then the position.
  void Simulate(float seconds, Vector2 gravity);

  void OnEnable() override;
  void OnDisable() override;

 private:
  Vector2 force_;
};

}  // namespace engine
