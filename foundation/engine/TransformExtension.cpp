/*
 * Edits single components of a transform's position, scale or rotation by reading the whole
 * vector, changing it through a small lambda and writing it back. Activation, naming, layer and
 * search calls are passed on to the helpers for scene objects, using the transform's own object.
 * The position and scale setters share one scratch vector, so they must not run on several threads
 * at once.
 */
#include "foundation/engine/TransformExtension.h"

#include "foundation/engine/AnimationExtension.h"
#include "platform/anim/Collider.h"

namespace Korvi {

using engine::Quaternion;
using engine::Transform;
using engine::Vector3;

namespace {

// The framework's one scratch vector: each setter copies the transform's
// vector in, edits it and writes it back.
Vector3 _p;

// Returns its argument so the check can sit inside an expression. Callers use it at the first
// access and then use tf directly.
Transform* Req(Transform* tf) {
  if (!tf) throw NullReferenceError();
  return tf;
}

// The null check comes before the scratch vector is assigned, so a failed call leaves it as it
// was. The edit changes the vector in place, and one write then stores all three components.
template <class Edit>
void EditPosition(Transform* tf, Edit edit) {
  _p = Req(tf)->position();
  edit(_p);
  tf->SetPosition(_p);
}
template <class Edit>
void EditLocalPosition(Transform* tf, Edit edit) {
  _p = Req(tf)->localPosition();
  edit(_p);
  tf->SetLocalPosition(_p);
}
template <class Edit>
void EditLocalScale(Transform* tf, Edit edit) {
  _p = Req(tf)->localScale();
  edit(_p);
  tf->SetLocalScale(_p);
}
template <class Edit>
void EditRotation(Transform* tf, Edit edit) {
  // Goes through Euler angles and back, using a local vector instead of the shared one. The angles
  // read back may be a different triple from the one last set, though they describe the same
  // rotation, so the two untouched values are not necessarily those a caller passed earlier.
  Vector3 e = Req(tf)->eulerAngles();
  edit(e);
  tf->SetRotation(Quaternion::Euler(e));
}

}  // namespace

void TransformExtension::SetPositionX(Transform* tf, float v) { EditPosition(tf, [&](Vector3& p) { p.x = v; }); }
void TransformExtension::SetPositionY(Transform* tf, float v) { EditPosition(tf, [&](Vector3& p) { p.y = v; }); }
void TransformExtension::SetPositionZ(Transform* tf, float v) { EditPosition(tf, [&](Vector3& p) { p.z = v; }); }
void TransformExtension::AddPositionX(Transform* tf, float v) { EditPosition(tf, [&](Vector3& p) { p.x += v; }); }
void TransformExtension::AddPositionY(Transform* tf, float v) { EditPosition(tf, [&](Vector3& p) { p.y += v; }); }
void TransformExtension::AddPositionZ(Transform* tf, float v) { EditPosition(tf, [&](Vector3& p) { p.z += v; }); }
void TransformExtension::AddPosition(Transform* tf, Vector3 v) { EditPosition(tf, [&](Vector3& p) { p += v; }); }

void TransformExtension::SetLocalPositionX(Transform* tf, float v) {
  EditLocalPosition(tf, [&](Vector3& p) { p.x = v; });
}
void TransformExtension::SetLocalPositionY(Transform* tf, float v) {
  EditLocalPosition(tf, [&](Vector3& p) { p.y = v; });
}
void TransformExtension::SetLocalPositionZ(Transform* tf, float v) {
  EditLocalPosition(tf, [&](Vector3& p) { p.z = v; });
}
void TransformExtension::AddLocalPositionX(Transform* tf, float v) {
  EditLocalPosition(tf, [&](Vector3& p) { p.x += v; });
}
void TransformExtension::AddLocalPositionY(Transform* tf, float v) {
  EditLocalPosition(tf, [&](Vector3& p) { p.y += v; });
}
void TransformExtension::AddLocalPositionZ(Transform* tf, float v) {
  EditLocalPosition(tf, [&](Vector3& p) { p.z += v; });
}
void TransformExtension::AddLocalPosition(Transform* tf, Vector3 v) {
  EditLocalPosition(tf, [&](Vector3& p) { p += v; });
}

void TransformExtension::SetLocalScaleX(Transform* tf, float v) { EditLocalScale(tf, [&](Vector3& p) { p.x = v; }); }
void TransformExtension::SetLocalScaleY(Transform* tf, float v) { EditLocalScale(tf, [&](Vector3& p) { p.y = v; }); }
void TransformExtension::SetLocalScaleZ(Transform* tf, float v) { EditLocalScale(tf, [&](Vector3& p) { p.z = v; }); }
void TransformExtension::AddLocalScaleX(Transform* tf, float v) { EditLocalScale(tf, [&](Vector3& p) { p.x += v; }); }
void TransformExtension::AddLocalScaleY(Transform* tf, float v) { EditLocalScale(tf, [&](Vector3& p) { p.y += v; }); }
void TransformExtension::AddLocalScaleZ(Transform* tf, float v) { EditLocalScale(tf, [&](Vector3& p) { p.z += v; }); }
void TransformExtension::AddLocalScale(Transform* tf, Vector3 v) { EditLocalScale(tf, [&](Vector3& p) { p += v; }); }

void TransformExtension::SetRotationX(Transform* tf, float v) { EditRotation(tf, [&](Vector3& e) { e.x = v; }); }
void TransformExtension::SetRotationY(Transform* tf, float v) { EditRotation(tf, [&](Vector3& e) { e.y = v; }); }
void TransformExtension::SetRotationZ(Transform* tf, float v) { EditRotation(tf, [&](Vector3& e) { e.z = v; }); }

void TransformExtension::ToggleActive(Transform* tf, bool active) {
  engine::GameObject* go = Req(tf)->gameObject();
  // GetActive gives the state in the hierarchy, so this can skip a call even though the object's
  // own flag differs from the request.
  if (SceneObjectUtil::GetActive(go) == active) return;
  SceneObjectExtension::ToggleActive(go, active);
}

void TransformExtension::ToggleActive(Transform* tf) {
  ToggleActive(tf, !SceneObjectUtil::GetActive(Req(tf)->gameObject()));
}

// Switches the object off and on again. If it is already inactive the first call does nothing, and
// the second still sets its own flag, so a hidden object does not stay hidden by that flag.
void TransformExtension::Flush(Transform* tf) {
  ToggleActive(tf, false);
  ToggleActive(tf, true);
}

std::string TransformExtension::GetFullName(Transform* tf) {
  return SceneObjectExtension::GetFullName(Req(tf)->gameObject());
}

engine::GameObject* TransformExtension::FindSceneObject(Transform* tf, std::string_view name) {
  return SceneObjectExtension::FindSceneObject(Req(tf)->gameObject(), name);
}

void TransformExtension::SetLayer(Transform* tf, int layer) { SceneObjectExtension::SetLayer(Req(tf)->gameObject(), layer); }

std::vector<std::string> TransformExtension::GetAnimationNames(Transform* tf) {
  return AnimationExtension::GetAnimationNames(Req(tf)->gameObject()->GetComponent<engine::Animation>());
}

Quaternion TransformExtension::LookRotation(Transform* tf, Vector3 targetPos) {
  Vector3 d = targetPos - Req(tf)->position();
  // The limit is on the squared distance, so it lies at about 0.316 units: at 0.3 the square is
  // 0.09 and the identity is returned, at 0.4 it is 0.16 and the rotation is computed. This also
  // keeps a zero direction away from LookRotation.
  if (d.sqrMagnitude() > 0.1f) return Quaternion::LookRotation(d, tf->up());
  return Quaternion::identity();
}

Vector3 TransformExtension::GetCenterPosition(Transform* tf) {
  Vector3 p = Req(tf)->position();
  // The sphere is asked first, so it wins when the object has both colliders.
  if (auto* s = tf->gameObject()->GetComponent<engine::SphereCollider>()) return p + s->center;
  if (auto* b = tf->gameObject()->GetComponent<engine::BoxCollider>()) return p + b->center;
  return p;
}

void TransformExtension::ScaleAround(Transform* tf, Vector3 pivot, Vector3 scale) {
  Vector3 p = Req(tf)->localPosition();
  // The old scale must be read before the new one is set, or the ratio below would always compare
  // the new scale with itself.
  float sx = tf->localScale().x;
  tf->SetLocalScale(scale);
  if (sx == 0) return;
  // Stretches the offset from the pivot by the ratio. Going from scale 2 to 4 with pivot 1 and
  // position 4 gives 1 + 3 x 2 = 7. The pivot is combined with the local position, so it must be
  // given in the parent's space.
  tf->SetLocalPosition(pivot + (p - pivot) * (scale.x / sx));
}

}  // namespace Korvi
