#pragma once
// Ray casts against the scene's 3D colliders (boxes and spheres), for
// picking through a camera. Hits come nearest first; colliders at the same
// distance in the order they were enabled.

#include <vector>

#include "platform/anim/Collider.h"

namespace engine {

class Camera;

class Physics {
 public:
  static constexpr int AllLayers = ~0;
  static constexpr int IgnoreRaycastLayer = 1 << 2;
  static constexpr int DefaultRaycastLayers = ~IgnoreRaycastLayer;
  /// Whether casts see trigger colliders (true, as the engine's default).
  static inline bool queriesHitTriggers = true;

  static bool Raycast(const Ray& ray, RaycastHit& hit, float maxDistance = Mathf::Infinity,
                      int layerMask = DefaultRaycastLayers);
  static bool Raycast(const Ray& ray, float maxDistance = Mathf::Infinity, int layerMask = DefaultRaycastLayers);
  static bool Raycast(Vector3 origin, Vector3 direction, RaycastHit& hit, float maxDistance = Mathf::Infinity,
                      int layerMask = DefaultRaycastLayers);
  static std::vector<RaycastHit> RaycastAll(const Ray& ray, float maxDistance = Mathf::Infinity,
                                            int layerMask = DefaultRaycastLayers);

  /// The ray through a screen point (pixels, y up) of a camera, along its view.
  static Ray ScreenPointToRay(const Camera& camera, Vector2 screenPoint);

  /// Reports trigger contacts that began or ended since the last call. Runs
  /// by itself in every frame's fixed-update phase while colliders exist.
  static void Simulate();

  /// Engine code: the live colliders.
  static void Register(Collider* collider);
  static void Unregister(Collider* collider);
};

}  // namespace engine
