#include "platform/anim/Physics.h"

#include <algorithm>

#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"
#include "platform/render/Camera.h"

namespace engine {
namespace {

std::vector<Collider*>& Live() {
  static std::vector<Collider*> colliders;
  return colliders;
}

}  // namespace

void Physics::Register(Collider* c) {
  auto& list = Live();
  if (std::find(list.begin(), list.end(), c) == list.end()) list.push_back(c);
}

void Physics::Unregister(Collider* c) { std::erase(Live(), c); }

std::vector<RaycastHit> Physics::RaycastAll(const Ray& ray, float maxDistance, int layerMask) {
  std::vector<std::pair<long, RaycastHit>> found;
  for (Collider* c : Live()) {
    if (!c->IsLive() || (c->isTrigger && !queriesHitTriggers)) continue;
    if ((layerMask & (1 << c->gameObject()->layer())) == 0) continue;
    RaycastHit hit;
    if (c->Raycast(ray, hit, maxDistance)) found.emplace_back(c->serial(), hit);
  }
  std::stable_sort(found.begin(), found.end(), [](const auto& a, const auto& b) {
    return a.second.distance != b.second.distance ? a.second.distance < b.second.distance : a.first < b.first;
  });
  std::vector<RaycastHit> out;
  for (auto& f : found) out.push_back(f.second);
  return out;
}

bool Physics::Raycast(const Ray& ray, RaycastHit& hit, float maxDistance, int layerMask) {
  auto all = RaycastAll(ray, maxDistance, layerMask);
  if (all.empty()) return false;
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
  return Ray(origin, camera.transform()->forward());
}

}  // namespace engine
