#pragma once
// Internals of the physics world over Bullet. Included by the physics sources only; users see
// Bullet through none of the public headers.
#include <btBulletDynamicsCommon.h>

#include <cstdint>
#include <memory>
#include <optional>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "engine/physics/Collision.h"
#include "engine/context/EngineContext.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace engine {

// Removes `entry` from a list of entries that know their index (`slot`), in O(1): the last entry
// takes its place.
template <class T>
void EraseSlot(std::vector<std::unique_ptr<T>>& list, T* entry) {
  const size_t slot = entry->slot;
  if (slot >= list.size() || list[slot].get() != entry) return;
  if (slot + 1 != list.size()) {
    list[slot] = std::move(list.back());
    list[slot]->slot = slot;
  }
  list.pop_back();
}

class Collider;
class Rigidbody;
class Joint;
class GameObject;
struct BodyEntry;

inline btVector3 ToBt(Vector3 v) { return btVector3(v.x, v.y, v.z); }
inline Vector3 FromBt(const btVector3& v) {
  return {static_cast<float>(v.x()), static_cast<float>(v.y()), static_cast<float>(v.z())};
}
inline btQuaternion ToBt(Quaternion q) { return btQuaternion(q.x, q.y, q.z, q.w); }
inline Quaternion FromBt(const btQuaternion& q) {
  return {static_cast<float>(q.x()), static_cast<float>(q.y()), static_cast<float>(q.z()), static_cast<float>(q.w())};
}
inline btTransform ToBt(Vector3 p, Quaternion q) { return btTransform(ToBt(q), ToBt(p)); }

// A collider's built shape, with the mesh data a triangle shape points into.
struct ColliderShape {
  std::vector<btScalar> vertices;
  std::vector<int> indices;
  std::unique_ptr<btTriangleIndexVertexArray> mesh;
  std::unique_ptr<btCollisionShape> shape;  // declared last: goes first
};

// Tags in btCollisionObject::getUserIndex(); the user pointer is the entry.
enum ObjectKind : int { kBodyObject = 1, kColliderObject = 2 };

struct ColliderEntry {
  Collider* collider = nullptr;
  int64_t id = 0;
  std::unique_ptr<ColliderShape> shape;
  std::unique_ptr<btCollisionObject> object;  // own object: static colliders and triggers
  BodyEntry* body = nullptr;                   // the body it moves with, or null
  bool inCompound = false;                     // a child shape of body's compound
  bool trigger = false;
  int layer = 0;
  Vector3 scale;     // lossy scale the shape was built with
  Vector3 pose;      // last synced world (own object) or body-relative (compound) position
  Quaternion rot;    // ... and rotation
  size_t slot = 0;   // index in PhysicsWorldImpl::colliders
};

struct JointEntry {
  Joint* joint = nullptr;
  std::unique_ptr<btTypedConstraint> constraint;  // null while a body is missing
  BodyEntry* a = nullptr;                          // connected body (null: the world)
  BodyEntry* b = nullptr;                          // this object's body
  bool restKnown = false;                          // frameA kept across rebuilds
  btTransform frameA;
  size_t slot = 0;
};

struct BodyEntry {
  Rigidbody* rb = nullptr;
  std::unique_ptr<btCompoundShape> compound;  // always holds the children (its inertia is the body's)
  bool plain = false;  // one collider at the body's origin: the body uses that shape, not the compound
  std::unique_ptr<btDefaultMotionState> motion;
  std::unique_ptr<btRigidBody> body;
  std::vector<ColliderEntry*> children;  // compound children, in child index order
  std::vector<ColliderEntry*> triggers;  // trigger colliders that follow the body
  std::vector<JointEntry*> joints;       // joints touching this body
  Vector3 writtenPos;      // the Transform pose last written (or synced); a difference is a user move
  Quaternion writtenRot;
  Vector3 prevPos, currPos;  // poses before and after the last step, for interpolation
  Quaternion prevRot, currRot;
  Vector3 preStepVelocity, preStepAngular;
  std::optional<Vector3> movePos;
  std::optional<Quaternion> moveRot;
  int depth = 0;
  size_t slot = 0;
};

// A pair of colliders in contact, as recorded for events.
struct ContactSide {
  Ref<Collider> collider;
  Ref<Rigidbody> body;
  Ref<GameObject> object;      // the collider's object
  Ref<GameObject> bodyObject;  // the body's object
  Vector3 velocity;            // at the contact, start of the step
};
struct PairKey {
  int64_t a, b;
  bool operator==(const PairKey& o) const { return a == o.a && b == o.b; }
};
// A touching pair, kept for as long as it touches: refreshed in place each step, so a steady
// contact costs no allocation.
struct ContactRecord {
  PairKey key{0, 0};
  ContactSide side[2];
  bool trigger = false;
  bool entered = false;              // began this step
  uint64_t seen = 0;                 // the last step it touched in
  std::vector<ContactPoint> points;  // as seen from side 0 (normal towards side 0)
  Vector3 impulse;                   // on side 0
};
struct PairKeyHash {
  size_t operator()(const PairKey& k) const {
    return std::hash<int64_t>()(k.a) * 1000003u ^ std::hash<int64_t>()(k.b);
  }
};
inline PairKey MakePairKey(int64_t x, int64_t y) { return x < y ? PairKey{x, y} : PairKey{y, x}; }

struct PhysicsWorldImpl : public btOverlapFilterCallback {
  explicit PhysicsWorldImpl(EngineContext& engine);
  ~PhysicsWorldImpl() override;

  // btOverlapFilterCallback: the layer matrix, ignored pairs and the event rules.
  bool needBroadphaseCollision(btBroadphaseProxy* proxy0, btBroadphaseProxy* proxy1) const override;

  // Registration (components call these from OnEnable / OnDisable).
  void AddCollider(Collider& collider);
  void RemoveCollider(Collider& collider);
  void ForgetCollider(int64_t id);
  void RebuildColliderShape(ColliderEntry& entry);
  void ReaddCollider(Collider& collider);  // trigger switch and the like
  void AddBody(Rigidbody& rb);
  void RemoveBody(Rigidbody& rb);
  void ApplyBodySettings(BodyEntry& entry);
  void ReaddBody(BodyEntry& entry);  // kinematic switch: flags need a fresh insertion
  void AddJoint(Joint& joint);
  void RemoveJoint(Joint& joint);
  void RebuildJoint(JointEntry& entry);

  // Step parts.
  void Step(float dt);
  void SyncBeforeStep(float dt, bool forQuery);
  void WriteBack(float dt);
  void GatherAndDeliver();
  void GatherContacts();  // refreshes `contacts`; fills `touching` and `ended`
  void ApplyInterpolation();

  // Helpers.
  BodyEntry* FindBodyFor(const Collider& collider, const Rigidbody* exclude) const;
  void AttachCollider(ColliderEntry& entry, BodyEntry* body);
  void DetachCollider(ColliderEntry& entry);
  void RebuildCompound(BodyEntry& body);
  void UpdateMassProps(BodyEntry& body);
  void InsertBody(BodyEntry& body);
  void ExtractBody(BodyEntry& body);
  void InsertObject(ColliderEntry& entry);
  void ExtractObject(ColliderEntry& entry);
  void Refilter(btCollisionObject* object);
  void ActivateAround(const btCollisionObject& object);
  ColliderEntry* ResolveCollider(const btCollisionObject* object, int childIndex) const;
  bool PairAllowed(const ColliderEntry& a, const ColliderEntry& b) const;
  bool LayersCollide(int a, int b) const { return (layerMask[a] & (1u << b)) != 0; }
  void BodyRelativePose(const ColliderEntry& entry, const BodyEntry& body, Vector3& pos, Quaternion& rot) const;
  void ColliderWorldPose(const ColliderEntry& entry, Vector3& pos, Quaternion& rot) const;

  EngineContext* engine;
  EngineContext::HookId stepHook = 0;
  EngineContext::HookId frameHook = 0;
  std::unique_ptr<btDefaultCollisionConfiguration> configuration;
  std::unique_ptr<btCollisionDispatcher> dispatcher;
  std::unique_ptr<btDbvtBroadphase> broadphase;
  std::unique_ptr<btSequentialImpulseConstraintSolver> solver;
  std::unique_ptr<btDiscreteDynamicsWorld> world;

  std::vector<std::unique_ptr<ColliderEntry>> colliders;
  std::vector<std::unique_ptr<BodyEntry>> bodies;
  std::vector<std::unique_ptr<JointEntry>> joints;
  std::unordered_map<PairKey, ContactRecord, PairKeyHash> contacts;  // pairs touching after the last step
  std::vector<ContactRecord*> touching;   // those pairs, in the order they were found
  std::vector<ContactRecord*> touchedNow;  // step scratch: the pairs found this step
  std::vector<ContactRecord*> ended;       // step scratch: the pairs that stopped touching
  uint64_t contactStep = 0;
  bool delivering = false;     // contact callbacks are running
  bool gatherPending = false;  // a step inside a callback: its events go out after the current ones
  std::vector<Ref<Component>> receivers;  // delivery scratch, shared by nested sends
  Collision collisionScratch;             // what OnCollision* receives; valid during the call only
  std::vector<BodyEntry*> writeOrder;     // WriteBack scratch
  std::unordered_set<PairKey, PairKeyHash> ignoredPairs;
  std::vector<btCollisionObject*> refilter;
  bool refilterAll = false;

  Vector3 gravity{0.f, -9.81f, 0.f};
  uint32_t layerMask[32];
  bool queriesHitTriggers = true;
  bool autoSyncTransforms = false;
  bool stepping = false;
};

}  // namespace engine
