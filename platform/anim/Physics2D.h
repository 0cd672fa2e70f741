#pragma once
// Queries against the 2D colliders of the scene, and the 2D physics step.
// Layer masks select objects by layer (bit 1 << layer); results come nearest
// first, and colliders at the same distance in the order they were enabled.

#include <vector>

#include "platform/anim/Collider2D.h"
#include "platform/anim/Ray.h"

namespace engine {

class Camera;

class Physics2D {
 public:
  static constexpr int AllLayers = ~0;
  static constexpr int IgnoreRaycastLayer = 1 << 2;
  static constexpr int DefaultRaycastLayers = ~IgnoreRaycastLayer;

  /// Whether queries see trigger colliders (true, as the engine's default).
  static inline bool queriesHitTriggers = true;
  static inline Vector2 gravity{0, -9.81f};
  /// Step the bodies and triggers in every frame's fixed-update phase.
  static inline bool autoSimulation = true;

  /// A ray in the x-y plane; colliders whose object z lies outside
  /// [minDepth, maxDepth] are not seen.
  static RaycastHit2D Raycast(Vector2 origin, Vector2 direction, float distance = Mathf::Infinity,
                              int layerMask = DefaultRaycastLayers, float minDepth = -Mathf::Infinity,
                              float maxDepth = Mathf::Infinity);
  static std::vector<RaycastHit2D> RaycastAll(Vector2 origin, Vector2 direction, float distance = Mathf::Infinity,
                                              int layerMask = DefaultRaycastLayers, float minDepth = -Mathf::Infinity,
                                              float maxDepth = Mathf::Infinity);
  /// A 3D ray (a camera's) against the colliders, each lying in the plane
  /// z = its object's z: distance is along the ray, nearest first.
  static RaycastHit2D GetRayIntersection(const Ray& ray, float distance = Mathf::Infinity,
                                         int layerMask = DefaultRaycastLayers);
  static std::vector<RaycastHit2D> GetRayIntersectionAll(const Ray& ray, float distance = Mathf::Infinity,
                                                         int layerMask = DefaultRaycastLayers);

  static Collider2D* OverlapPoint(Vector2 point, int layerMask = DefaultRaycastLayers);
  static std::vector<Collider2D*> OverlapPointAll(Vector2 point, int layerMask = DefaultRaycastLayers);
  static Collider2D* OverlapCircle(Vector2 center, float radius, int layerMask = DefaultRaycastLayers);
  static std::vector<Collider2D*> OverlapCircleAll(Vector2 center, float radius, int layerMask = DefaultRaycastLayers);

  /// The ray through a screen point (pixels, y up) of a camera, along its view.
  static Ray ScreenPointToRay(const Camera& camera, Vector2 screenPoint);

  /// Moves the bodies by `seconds`, then reports trigger contacts that began
  /// or ended. Runs by itself every frame unless autoSimulation is off.
  static void Simulate(float seconds);

  /// Engine code: the live colliders and bodies.
  static void Register(Collider2D* collider);
  static void Unregister(Collider2D* collider);
  static void Register(class Rigidbody2D* body);
  static void Unregister(class Rigidbody2D* body);
  static const std::vector<Collider2D*>& colliders();
};

}  // namespace engine
