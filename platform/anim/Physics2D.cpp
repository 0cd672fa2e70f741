/*
 * Holds the process-wide lists of 2D colliders, bodies and open trigger contacts, and serves both
 * the queries and the physics step from them. Each query walks the collider list, drops what Sees
 * rejects and tests the rest by shape; the single-result forms take the front of the matching All
 * form. Simulate moves the bodies first, then compares the trigger pairs that overlap now with the
 * stored contacts, sending exits before enters. Registration also decides whether the fixed-update
 * hook is installed, and a collider that unregisters ends its contacts at once.
 */
#include "platform/anim/Physics2D.h"

#include <algorithm>
#include <cmath>
#include <set>

#include "platform/anim/ContactList.h"
#include "platform/anim/Physics.h"
#include "platform/anim/Rigidbody2D.h"
#include "platform/anim/TriggerReceiver.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/PlayerLoop.h"
#include "platform/engine/Time.h"
#include "platform/engine/Transform.h"

namespace engine {
namespace {

// The instance ids are copied as plain numbers so that a contact can still be matched after one of
// its colliders is gone and its reference is null.
struct Contact {
  Ref<Collider2D> a, b;  // weak
  int idA, idB;
};

struct World2D {
  std::vector<Collider2D*> colliders;
  std::vector<Rigidbody2D*> bodies;
  std::vector<Contact> contacts;
  int hook = 0;
};

World2D& Get() {
  static World2D world;
  return world;
}

void UpdateHook() {
  World2D& w = Get();
  // Bodies alone keep the hook too, since they have to move even when the scene has no colliders.
  bool wanted = !w.colliders.empty() || !w.bodies.empty();
  if (wanted && w.hook == 0) {
    w.hook = PlayerLoop::AddHook(PlayerLoopTiming::FixedUpdate, [] {
      // The flag is read on every tick rather than at registration, so switching it takes effect
      // at the next fixed update while the hook stays in place.
      if (Physics2D::autoSimulation) Physics2D::Simulate(Time::deltaTime());
    });
  } else if (!wanted && w.hook != 0) {
    PlayerLoop::RemoveHook(w.hook);
    w.hook = 0;
  }
}

// The filter shared by all the queries. The step does not use it, so queriesHitTriggers and layer
// masks have no effect on trigger contacts.
bool Sees(const Collider2D* c, int layerMask) {
  if (!c->IsLive()) return false;
  if (c->isTrigger && !Physics2D::queriesHitTriggers) return false;
  return (layerMask & (1 << c->gameObject()->layer())) != 0;
}

template <class F>
void Tell(Collider2D* self, Collider2D* other, F call) {
  std::vector<Ref<Component>> components;
  for (Component* c : self->gameObject()->GetComponents<Component>()) components.emplace_back(c);
  for (const Ref<Component>& c : components)
    if (auto* r = dynamic_cast<TriggerReceiver2D*>(c.get())) call(*r, other);
}

void Enter(Collider2D* a, Collider2D* b) {
  Tell(a, b, [](TriggerReceiver2D& r, Collider2D* o) { r.OnTriggerEnter2D(o); });
  if (Ref<Collider2D>(b)) Tell(b, a, [](TriggerReceiver2D& r, Collider2D* o) { r.OnTriggerEnter2D(o); });
}

// A null side is not told, but the other side still hears the exit, with null for the collider
// that has gone.
void Exit(Collider2D* a, Collider2D* b) {
  if (a) Tell(a, b, [](TriggerReceiver2D& r, Collider2D* o) { r.OnTriggerExit2D(o); });
  if (b) Tell(b, a, [](TriggerReceiver2D& r, Collider2D* o) { r.OnTriggerExit2D(o); });
}

// A pair needs a trigger and at least one body, and the two bodies must differ. Colliders on the
// same body never report each other; a body against a collider without one does count.
bool MayTrigger(Collider2D* a, Collider2D* b) {
  if (!a->isTrigger && !b->isTrigger) return false;
  Rigidbody2D* ra = a->attachedRigidbody();
  Rigidbody2D* rb = b->attachedRigidbody();
  if (!ra && !rb) return false;
  return ra != rb;
}

}  // namespace

const std::vector<Collider2D*>& Physics2D::colliders() { return Get().colliders; }

void Physics2D::Register(Collider2D* c) {
  auto& list = Get().colliders;
  if (std::find(list.begin(), list.end(), c) == list.end()) list.push_back(c);
  UpdateHook();
}

void Physics2D::Unregister(Collider2D* c) {
  World2D& w = Get();
  // Erased before the exits are sent, so queries made from those callbacks no longer see the
  // collider.
  std::erase(w.colliders, c);
  // Contacts of a collider that leaves end now, while both sides still exist.
  contacts::EndContacts(
      w.contacts, [&](const Contact& k) { return contacts::Involves(k, c); }, Exit);
  UpdateHook();
}

void Physics2D::Register(Rigidbody2D* body) {
  auto& list = Get().bodies;
  if (std::find(list.begin(), list.end(), body) == list.end()) list.push_back(body);
  UpdateHook();
}

// Open contacts are left alone here; the next Simulate ends those whose pair no longer passes
// MayTrigger.
void Physics2D::Unregister(Rigidbody2D* body) {
  std::erase(Get().bodies, body);
  UpdateHook();
}

RaycastHit2D Physics2D::Raycast(Vector2 origin, Vector2 direction, float distance, int layerMask, float minDepth,
                                float maxDepth) {
  auto all = RaycastAll(origin, direction, distance, layerMask, minDepth, maxDepth);
  return all.empty() ? RaycastHit2D{} : all.front();
}

std::vector<RaycastHit2D> Physics2D::RaycastAll(Vector2 origin, Vector2 direction, float distance, int layerMask,
                                                float minDepth, float maxDepth) {
  // Normalizing makes distance count in world units whatever the vector's length: (3, 4) with
  // distance 10 reaches 10 units, not 50. A zero vector has no direction and hits nothing.
  Vector2 d = direction.normalized();
  if (d.sqrMagnitude() == 0) return {};
  std::vector<std::pair<long, RaycastHit2D>> found;
  for (Collider2D* c : Get().colliders) {
    if (!Sees(c, layerMask)) continue;
    float z = c->transform()->position().z;
    // Both depth limits are inclusive.
    if (z < minDepth || z > maxDepth) continue;
    auto hit = geometry2d::Raycast(c->WorldShape(), origin, d, distance);
    if (!hit) continue;
    RaycastHit2D h;
    h.collider = Ref<Collider2D>(c);
    h.point = hit->point;
    h.normal = hit->normal;
    h.distance = hit->distance;
    // 5 units along a cast of 20 gives 0.25. An unlimited cast has no length to take a part of, so
    // it reports 0.
    h.fraction = std::isinf(distance) ? 0 : hit->distance / distance;
    found.emplace_back(c->serial(), h);
  }
  return contacts::SortedHits(found);
}

RaycastHit2D Physics2D::GetRayIntersection(const Ray& ray, float distance, int layerMask) {
  auto all = GetRayIntersectionAll(ray, distance, layerMask);
  return all.empty() ? RaycastHit2D{} : all.front();
}

std::vector<RaycastHit2D> Physics2D::GetRayIntersectionAll(const Ray& ray, float distance, int layerMask) {
  std::vector<std::pair<long, RaycastHit2D>> found;
  for (Collider2D* c : Get().colliders) {
    if (!Sees(c, layerMask)) continue;
    float z = c->transform()->position().z;
    float t;
    // A ray parallel to the collider planes would divide by almost zero below. It can only meet a
    // collider whose plane it already lies in.
    if (std::fabs(ray.direction.z) < 1e-9f) {
      if (std::fabs(ray.origin.z - z) > 1e-6f) continue;
      t = 0;  // a ray inside the collider's plane meets it where it starts
    } else {
      // Solves origin.z + t * direction.z = z. From z = -10 with direction z = 1, a collider at z
      // = 5 is met at t = 15; a negative t means the plane lies behind the origin.
      t = (z - ray.origin.z) / ray.direction.z;
    }
    if (t < 0 || t > distance) continue;
    Vector3 p = ray.GetPoint(t);
    if (!c->OverlapPoint(Vector2(p))) continue;
    RaycastHit2D h;
    h.collider = Ref<Collider2D>(c);
    h.point = Vector2(p);
    // Not a surface normal of the shape but the ray's x-y direction reversed, which is zero for a
    // ray running straight along z.
    h.normal = Vector2(-ray.direction.x, -ray.direction.y);
    h.distance = t;
    h.fraction = std::isinf(distance) ? 0 : t / distance;
    found.emplace_back(c->serial(), h);
  }
  return contacts::SortedHits(found);
}

// Overlaps carry no distance, so the results keep registration order and this returns the earliest
// registered match. A collider that unregisters and comes back moves to the end.
Collider2D* Physics2D::OverlapPoint(Vector2 point, int layerMask) {
  auto all = OverlapPointAll(point, layerMask);
  return all.empty() ? nullptr : all.front();
}

std::vector<Collider2D*> Physics2D::OverlapPointAll(Vector2 point, int layerMask) {
  std::vector<Collider2D*> out;
  for (Collider2D* c : Get().colliders)
    if (Sees(c, layerMask) && c->OverlapPoint(point)) out.push_back(c);
  return out;
}

Collider2D* Physics2D::OverlapCircle(Vector2 center, float radius, int layerMask) {
  auto all = OverlapCircleAll(center, radius, layerMask);
  return all.empty() ? nullptr : all.front();
}

std::vector<Collider2D*> Physics2D::OverlapCircleAll(Vector2 center, float radius, int layerMask) {
  std::vector<Collider2D*> out;
  for (Collider2D* c : Get().colliders)
    if (Sees(c, layerMask) && geometry2d::OverlapsCircle(c->WorldShape(), center, radius)) out.push_back(c);
  return out;
}

Ray Physics2D::ScreenPointToRay(const Camera& camera, Vector2 screenPoint) {
  return Physics::ScreenPointToRay(camera, screenPoint);
}

void Physics2D::Simulate(float seconds) {
  World2D& w = Get();
  std::vector<Ref<Rigidbody2D>> bodies(w.bodies.begin(), w.bodies.end());
  // Bodies move before the overlap tests, so contacts reflect the positions reached in this step.
  // The loop runs over a weak copy of the list, which may change meanwhile.
  for (const auto& b : bodies)
    if (b && b->isActiveAndEnabled()) b->Simulate(seconds, gravity);

  // Contacts: which trigger pairs overlap now.
  std::vector<Ref<Collider2D>> live(w.colliders.begin(), w.colliders.end());
  std::set<std::pair<int, int>> now;
  std::vector<std::pair<Ref<Collider2D>, Ref<Collider2D>>> pairs;
  for (size_t i = 0; i < live.size(); ++i) {
    for (size_t j = i + 1; j < live.size(); ++j) {
      Collider2D* a = live[i].get();
      Collider2D* b = live[j].get();
      if (!a || !b || !a->IsLive() || !b->IsLive() || !MayTrigger(a, b)) continue;
      if (!geometry2d::Overlaps(a->WorldShape(), b->WorldShape())) continue;
      int ia = a->GetInstanceID(), ib = b->GetInstanceID();
      // Smaller id first, so the pair (7, 3) and the pair (3, 7) share the key {3, 7} whichever
      // collider was registered earlier.
      now.insert({std::min(ia, ib), std::max(ia, ib)});
      pairs.emplace_back(live[i], live[j]);
    }
  }
  contacts::EndContacts(
      w.contacts,
      [&](const Contact& k) {
        // Tests ids, not references, so a contact whose collider was destroyed is missing from the
        // set and ends as well.
        return !now.count({std::min(k.idA, k.idB), std::max(k.idA, k.idB)});
      },
      Exit);
  for (auto& [a, b] : pairs) {
    int ia = a->GetInstanceID(), ib = b->GetInstanceID();
    bool known = std::any_of(w.contacts.begin(), w.contacts.end(), [&](const Contact& k) {
      return std::min(k.idA, k.idB) == std::min(ia, ib) && std::max(k.idA, k.idB) == std::max(ia, ib);
    });
    if (known || !a || !b) continue;
    // Recorded before Enter runs, so that a callback which unregisters one side finds the contact
    // and sends its exit.
    w.contacts.push_back({a, b, ia, ib});
    Enter(a.get(), b.get());
  }
}

}  // namespace engine
