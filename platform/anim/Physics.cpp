/*
 * Keeps one process-wide list of colliders and open trigger contacts, and answers ray casts from
 * that list. Registering the first collider installs a fixed-update hook that runs Simulate, and
 * removing the last one takes it out. Simulate finds the touching pairs, ends contacts that are no
 * longer among them, then opens the new ones. The Raycast overloads all end in RaycastAll, which
 * filters by liveness, trigger flag and layer.
 */
#include "platform/anim/Physics.h"

#include <algorithm>

#include "platform/anim/ContactList.h"
#include "platform/anim/TriggerReceiver.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/PlayerLoop.h"
#include "platform/engine/Transform.h"
#include "platform/render/Camera.h"

namespace engine {
namespace {

// An open contact. Its order of a and b carries no meaning, so lookups must try both ways round.
struct Contact {
  Ref<Collider> a, b;  // weak
};

struct World3D {
  std::vector<Collider*> colliders;
  std::vector<Contact> contacts;
  int hook = 0;
};

World3D& Get() {
  static World3D world;
  return world;
}

std::vector<Collider*>& Live() { return Get().colliders; }

// Collects weak references before the first call, because a callback may add or destroy components
// and so upset a direct walk. A component that has gone by its turn fails the cast and is skipped.
template <class F>
void Tell(Collider* self, Collider* other, F call) {
  if (!self) return;
  std::vector<Ref<Component>> components;
  for (Component* c : self->gameObject()->GetComponents<Component>()) components.emplace_back(c);
  for (const Ref<Component>& c : components)
    if (auto* r = dynamic_cast<TriggerReceiver*>(c.get())) call(*r, other);
}

// Either side may be null: that side gets no message, while the other is still told, with null as
// the collider it left.
void Exit(Collider* a, Collider* b) {
  Tell(a, b, [](TriggerReceiver& r, Collider* o) { r.OnTriggerExit(o); });
  Tell(b, a, [](TriggerReceiver& r, Collider* o) { r.OnTriggerExit(o); });
}

bool Touching(const Collider* a, const Collider* b) {
  auto* sa = dynamic_cast<const SphereCollider*>(a);
  auto* sb = dynamic_cast<const SphereCollider*>(b);
  if (sa && sb) {
    // Comparing squares saves a root: radii 1 and 2 with centres 3 apart give 9 <= 9, so spheres
    // that just meet count as touching.
    float r = sa->worldRadius() + sb->worldRadius();
    return (sa->worldCenter() - sb->worldCenter()).sqrMagnitude() <= r * r;
  }
  return a->bounds().Intersects(b->bounds());
}

// A hook of 0 means none is installed, which keeps repeated calls from adding a second one.
void UpdateHook() {
  World3D& w = Get();
  if (!w.colliders.empty() && w.hook == 0)
    w.hook = PlayerLoop::AddHook(PlayerLoopTiming::FixedUpdate, [] { Physics::Simulate(); });
  else if (w.colliders.empty() && w.hook != 0) {
    PlayerLoop::RemoveHook(w.hook);
    w.hook = 0;
  }
}

}  // namespace

void Physics::Register(Collider* c) {
  auto& list = Live();
  if (std::find(list.begin(), list.end(), c) == list.end()) list.push_back(c);
  UpdateHook();
}

void Physics::Unregister(Collider* c) {
  World3D& w = Get();
  // Leaves the list before the exit messages go out, so a callback that casts a ray no longer
  // finds this collider.
  std::erase(w.colliders, c);
  contacts::EndContacts(
      w.contacts, [&](const Contact& k) { return contacts::Involves(k, c); }, Exit);
  UpdateHook();
}

void Physics::Simulate() {
  World3D& w = Get();
  std::vector<Ref<Collider>> live(w.colliders.begin(), w.colliders.end());
  // Pairs are held weakly because the exit and enter callbacks below may destroy colliders found
  // here.
  std::vector<std::pair<Ref<Collider>, Ref<Collider>>> touching;
  for (size_t i = 0; i < live.size(); ++i)
    for (size_t j = i + 1; j < live.size(); ++j) {
      Collider* a = live[i].get();
      Collider* b = live[j].get();
      if (!a || !b || !a->IsLive() || !b->IsLive() || (!a->isTrigger && !b->isTrigger)) continue;
      if (Touching(a, b)) touching.emplace_back(live[i], live[j]);
    }
  auto same = [](const Contact& k, Collider* a, Collider* b) {
    return (k.a.get() == a && k.b.get() == b) || (k.a.get() == b && k.b.get() == a);
  };
  contacts::EndContacts(
      w.contacts,
      [&](const Contact& k) {
        return !(k.a && k.b && std::any_of(touching.begin(), touching.end(), [&](const auto& p) {
                   return same(k, p.first.get(), p.second.get());
                 }));
      },
      Exit);
  for (auto& [a, b] : touching) {
    if (!a || !b) continue;
    if (std::any_of(w.contacts.begin(), w.contacts.end(), [&](const Contact& k) { return same(k, a.get(), b.get()); }))
      continue;
    // Stored before the messages, so a callback that unregisters one of the colliders finds the
    // contact and ends it with an exit.
    w.contacts.push_back({a, b});
    Tell(a.get(), b.get(), [](TriggerReceiver& r, Collider* o) { r.OnTriggerEnter(o); });
    Tell(b.get(), a.get(), [](TriggerReceiver& r, Collider* o) { r.OnTriggerEnter(o); });
  }
}

std::vector<RaycastHit> Physics::RaycastAll(const Ray& ray, float maxDistance, int layerMask) {
  std::vector<std::pair<long, RaycastHit>> found;
  for (Collider* c : Live()) {
    if (!c->IsLive() || (c->isTrigger && !queriesHitTriggers)) continue;
    // An object on layer 2 tests bit 4, the one DefaultRaycastLayers clears, so default casts pass
    // through it.
    if ((layerMask & (1 << c->gameObject()->layer())) == 0) continue;
    RaycastHit hit;
    if (c->Raycast(ray, hit, maxDistance)) found.emplace_back(c->serial(), hit);
  }
  return contacts::SortedHits(found);
}

bool Physics::Raycast(const Ray& ray, RaycastHit& hit, float maxDistance, int layerMask) {
  auto all = RaycastAll(ray, maxDistance, layerMask);
  if (all.empty()) return false;
  // Written only when something is hit; after a miss the caller's value is unchanged.
  hit = all.front();
  return true;
}

bool Physics::Raycast(const Ray& ray, float maxDistance, int layerMask) {
  RaycastHit hit;
  return Raycast(ray, hit, maxDistance, layerMask);
}

bool Physics::Raycast(Vector3 origin, Vector3 direction, RaycastHit& hit, float maxDistance, int layerMask) {
  return Raycast(Ray(origin, direction), hit, maxDistance, layerMask);
}

Ray Physics::ScreenPointToRay(const Camera& camera, Vector2 screenPoint) {
  Vector3 origin = camera.ScreenToWorldPoint(Vector3(screenPoint.x, screenPoint.y, 0));
  // The direction is the camera's forward for every screen point: rays of one camera are parallel
  // and differ only in origin.
  return Ray(origin, camera.transform()->forward());
}

}  // namespace engine
