/*
 * Runs ray, sweep and overlap queries against the current Bullet world and edits that world's
 * collision settings. A query goes through QueryWorld, which may first push moved Transforms, then
 * hands Bullet a collector holding a QueryFilter. The filter is applied twice: roughly per
 * collision object before the narrow test, then exactly per collider once a hit is resolved.
 * Settings use WorldImpl directly and cause no sync. With no current world, queries find nothing,
 * setters do nothing and getters return a fallback.
 */
#include "engine/physics/Physics.h"

#include <algorithm>
#include <unordered_map>
#include <unordered_set>

#include "engine/log/Log.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/PhysicsWorldImpl.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/LayerMask.h"

namespace engine {
namespace {

// Rays are cut at this length: Bullet needs an end point.
constexpr float kLongestRay = 1e6f;

PhysicsWorldImpl* WorldImpl() {
  PhysicsWorld* world = PhysicsWorld::Current();
  return world ? &world->impl() : nullptr;
}

// Entry point of the queries. During a step the sync is skipped even with autoSyncTransforms on,
// so a query made then sees the world as it stands.
PhysicsWorldImpl* QueryWorld() {
  PhysicsWorldImpl* world = WorldImpl();
  if (world && world->autoSyncTransforms && !world->stepping) world->SyncBeforeStep(0.f, true);
  return world;
}

bool ValidLayer(int layer, const char* what) {
  if (layer >= 0 && layer < 32) return true;
  Log::Error(std::string("Physics.") + what + ": layer " + std::to_string(layer) + " is out of range 0..31");
  return false;
}

struct QueryFilter {
  int mask;
  bool hitTriggers;
  // The live layer: a layer set since the last step already counts.
  bool Accept(const ColliderEntry& e) const {
    return LayerMask::Contains(mask, e.collider->gameObject()->layer()) && (hitTriggers || !e.trigger);
  }
  // Coarse test on a whole Bullet object. A body passes if any one of its child colliders is
  // accepted, so the collectors must call Accept again on the child actually hit. Objects tagged
  // as neither collider nor body are rejected.
  bool MayPass(const btCollisionObject* o) const {
    if (o->getUserIndex() == kColliderObject) return Accept(*static_cast<const ColliderEntry*>(o->getUserPointer()));
    if (o->getUserIndex() != kBodyObject) return false;
    const auto* body = static_cast<const BodyEntry*>(o->getUserPointer());
    return std::any_of(body->children.begin(), body->children.end(), [&](const ColliderEntry* c) { return Accept(*c); });
  }
};

// Resolves UseGlobal against the world's flag once per query; Collide accepts triggers whatever
// the flag says, and any other value leaves them out.
QueryFilter MakeFilter(const PhysicsWorldImpl& world, int mask, QueryTriggerInteraction q) {
  const bool triggers = q == QueryTriggerInteraction::Collide ||
                        (q == QueryTriggerInteraction::UseGlobal && world.queriesHitTriggers);
  return {mask, triggers};
}

RaycastHit MakeHit(const ColliderEntry& entry, Vector3 point, Vector3 normal, float distance) {
  RaycastHit hit;
  hit.point = point;
  hit.normal = normal.normalized();
  hit.distance = distance;
  hit.collider_ = Ref<Collider>(entry.collider);
  return hit;
}

// Every accepted hit along a ray, the nearest per collider.
struct RayCollector : btCollisionWorld::RayResultCallback {
  RayCollector(const PhysicsWorldImpl& w, QueryFilter f, bool all) : world(w), filter(f), collectAll(all) {}
  bool needsCollision(btBroadphaseProxy* proxy) const override {
    return filter.MayPass(static_cast<const btCollisionObject*>(proxy->m_clientObject));
  }
  btScalar addSingleResult(btCollisionWorld::LocalRayResult& r, bool normalInWorldSpace) override {
    // For a compound shape Bullet puts the child index in m_triangleIndex, and for a mesh the
    // triangle. Without shape info, -1 is passed.
    const int child = r.m_localShapeInfo ? r.m_localShapeInfo->m_triangleIndex : -1;
    ColliderEntry* entry = world.ResolveCollider(r.m_collisionObject, child);
    // Returning the fraction unchanged keeps the ray at its present length, so a rejected collider
    // does not hide an accepted one behind it.
    if (!entry || !filter.Accept(*entry)) return m_closestHitFraction;
    // A normal given in object space is rotated by the object's basis; translation has no bearing
    // on a direction.
    const btVector3 normal = normalInWorldSpace ? r.m_hitNormalLocal
                                                : r.m_collisionObject->getWorldTransform().getBasis() * r.m_hitNormalLocal;
    auto [it, inserted] = hits.try_emplace(entry, Hit{r.m_hitFraction, normal});
    // A mesh can report several triangles on one ray. If 0.6 arrives first and 0.4 later, the
    // entry is replaced by 0.4; the other order leaves it alone.
    if (!inserted && r.m_hitFraction < it->second.fraction) it->second = Hit{r.m_hitFraction, normal};
    m_collisionObject = r.m_collisionObject;
    if (collectAll) return m_closestHitFraction;  // keep looking past this hit
    // Shortening the ray lets Bullet skip anything farther than the best hit so far.
    m_closestHitFraction = std::min(m_closestHitFraction, r.m_hitFraction);
    return m_closestHitFraction;
  }
  struct Hit {
    btScalar fraction;
    btVector3 normal;
  };
  const PhysicsWorldImpl& world;
  QueryFilter filter;
  bool collectAll;
  std::unordered_map<ColliderEntry*, Hit> hits;
};

std::vector<RaycastHit> CastRay(Vector3 origin, Vector3 direction, float maxDistance, int layerMask,
                                QueryTriggerInteraction q, bool all) {
  std::vector<RaycastHit> out;
  PhysicsWorldImpl* world = QueryWorld();
  const Vector3 dir = direction.normalized();
  // The negated comparison also turns away a NaN distance, which `maxDistance <= 0` would let
  // through.
  if (!world || dir == Vector3::zero() || !(maxDistance > 0.f)) return out;
  // The default distance is infinity, and infinity times a zero direction component is NaN. The
  // cap keeps the end point finite.
  const float length = std::min(maxDistance, kLongestRay);
  const btVector3 from = ToBt(origin);
  const btVector3 to = ToBt(origin + dir * length);
  RayCollector collector(*world, MakeFilter(*world, layerMask, q), all);
  world->world->rayTest(from, to, collector);
  for (const auto& [entry, hit] : collector.hits) {
    // Bullet reports a fraction of the segment: 0.2 on a 50 unit ray is distance 10. It must be
    // multiplied by the capped length, not by maxDistance.
    const float distance = static_cast<float>(hit.fraction) * length;
    out.push_back(MakeHit(*entry, origin + dir * distance, FromBt(hit.normal), distance));
  }
  // The map has no useful order, so sorting is what makes the result nearest first.
  std::sort(out.begin(), out.end(), [](const RaycastHit& a, const RaycastHit& b) { return a.distance < b.distance; });
  // Even a closest-hit ray can gather several colliders, when a farther one was reported before a
  // nearer one.
  if (!all && out.size() > 1) out.resize(1);
  return out;
}

struct SweepCollector : btCollisionWorld::ConvexResultCallback {
  SweepCollector(const PhysicsWorldImpl& w, QueryFilter f) : world(w), filter(f) {}
  bool needsCollision(btBroadphaseProxy* proxy) const override {
    return filter.MayPass(static_cast<const btCollisionObject*>(proxy->m_clientObject));
  }
  btScalar addSingleResult(btCollisionWorld::LocalConvexResult& r, bool normalInWorldSpace) override {
    const int child = r.m_localShapeInfo ? r.m_localShapeInfo->m_triangleIndex : -1;
    ColliderEntry* entry = world.ResolveCollider(r.m_hitCollisionObject, child);
    if (!entry || !filter.Accept(*entry)) return m_closestHitFraction;
    // The fraction starts at 1, so a first hit at exactly 1, the very end of the sweep, would fail
    // the `<` test; `!best` lets it in.
    if (r.m_hitFraction < m_closestHitFraction || !best) {
      best = entry;
      m_closestHitFraction = r.m_hitFraction;
      // Despite its name, Bullet fills m_hitPointLocal in world space for sweeps, so it needs no
      // transform.
      point = r.m_hitPointLocal;
      normal = normalInWorldSpace ? r.m_hitNormalLocal
                                  : r.m_hitCollisionObject->getWorldTransform().getBasis() * r.m_hitNormalLocal;
    }
    return m_closestHitFraction;
  }
  const PhysicsWorldImpl& world;
  QueryFilter filter;
  ColliderEntry* best = nullptr;
  btVector3 point, normal;
};

struct OverlapCollector : btCollisionWorld::ContactResultCallback {
  OverlapCollector(const PhysicsWorldImpl& w, QueryFilter f, const btCollisionObject* probe)
      : world(w), filter(f), self(probe) {}
  bool needsCollision(btBroadphaseProxy* proxy) const override {
    return filter.MayPass(static_cast<const btCollisionObject*>(proxy->m_clientObject));
  }
  btScalar addSingleResult(btManifoldPoint& cp, const btCollisionObjectWrapper* w0, int, int index0,
                           const btCollisionObjectWrapper* w1, int, int index1) override {
    // Bullet also reports points where the shapes are merely near each other; a positive distance
    // is a gap, not an overlap.
    if (cp.getDistance() > 0) return 0;
    // Bullet may put the probe on either side of the pair, so the other side, and the index that
    // belongs to it, is picked by comparing objects.
    const bool firstIsProbe = w0->getCollisionObject() == self;
    const btCollisionObjectWrapper* other = firstIsProbe ? w1 : w0;
    // A shape that carries its own entry names the collider directly; otherwise the object and the
    // child or triangle index are resolved.
    auto* entry = static_cast<ColliderEntry*>(other->getCollisionShape()->getUserPointer());
    if (!entry) entry = world.ResolveCollider(other->getCollisionObject(), firstIsProbe ? index1 : index0);
    // One collider can yield many contact points; the set lets only the first one add it, so
    // `found` holds no duplicates.
    if (entry && filter.Accept(*entry) && seen.insert(entry).second) found.push_back(entry->collider);
    return 0;
  }
  const PhysicsWorldImpl& world;
  QueryFilter filter;
  const btCollisionObject* self;
  std::unordered_set<const ColliderEntry*> seen;
  std::vector<Collider*> found;
};

std::vector<Collider*> Overlap(btCollisionShape& shape, Vector3 center, Quaternion rotation, int layerMask,
                               QueryTriggerInteraction q) {
  PhysicsWorldImpl* world = QueryWorld();
  if (!world) return {};
  // The probe is never added to the world. It borrows the caller's shape, which has to live until
  // contactTest returns.
  btCollisionObject probe;
  probe.setCollisionShape(&shape);
  probe.setWorldTransform(ToBt(center, Quaternion::Normalize(rotation)));
  OverlapCollector collector(*world, MakeFilter(*world, layerMask, q), &probe);
  world->world->contactTest(&probe, collector);
  return collector.found;
}

}  // namespace

Vector3 Physics::gravity() {
  PhysicsWorldImpl* world = WorldImpl();
  return world ? world->gravity : Vector3(0.f, -9.81f, 0.f);
}

void Physics::SetGravity(Vector3 gravity) {
  PhysicsWorldImpl* world = WorldImpl();
  if (!world) return;
  world->gravity = gravity;
  world->world->setGravity(ToBt(gravity));
  // Runs after the new gravity is stored in both places, so the settings of each body are
  // reapplied against the new value.
  for (auto& body : world->bodies) world->ApplyBodySettings(*body);
}

bool Physics::queriesHitTriggers() {
  PhysicsWorldImpl* world = WorldImpl();
  return world ? world->queriesHitTriggers : true;
}

void Physics::SetQueriesHitTriggers(bool hit) {
  if (PhysicsWorldImpl* world = WorldImpl()) world->queriesHitTriggers = hit;
}

bool Physics::autoSyncTransforms() {
  PhysicsWorldImpl* world = WorldImpl();
  return world && world->autoSyncTransforms;
}

void Physics::SetAutoSyncTransforms(bool on) {
  if (PhysicsWorldImpl* world = WorldImpl()) world->autoSyncTransforms = on;
}

void Physics::SyncTransforms() {
  PhysicsWorldImpl* world = WorldImpl();
  // Works whether or not autoSyncTransforms is on, but does nothing in the middle of a step.
  if (world && !world->stepping) world->SyncBeforeStep(0.f, true);
}

void Physics::IgnoreLayerCollision(int layer1, int layer2, bool ignore) {
  if (!ValidLayer(layer1, "IgnoreLayerCollision") || !ValidLayer(layer2, "IgnoreLayerCollision")) return;
  PhysicsWorldImpl* world = WorldImpl();
  if (!world) return;
  // Both directions are written to keep the matrix symmetric: for layers 3 and 5, bit 5 of mask 3
  // and bit 3 of mask 5 change together.
  auto set = [&](int a, int b) {
    if (ignore)
      world->layerMask[a] &= ~(1u << b);
    else
      world->layerMask[a] |= 1u << b;
  };
  set(layer1, layer2);
  set(layer2, layer1);
  world->refilterAll = true;  // pairs already found are dropped at the next step
}

bool Physics::GetIgnoreLayerCollision(int layer1, int layer2) {
  if (!ValidLayer(layer1, "GetIgnoreLayerCollision") || !ValidLayer(layer2, "GetIgnoreLayerCollision")) return false;
  PhysicsWorldImpl* world = WorldImpl();
  return world && !world->LayersCollide(layer1, layer2);
}

void Physics::IgnoreCollision(Collider* collider1, Collider* collider2, bool ignore) {
  // The null tests come first so that IsAlive is not called through a null pointer.
  if (!collider1 || !collider2 || !collider1->IsAlive() || !collider2->IsAlive()) {
    Log::Error("Physics.IgnoreCollision needs two live colliders");
    return;
  }
  PhysicsWorldImpl* world = WorldImpl();
  if (!world) return;
  const PairKey key = MakePairKey(collider1->GetInstanceID(), collider2->GetInstanceID());
  if (ignore)
    world->ignoredPairs.insert(key);
  else
    world->ignoredPairs.erase(key);
  for (Collider* c : {collider1, collider2}) {
    ColliderEntry* entry = nullptr;
    for (auto& e : world->colliders)
      if (e->collider == c) entry = e.get();
    // A collider with no entry in the world has nothing to refilter, but the pair recorded above
    // remains.
    if (!entry) continue;
    // A collider with its own Bullet object is refiltered through it; one that is part of a body
    // goes through the body's object.
    world->Refilter(entry->object ? entry->object.get() : (entry->body ? entry->body->body.get() : nullptr));
  }
}

bool Physics::GetIgnoreCollision(Collider* collider1, Collider* collider2) {
  PhysicsWorldImpl* world = WorldImpl();
  if (!world || !collider1 || !collider2) return false;
  return world->ignoredPairs.count(MakePairKey(collider1->GetInstanceID(), collider2->GetInstanceID())) > 0;
}

bool Physics::Raycast(Vector3 origin, Vector3 direction, float maxDistance, int layerMask, QueryTriggerInteraction q) {
  return !CastRay(origin, direction, maxDistance, layerMask, q, false).empty();
}

bool Physics::Raycast(Vector3 origin, Vector3 direction, RaycastHit& hitInfo, float maxDistance, int layerMask,
                      QueryTriggerInteraction q) {
  auto hits = CastRay(origin, direction, maxDistance, layerMask, q, false);
  if (hits.empty()) return false;
  // Written only on a hit, so the caller's hitInfo keeps its old contents after a miss.
  hitInfo = hits.front();
  return true;
}

bool Physics::Raycast(const Ray& ray, RaycastHit& hitInfo, float maxDistance, int layerMask, QueryTriggerInteraction q) {
  return Raycast(ray.origin(), ray.direction(), hitInfo, maxDistance, layerMask, q);
}

std::vector<RaycastHit> Physics::RaycastAll(Vector3 origin, Vector3 direction, float maxDistance, int layerMask,
                                            QueryTriggerInteraction q) {
  return CastRay(origin, direction, maxDistance, layerMask, q, true);
}

bool Physics::Linecast(Vector3 start, Vector3 end, int layerMask, QueryTriggerInteraction q) {
  RaycastHit hit;
  return Linecast(start, end, hit, layerMask, q);
}

bool Physics::Linecast(Vector3 start, Vector3 end, RaycastHit& hitInfo, int layerMask, QueryTriggerInteraction q) {
  const Vector3 delta = end - start;
  // CastRay normalizes delta, and its length becomes the limit: from (0,0,0) to (3,0,4) the ray is
  // 5 long. Equal start and end give length 0 and no hit.
  return Raycast(start, delta, hitInfo, delta.magnitude(), layerMask, q);
}

bool Physics::SphereCast(Vector3 origin, float radius, Vector3 direction, RaycastHit& hitInfo, float maxDistance,
                         int layerMask, QueryTriggerInteraction q) {
  PhysicsWorldImpl* world = QueryWorld();
  const Vector3 dir = direction.normalized();
  // A radius of 0 is allowed; negative and NaN radii return false and leave hitInfo untouched.
  if (!world || dir == Vector3::zero() || !(maxDistance > 0.f) || !(radius >= 0.f)) return false;
  const float length = std::min(maxDistance, kLongestRay);
  btSphereShape sphere(radius);
  const btTransform from(btQuaternion::getIdentity(), ToBt(origin));
  const btTransform to(btQuaternion::getIdentity(), ToBt(origin + dir * length));
  SweepCollector collector(*world, MakeFilter(*world, layerMask, q));
  world->world->convexSweepTest(&sphere, from, to, collector, 0.f);
  if (!collector.best) return false;
  // Measures the travel of the sphere's centre, so the contact point is normally not at origin +
  // dir * distance: it lies on the sphere's surface.
  const float distance = static_cast<float>(collector.m_closestHitFraction) * length;
  hitInfo = MakeHit(*collector.best, FromBt(collector.point), FromBt(collector.normal), distance);
  return true;
}

std::vector<Collider*> Physics::OverlapSphere(Vector3 position, float radius, int layerMask, QueryTriggerInteraction q) {
  if (!(radius >= 0.f)) return {};
  btSphereShape sphere(radius);
  return Overlap(sphere, position, Quaternion::identity(), layerMask, q);
}

std::vector<Collider*> Physics::OverlapBox(Vector3 center, Vector3 halfExtents, Quaternion orientation, int layerMask,
                                           QueryTriggerInteraction q) {
  // Signs are dropped, so half extents of (-1, 2, 1) give the same box as (1, 2, 1).
  btBoxShape box(btVector3(std::fabs(halfExtents.x), std::fabs(halfExtents.y), std::fabs(halfExtents.z)));
  return Overlap(box, center, orientation, layerMask, q);
}

}  // namespace engine
