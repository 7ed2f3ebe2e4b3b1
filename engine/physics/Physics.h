#pragma once
// Global physics settings and queries of the running engine's physics world. Settings (gravity,
// layer matrix, ignored pairs) belong to that world and start at their defaults with each engine.
// Queries see colliders as of the last step, plus anything enabled or teleported through a
// Rigidbody since; call SyncTransforms() (or set autoSyncTransforms) to see Transforms moved since.
#include <limits>
#include <vector>

#include "engine/math/Quaternion.h"
#include "engine/math/Ray.h"
#include "engine/math/Vector3.h"
#include "engine/physics/QueryTriggerInteraction.h"
#include "engine/physics/RaycastHit.h"

namespace engine {

class Collider;

class Physics {
 public:
  static constexpr int IgnoreRaycastLayer = 1 << 2;
  static constexpr int DefaultRaycastLayers = ~IgnoreRaycastLayer;
  static constexpr int AllLayers = ~0;
  static constexpr float kInfinity = std::numeric_limits<float>::infinity();

  static Vector3 gravity();  // default (0, -9.81, 0)
  static void SetGravity(Vector3 gravity);
  // Whether queries with QueryTriggerInteraction::UseGlobal report triggers. Default true.
  static bool queriesHitTriggers();
  static void SetQueriesHitTriggers(bool hit);
  static bool autoSyncTransforms();
  static void SetAutoSyncTransforms(bool on);
  // Pushes Transforms moved since the last step into the world (for queries).
  static void SyncTransforms();

  // Collision matrix: whether colliders on layers a and b interact (default: all pairs do).
  static void IgnoreLayerCollision(int layer1, int layer2, bool ignore = true);
  static bool GetIgnoreLayerCollision(int layer1, int layer2);
  // Two colliders never touch (kept until either is destroyed).
  static void IgnoreCollision(Collider* collider1, Collider* collider2, bool ignore = true);
  static bool GetIgnoreCollision(Collider* collider1, Collider* collider2);

  // Closest hit along a ray. A direction of zero length hits nothing.
  static bool Raycast(Vector3 origin, Vector3 direction, float maxDistance = kInfinity,
                      int layerMask = DefaultRaycastLayers,
                      QueryTriggerInteraction queryTriggerInteraction = QueryTriggerInteraction::UseGlobal);
  static bool Raycast(Vector3 origin, Vector3 direction, RaycastHit& hitInfo, float maxDistance = kInfinity,
                      int layerMask = DefaultRaycastLayers,
                      QueryTriggerInteraction queryTriggerInteraction = QueryTriggerInteraction::UseGlobal);
  static bool Raycast(const Ray& ray, RaycastHit& hitInfo, float maxDistance = kInfinity,
                      int layerMask = DefaultRaycastLayers,
                      QueryTriggerInteraction queryTriggerInteraction = QueryTriggerInteraction::UseGlobal);
  // Every collider along the ray, one hit each, nearest first.
  static std::vector<RaycastHit> RaycastAll(Vector3 origin, Vector3 direction, float maxDistance = kInfinity,
                                            int layerMask = DefaultRaycastLayers,
                                            QueryTriggerInteraction queryTriggerInteraction = QueryTriggerInteraction::UseGlobal);
  // Closest hit on the segment from start to end.
  static bool Linecast(Vector3 start, Vector3 end, int layerMask = DefaultRaycastLayers,
                       QueryTriggerInteraction queryTriggerInteraction = QueryTriggerInteraction::UseGlobal);
  static bool Linecast(Vector3 start, Vector3 end, RaycastHit& hitInfo, int layerMask = DefaultRaycastLayers,
                       QueryTriggerInteraction queryTriggerInteraction = QueryTriggerInteraction::UseGlobal);
  // A sphere swept along a ray; distance is how far its centre travelled. Colliders the sphere
  // overlaps at its start are reported at distance 0.
  static bool SphereCast(Vector3 origin, float radius, Vector3 direction, RaycastHit& hitInfo,
                         float maxDistance = kInfinity, int layerMask = DefaultRaycastLayers,
                         QueryTriggerInteraction queryTriggerInteraction = QueryTriggerInteraction::UseGlobal);
  // Colliders overlapping the volume (each once).
  static std::vector<Collider*> OverlapSphere(Vector3 position, float radius, int layerMask = AllLayers,
                                              QueryTriggerInteraction queryTriggerInteraction = QueryTriggerInteraction::UseGlobal);
  static std::vector<Collider*> OverlapBox(Vector3 center, Vector3 halfExtents,
                                           Quaternion orientation = Quaternion::identity(), int layerMask = AllLayers,
                                           QueryTriggerInteraction queryTriggerInteraction = QueryTriggerInteraction::UseGlobal);
};

}  // namespace engine
