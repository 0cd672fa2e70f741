/*
 * Controls playback, measures 2D casts and pushes bodies through static helpers that write
 * straight to the engine components passed in. Playback calls without a name first resolve the
 * default clip's name, then go to the named overload, which looks up the state and writes its
 * speed and time. Casts without a direction likewise take the origin's up vector and go on to the
 * overload that has one. The collider casts share one static scratch array, refilled at the start
 * of each cast, while the trigger proxy owns the callback lists it runs.
 */
#include "foundation/engine/AnimationExtension.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "foundation/runtime/Errors.h"
#include "platform/anim/Physics2D.h"
#include "platform/engine/GameObject.h"

namespace Korvi {

using engine::Animation;
using engine::AnimationState;

namespace {

// Hands the pointer back so that the null check can sit inside an expression, as in
// State(Req(anim), name).
Animation* Req(Animation* anim) {
  if (!anim) throw NullReferenceError();
  return anim;
}

// Needs both a component and a default clip, so the overloads without a name raise when no default
// clip is set, even if the component has other states.
std::string DefaultName(const Animation* anim) {
  if (!anim) throw NullReferenceError();
  auto clip = anim->clip();
  if (!clip) throw NullReferenceError("The animation has no default clip.");
  return clip->name;
}

// Turns a failed lookup into an error that carries the name. Callers fetch the state before
// changing anything, so an unknown name leaves the component as it was.
AnimationState* State(const Animation* anim, const std::string& name) {
  if (!anim) throw NullReferenceError();
  AnimationState* s = anim->GetState(name);
  if (!s) throw NullReferenceError("No animation state named '" + name + "'.");
  return s;
}

}  // namespace

std::vector<std::string> AnimationExtension::GetAnimationNames(const Animation* anim) {
  std::vector<std::string> names;
  if (!anim) return names;
  for (const auto& s : anim->states()) names.push_back(s->name);
  return names;
}

float AnimationExtension::GetProgress(const Animation* anim) { return GetProgress(anim, DefaultName(anim)); }

float AnimationExtension::GetProgress(const Animation* anim, const std::string& name) {
  AnimationState* s = State(anim, name);
  float t = static_cast<float>(s->time), length = s->length();
  // Only times beyond the end wrap: with length 2, time 5 becomes 1 and gives 0.5, while time 2
  // stays and gives 1, so a state resting on its end reads as complete.
  if (t > length) t = std::fmod(t, length);
  float p = t / length;
  // A zero length gives 0/0 or fmod by zero, both NaN. It is returned before std::clamp, which
  // needs values that can be ordered.
  if (std::isnan(p)) return p;
  return std::clamp(p, 0.0f, 1.0f);
}

void AnimationExtension::SetSpeed(Animation* anim, float speed) {
  if (!anim) return;
  for (const auto& s : anim->states()) s->speed = speed;
}

void AnimationExtension::SetSpeed(Animation* anim, const std::string& name, float speed) {
  if (!anim) return;
  // Asks GetState directly because State would raise for a missing name, which is tolerated here.
  if (AnimationState* s = anim->GetState(name)) s->speed = speed;
}

void AnimationExtension::Stop(Animation* anim, float time) { Stop(anim, DefaultName(anim), time); }

void AnimationExtension::Stop(Animation* anim, const std::string& name, float time) {
  AnimationState* s = State(Req(anim), name);
  // May be null: a named state can be stopped without a default clip, which is why the last step
  // tests it again.
  auto def = anim->clip();
  if (def != s->clip) anim->Play(name);
  anim->Stop();
  // Speed and time are written after the Stop call, so nothing that call does to the state can
  // replace them, and before Sample, which needs the new time.
  s->speed = 1;
  s->time = time;
  anim->Sample();
  if (def) Animation::SampleClip(*def, *anim->gameObject(), time);
}

void AnimationExtension::Finish(Animation* anim) {
  std::string name = DefaultName(anim);
  // The end is passed as a plain time equal to the length, which GetProgress does not wrap.
  Stop(anim, name, State(anim, name)->length());
}

void AnimationExtension::NormalPlay(Animation* anim, float speed) { NormalPlay(anim, DefaultName(anim), speed); }

void AnimationExtension::NormalPlay(Animation* anim, const std::string& name, float speed) {
  AnimationState* s = State(Req(anim), name);
  s->speed = speed;
  s->time = 0;
  anim->Play(name);
}

void AnimationExtension::ReversePlay(Animation* anim) { ReversePlay(anim, DefaultName(anim)); }

void AnimationExtension::ReversePlay(Animation* anim, const std::string& name) {
  AnimationState* s = State(Req(anim), name);
  s->speed = -1;
  // Starts at the end because time runs backwards at speed -1; from 0 there would be nothing left
  // to play.
  s->time = s->length();
  anim->Play(name);
}

void AnimationUtil::Play(Animation* anim, const std::string& name) {
  // Tested before the component, so an empty name is accepted even with a null one.
  if (name.empty()) return;
  Req(anim)->Play(name);
}

int Collider2DExtension::Cast2D(const engine::Collider2D* origin, engine::Vector2 direction,
                                std::span<engine::RaycastHit2D> results, float distance, int layerMask) {
  if (!origin) throw NullReferenceError();
  // One scratch array shared by every cast: no allocation per call.
  static std::array<engine::RaycastHit2D, 16> tempHits;
  tempHits.fill({});
  // The array size caps the hits at 16 before the layer filter runs, so hits on unwanted layers
  // count towards that cap.
  int n = origin->Cast(direction, tempHits.data(), static_cast<int>(tempHits.size()), distance);
  int written = 0;
  for (int i = 0; i < n; i++) {
    engine::Collider2D* c = tempHits[static_cast<size_t>(i)].collider.get();
    if (!c) continue;
    int layer = c->gameObject()->layer();
    // Layer 8 passes when bit 8 of the mask (0x100) is set. The unsigned cast lets a mask of -1
    // accept all layers, and & 31 keeps the shift below the width of the mask.
    if (!((static_cast<unsigned>(layerMask) >> (static_cast<unsigned>(layer) & 31u)) & 1u)) continue;
    if (written >= static_cast<int>(results.size())) throw OutOfRangeError();
    results[static_cast<size_t>(written++)] = tempHits[static_cast<size_t>(i)];
  }
  return written;
}

int Collider2DExtension::Cast2D(const engine::Collider2D* origin, std::span<engine::RaycastHit2D> results,
                                float distance, int layerMask) {
  if (!origin) throw NullReferenceError();
  engine::Vector3 up = origin->transform()->up();
  return Cast2D(origin, engine::Vector2{up.x, up.y}, results, distance, layerMask);
}

int Collider2DExtension::Cast2D(const engine::Transform* origin, engine::Vector2 direction,
                                std::span<engine::RaycastHit2D> results, float distance, int layerMask) {
  if (!origin) throw NullReferenceError();
  engine::Vector3 p = origin->position();
  // The ray query takes the mask itself, so no filtering follows. An empty result span raises only
  // on a hit; a miss returns 0 first.
  engine::RaycastHit2D hit = engine::Physics2D::Raycast({p.x, p.y}, direction, distance, layerMask);
  if (!hit) return 0;
  if (results.empty()) throw OutOfRangeError();
  results[0] = hit;
  return 1;
}

int Collider2DExtension::Cast2D(const engine::Transform* origin, std::span<engine::RaycastHit2D> results,
                                float distance, int layerMask) {
  if (!origin) throw NullReferenceError();
  engine::Vector3 up = origin->up();
  return Cast2D(origin, engine::Vector2{up.x, up.y}, results, distance, layerMask);
}

engine::Collider* ColliderExtension::Req(engine::Collider* c) {
  if (!c) throw NullReferenceError();
  return c;
}

void RigidbodyExtension::AddExplosionForce(engine::Rigidbody2D* body, float explosionForce,
                                           engine::Vector3 explosionPosition, float explosionRadius) {
  if (!body) throw NullReferenceError();
  engine::Vector3 d = body->transform()->position() - explosionPosition;
  float r = d.magnitude();
  // Falls off to nothing at the radius; beyond it a negative factor would pull
  // far bodies in, harder the farther they are.
  float f = std::max(0.0f, 1 - r / explosionRadius);
  // The distance includes z but the push uses only x and y, so depth weakens it: offset (3, 0, 4)
  // gives r = 5, and with radius 10 and force 100 the push is 0.6 x 0.5 x 100 = 30 along x. The
  // threshold avoids dividing by a distance near zero.
  engine::Vector2 u = r > 1e-5f ? engine::Vector2{d.x / r, d.y / r} : engine::Vector2{};
  body->AddForce(u * (f * explosionForce));
}

void RigidbodyExtension::AddExplosionForce(engine::Rigidbody2D* body, float explosionForce,
                                           engine::Vector3 explosionPosition, float explosionRadius,
                                           float upliftModifier) {
  // Must come first, as it also does the null check for the line below.
  AddExplosionForce(body, explosionForce, explosionPosition, explosionRadius);
  // Distance plays no part here: force 100, modifier 1 and radius 4 add 75 upwards.
  body->AddForce(engine::Vector2{0, 1} * (explosionForce * (1 - upliftModifier / explosionRadius)));
}

// Empty callbacks are skipped because calling an empty std::function throws. The loop walks the
// live list, so a callback must not add or remove entries.
void ColliderEventProxy::OnTriggerEnter2D(engine::Collider2D*) {
  for (auto& f : onTriggerEnter)
    if (f) f();
}

void ColliderEventProxy::OnTriggerExit2D(engine::Collider2D*) {
  for (auto& f : onTriggerExit)
    if (f) f();
}

}  // namespace Korvi
