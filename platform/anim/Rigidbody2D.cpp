/*
 * Integrates velocity and position once per step and writes the result straight to the transform,
 * while enabling and disabling adds the body to or removes it from the list that Physics2D steps.
 */
#include "platform/anim/Rigidbody2D.h"

#include <algorithm>

#include "platform/anim/Physics2D.h"
#include "platform/engine/Transform.h"

namespace engine {

Vector2 Rigidbody2D::position() const { return Vector2(transform()->position()); }

void Rigidbody2D::MovePosition(Vector2 p) {
  Vector3 current = transform()->position();
  transform()->SetPosition(Vector3(p.x, p.y, current.z));
}

void Rigidbody2D::AddForce(Vector2 force, ForceMode2D mode) {
  if (bodyType != RigidbodyType2D::Dynamic) return;
  if (mode == ForceMode2D::Impulse)
    velocity += force / std::max(mass, 1e-6f);
  else
    force_ += force;
}

void Rigidbody2D::Simulate(float seconds, Vector2 gravity) {
  if (bodyType == RigidbodyType2D::Static) {
    // Dropped, not kept, or force gathered earlier would act if the body became dynamic later.
    force_ = Vector2::zero();
    return;
  }
  if (bodyType == RigidbodyType2D::Dynamic) {
    velocity += (force_ / std::max(mass, 1e-6f) + gravity * gravityScale) * seconds;
    // Clamped at zero: drag 60 over 0.02 s gives 1 - 1.2 = -0.2, which would reverse the motion
    // instead of stopping it.
    velocity *= std::max(0.0f, 1.0f - drag * seconds);
  }
  force_ = Vector2::zero();
  MovePosition(position() + velocity * seconds);
}

void Rigidbody2D::OnEnable() { Physics2D::Register(this); }
void Rigidbody2D::OnDisable() { Physics2D::Unregister(this); }

}  // namespace engine
