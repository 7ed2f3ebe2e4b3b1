/*
 * Runs a Bullet simulation in step with the scene's Transforms. A solid collider becomes a child
 * shape of the nearest registered body at or above it; triggers and colliders without a body get
 * collision objects of their own. Each step pushes Transform changes into Bullet, simulates,
 * copies the results back, and then delivers events, while a per-frame hook places interpolated
 * poses in between. Whatever writes a body's Transform also records the pose in writtenPos and
 * writtenRot, because the next sync treats a difference from them as a move by the user.
 */
#include "engine/physics/PhysicsWorld.h"

#include <algorithm>
#include <cmath>
#include <unordered_map>

#include "engine/log/Log.h"
#include "engine/math/Mathf.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Joint.h"
#include "engine/physics/PhysicsWorldImpl.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/time/Time.h"

namespace engine {
namespace {

// The comparison is exact: a collider even slightly off the origin must stay in the compound,
// since using its shape directly would drop the offset.
bool IsOrigin(Vector3 pos, Quaternion rot) {
  return pos.x == 0.f && pos.y == 0.f && pos.z == 0.f && rot.x == 0.f && rot.y == 0.f && rot.z == 0.f && rot.w == 1.f;
}

// Counts the ancestors: 0 for a root, 1 for its child. WriteBack sorts by it.
int DepthOf(const Transform* t) {
  int depth = 0;
  for (const Transform* p = t->parent(); p; p = p->parent()) ++depth;
  return depth;
}

}  // namespace

// ---------------------------------------------------------------- PhysicsWorld

PhysicsWorld::PhysicsWorld(EngineContext& engine) : impl_(std::make_unique<PhysicsWorldImpl>(engine)) {}
// Defined here because the unique_ptr needs the complete PhysicsWorldImpl to delete it.
PhysicsWorld::~PhysicsWorld() = default;

PhysicsWorld* PhysicsWorld::Current() { return EngineContext::Find<PhysicsWorld>(); }

void PhysicsWorld::Step(float seconds) { impl_->Step(seconds); }
int PhysicsWorld::bodyCount() const { return static_cast<int>(impl_->bodies.size()); }
int PhysicsWorld::colliderCount() const { return static_cast<int>(impl_->colliders.size()); }

// ---------------------------------------------------------------- setup and teardown

PhysicsWorldImpl::PhysicsWorldImpl(EngineContext& owner) : engine(&owner) {
  configuration = std::make_unique<btDefaultCollisionConfiguration>();
  dispatcher = std::make_unique<btCollisionDispatcher>(configuration.get());
  broadphase = std::make_unique<btDbvtBroadphase>();
  solver = std::make_unique<btSequentialImpulseConstraintSolver>();
  world = std::make_unique<btDiscreteDynamicsWorld>(dispatcher.get(), broadphase.get(), solver.get(), configuration.get());
  world->setGravity(ToBt(gravity));
  // Static and trigger objects are refreshed by hand when they move; bodies update their own.
  world->setForceUpdateAllAabbs(false);
  // Bullet now asks needBroadphaseCollision about each new overlapping pair instead of comparing
  // group and mask bits, which is why objects are added with the default group and the
  // all-inclusive mask.
  broadphase->getOverlappingPairCache()->setOverlapFilterCallback(this);
  // All 32 bits of every row are set, so at first every layer collides with every layer.
  for (auto& row : layerMask) row = 0xffffffffu;
  stepHook = owner.AddHook(FramePhase::PhysicsStep, [this] { Step(Time::fixedDeltaTime()); });
  frameHook = owner.AddHook(FramePhase::Input, [this] { ApplyInterpolation(); }, HookOrder::PhysicsInterpolation);
}

PhysicsWorldImpl::~PhysicsWorldImpl() {
  // Both hooks capture this, so they go before anything they use is torn down.
  engine->RemoveHook(stepHook);
  engine->RemoveHook(frameHook);
  for (auto& j : joints) {
    if (j->constraint) world->removeConstraint(j->constraint.get());
    // The component may outlive the world; a null entry_ makes its later removal a no-op. The same
    // holds for colliders and bodies below.
    j->joint->entry_ = nullptr;
  }
  for (auto& c : colliders) {
    if (c->object && c->object->getBroadphaseHandle()) world->removeCollisionObject(c->object.get());
    c->collider->entry_ = nullptr;
  }
  for (auto& b : bodies) {
    if (b->body->getBroadphaseHandle()) world->removeRigidBody(b->body.get());
    b->rb->entry_ = nullptr;
  }
  // Users go before what they use: constraints refer to bodies, and bodies point at shapes that
  // the collider entries own.
  joints.clear();
  bodies.clear();
  colliders.clear();
  world.reset();
}

// ---------------------------------------------------------------- filtering

bool PhysicsWorldImpl::PairAllowed(const ColliderEntry& a, const ColliderEntry& b) const {
  // Two colliders without a body both have null here, so the first test keeps them from counting
  // as the same body.
  if (a.body && a.body == b.body) return false;
  if (!LayersCollide(a.layer, b.layer)) return false;
  if (!ignoredPairs.empty() && ignoredPairs.count(MakePairKey(a.id, b.id))) return false;
  // A trigger pair needs just one body, and a kinematic one will do. Solid pairs need a dynamic
  // body, so kinematic against static makes no contact.
  if (a.trigger || b.trigger) return a.body || b.body;
  const bool aDynamic = a.body && !a.body->rb->isKinematic();
  const bool bDynamic = b.body && !b.body->rb->isKinematic();
  return aDynamic || bDynamic;
}

// Decides for whole objects: a pair is kept as soon as one collider of the first may meet one of
// the second. A body with colliders on layers 8 and 9 still pairs with ground that accepts only
// layer 9. A body without colliders pairs with nothing.
bool PhysicsWorldImpl::needBroadphaseCollision(btBroadphaseProxy* proxy0, btBroadphaseProxy* proxy1) const {
  auto* o0 = static_cast<const btCollisionObject*>(proxy0->m_clientObject);
  auto* o1 = static_cast<const btCollisionObject*>(proxy1->m_clientObject);
  // Returns a body's child list, or null after storing the object's own collider in single; single
  // stays null for objects of neither kind.
  auto list = [](const btCollisionObject* o, ColliderEntry*& single) -> const std::vector<ColliderEntry*>* {
    if (o->getUserIndex() == kBodyObject) return &static_cast<BodyEntry*>(o->getUserPointer())->children;
    single = o->getUserIndex() == kColliderObject ? static_cast<ColliderEntry*>(o->getUserPointer()) : nullptr;
    return nullptr;
  };
  ColliderEntry* s0 = nullptr;
  ColliderEntry* s1 = nullptr;
  const auto* l0 = list(o0, s0);
  const auto* l1 = list(o1, s1);
  auto forEach = [](const std::vector<ColliderEntry*>* l, ColliderEntry* s, auto&& fn) {
    if (l) {
      for (ColliderEntry* e : *l)
        if (fn(*e)) return true;
      return false;
    }
    return s ? fn(*s) : false;
  };
  return forEach(l0, s0, [&](const ColliderEntry& a) {
    return forEach(l1, s1, [&](const ColliderEntry& b) { return PairAllowed(a, b); });
  });
}

// The filter is asked when a pair forms, not while it lasts. Taking the object out drops its
// pairs, and putting it back makes Bullet ask again under the current rules. Objects outside the
// world are left alone.
void PhysicsWorldImpl::Refilter(btCollisionObject* object) {
  if (!object || !object->getBroadphaseHandle()) return;
  const int group = btBroadphaseProxy::DefaultFilter;
  const int mask = btBroadphaseProxy::AllFilter;
  // Rigid bodies need their own calls, as the dynamics world keeps a separate list of them for
  // gravity and integration.
  if (auto* body = btRigidBody::upcast(object)) {
    world->removeRigidBody(body);
    world->addRigidBody(body, group, mask);
  } else {
    world->removeCollisionObject(object);
    world->addCollisionObject(object, group, mask);
  }
}

namespace {
struct WakeCallback : btBroadphaseAabbCallback {
  bool process(const btBroadphaseProxy* proxy) override {
    auto* o = static_cast<btCollisionObject*>(proxy->m_clientObject);
    // Static and kinematic bodies are passed over; only dynamic ones can have fallen asleep on the
    // object.
    if (auto* body = btRigidBody::upcast(o); body && !body->isStaticOrKinematicObject()) body->activate();
    // Returning true continues the search through the remaining overlaps.
    return true;
  }
};
}  // namespace

// Wakes the dynamic bodies whose broadphase bounds overlap the object's bounds. The object must be
// in the world, so callers run this after inserting it or before removing it.
void PhysicsWorldImpl::ActivateAround(const btCollisionObject& object) {
  if (!object.getBroadphaseHandle()) return;
  btVector3 min, max;
  object.getCollisionShape()->getAabb(object.getWorldTransform(), min, max);
  WakeCallback wake;
  broadphase->aabbTest(min, max, wake);
}

// ---------------------------------------------------------------- colliders

ColliderEntry* PhysicsWorldImpl::ResolveCollider(const btCollisionObject* object, int childIndex) const {
  if (!object) return nullptr;
  if (object->getUserIndex() == kColliderObject) return static_cast<ColliderEntry*>(object->getUserPointer());
  if (object->getUserIndex() != kBodyObject) return nullptr;
  auto* body = static_cast<BodyEntry*>(object->getUserPointer());
  // RebuildCompound adds child shapes in the order of children, so Bullet's child index is also
  // the index here.
  if (childIndex >= 0 && static_cast<size_t>(childIndex) < body->children.size()) return body->children[childIndex];
  // Without a usable index the answer is clear only for a single collider, which includes a body
  // that uses its collider's shape directly.
  return body->children.size() == 1 ? body->children[0] : nullptr;
}

// The centre is scaled first, then rotated, then moved: centre (1,0,0) with scale 2 and a quarter
// turn about z ends up at (0,2,0) from the object's position.
void PhysicsWorldImpl::ColliderWorldPose(const ColliderEntry& entry, Vector3& pos, Quaternion& rot) const {
  const Transform* t = entry.collider->transform();
  rot = t->rotation();
  pos = t->position() + rot * Vector3::Scale(entry.scale, entry.collider->shapeCenter());
}

void PhysicsWorldImpl::BodyRelativePose(const ColliderEntry& entry, const BodyEntry& body, Vector3& pos,
                                        Quaternion& rot) const {
  const Transform* ct = entry.collider->transform();
  const Transform* bt = body.rb->transform();
  const Vector3 offset = Vector3::Scale(entry.scale, entry.collider->shapeCenter());
  // On the same object the rotation is exactly identity. Multiplying by the inverse could leave
  // rounding errors, and IsOrigin would then fail.
  if (ct == bt) {
    pos = offset;
    rot = Quaternion::identity();
    return;
  }
  const Quaternion inv = Quaternion::Inverse(bt->rotation());
  const Quaternion cr = ct->rotation();
  // Example: an unrotated body at (10,0,0) and a collider at (12,1,0) with no centre offset give
  // (2,1,0).
  pos = inv * (ct->position() + cr * offset - bt->position());
  rot = inv * cr;
}

// Searches from the collider's own object upwards, so the nearest body wins. Rigidbodies that are
// not registered are stepped over, and null means the collider is static.
BodyEntry* PhysicsWorldImpl::FindBodyFor(const Collider& collider, const Rigidbody* exclude) const {
  if (!collider.canAttachToBody()) return nullptr;
  for (Transform* t = collider.transform(); t; t = t->parent()) {
    for (const auto& c : t->gameObject()->components()) {
      auto* rb = dynamic_cast<Rigidbody*>(c.get());
      if (rb && rb != exclude && rb->entry_ && rb->IsAlive()) return rb->entry_;
    }
  }
  return nullptr;
}

void PhysicsWorldImpl::InsertObject(ColliderEntry& entry) {
  world->addCollisionObject(entry.object.get(), btBroadphaseProxy::DefaultFilter, btBroadphaseProxy::AllFilter);
  // Must follow the insertion, since ActivateAround ignores objects without a broadphase handle.
  ActivateAround(*entry.object);
}

void PhysicsWorldImpl::ExtractObject(ColliderEntry& entry) {
  if (entry.object && entry.object->getBroadphaseHandle()) {
    ActivateAround(*entry.object);  // what rested on it falls
    world->removeCollisionObject(entry.object.get());
  }
}

// Expects a detached entry with a built shape. What pose means depends on the branch: relative to
// the body in the compound, in world space for an object of its own.
void PhysicsWorldImpl::AttachCollider(ColliderEntry& entry, BodyEntry* body) {
  entry.body = body;
  if (body && !entry.trigger) {
    entry.inCompound = true;
    BodyRelativePose(entry, *body, entry.pose, entry.rot);
    body->children.push_back(&entry);
    RebuildCompound(*body);
    return;
  }
  entry.inCompound = false;
  if (body) body->triggers.push_back(&entry);
  entry.object = std::make_unique<btCollisionObject>();
  btCollisionObject& o = *entry.object;
  o.setCollisionShape(entry.shape->shape.get());
  o.setUserPointer(&entry);
  o.setUserIndex(kColliderObject);
  int flags = 0;
  if (entry.trigger) flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
  if (!body) flags |= btCollisionObject::CF_STATIC_OBJECT;
  o.setCollisionFlags(flags);
  // Triggers test every step (so a body resting inside still counts); static ground may sleep.
  o.forceActivationState(entry.trigger ? DISABLE_DEACTIVATION : ISLAND_SLEEPING);
  // The pose is set before insertion because the broadphase takes its first bounds from it.
  ColliderWorldPose(entry, entry.pose, entry.rot);
  o.setWorldTransform(ToBt(entry.pose, entry.rot));
  InsertObject(entry);
}

// Afterwards neither the compound nor a collision object uses entry.shape, so callers may replace
// or destroy it. The entry itself stays in colliders.
void PhysicsWorldImpl::DetachCollider(ColliderEntry& entry) {
  BodyEntry* body = entry.body;
  if (entry.inCompound && body) {
    std::erase(body->children, &entry);
    RebuildCompound(*body);
  } else {
    ExtractObject(entry);
    entry.object.reset();
    if (body) std::erase(body->triggers, &entry);
  }
  entry.body = nullptr;
  entry.inCompound = false;
}

void PhysicsWorldImpl::AddCollider(Collider& collider) {
  if (collider.entry_) return;
  auto entry = std::make_unique<ColliderEntry>();
  entry->collider = &collider;
  entry->id = collider.GetInstanceID();
  entry->trigger = collider.isTrigger();
  entry->layer = collider.gameObject()->layer();
  entry->scale = collider.transform()->lossyScale();
  entry->shape = collider.BuildShape(entry->scale);
  // On failure entry_ is still null and the entry is dropped, so a later RemoveCollider does
  // nothing.
  if (!entry->shape || !entry->shape->shape) {
    Log::Error("Physics: collider on '" + collider.name() + "' has no usable shape; it is not simulated");
    return;
  }
  // Entries are held by unique_ptr, so this address stays valid while the vector grows or
  // EraseSlot moves its elements.
  entry->shape->shape->setUserPointer(entry.get());
  entry->slot = colliders.size();
  ColliderEntry& ref = *entry;
  colliders.push_back(std::move(entry));
  collider.entry_ = &ref;
  AttachCollider(ref, FindBodyFor(collider, nullptr));
}

void PhysicsWorldImpl::RemoveCollider(Collider& collider) {
  ColliderEntry* entry = collider.entry_;
  if (!entry) return;
  DetachCollider(*entry);
  collider.entry_ = nullptr;
  EraseSlot(colliders, entry);
}

// Ignored pairs are keyed by instance id and RemoveCollider leaves them, so they still apply if
// the collider is added again. This drops every pair that contains the id.
void PhysicsWorldImpl::ForgetCollider(int64_t id) {
  std::erase_if(ignoredPairs, [id](const PairKey& k) { return k.a == id || k.b == id; });
}

void PhysicsWorldImpl::RebuildColliderShape(ColliderEntry& entry) {
  // Read before DetachCollider clears it; the collider returns to the same body without a new
  // search.
  BodyEntry* body = entry.body;
  DetachCollider(entry);
  entry.scale = entry.collider->transform()->lossyScale();
  // The assignment frees the old shape, which is why the detach comes first.
  entry.shape = entry.collider->BuildShape(entry.scale);
  if (!entry.shape || !entry.shape->shape) {
    Log::Error("Physics: collider on '" + entry.collider->name() + "' has no usable shape; it is not simulated");
    Collider& c = *entry.collider;
    c.entry_ = nullptr;
    // This destroys entry, so a caller must not touch it after a failed rebuild.
    EraseSlot(colliders, &entry);
    return;
  }
  entry.shape->shape->setUserPointer(&entry);
  AttachCollider(entry, body);
}

// Keeps the built shape but reads trigger and layer afresh and searches for the body again. A
// trigger switch moves the collider between the compound and an object of its own.
void PhysicsWorldImpl::ReaddCollider(Collider& collider) {
  ColliderEntry* entry = collider.entry_;
  if (!entry) return;
  DetachCollider(*entry);
  entry->trigger = collider.isTrigger();
  entry->layer = collider.gameObject()->layer();
  AttachCollider(*entry, FindBodyFor(collider, nullptr));
}

// ---------------------------------------------------------------- bodies

void PhysicsWorldImpl::InsertBody(BodyEntry& body) {
  world->addRigidBody(body.body.get(), btBroadphaseProxy::DefaultFilter, btBroadphaseProxy::AllFilter);
}

void PhysicsWorldImpl::ExtractBody(BodyEntry& body) {
  if (body.body->getBroadphaseHandle()) world->removeRigidBody(body.body.get());
}

void PhysicsWorldImpl::UpdateMassProps(BodyEntry& body) {
  Rigidbody& rb = *body.rb;
  btRigidBody& b = *body.body;
  // The static and kinematic bits are decided anew below; all other flags are kept.
  const int keep = b.getCollisionFlags() & ~(btCollisionObject::CF_STATIC_OBJECT | btCollisionObject::CF_KINEMATIC_OBJECT);
  if (rb.isKinematic()) {
    b.setMassProps(0, btVector3(0, 0, 0));
    // Set after setMassProps, which marks a body with zero mass as static.
    b.setCollisionFlags(keep | btCollisionObject::CF_KINEMATIC_OBJECT);
  } else {
    btVector3 inertia(0, 0, 0);
    // An empty compound has no inertia to offer. A solid unit cube has mass / 6 about each axis,
    // so a mass of 6 gives 1.
    if (body.compound->getNumChildShapes() > 0)
      body.compound->calculateLocalInertia(rb.mass(), inertia);
    else
      inertia = btVector3(1, 1, 1) * (rb.mass() / 6.f);  // a unit cube
    b.setMassProps(rb.mass(), inertia);
    b.setCollisionFlags(keep);
  }
  b.updateInertiaTensor();
}

// The body leaves the world while its shape changes, because Bullet's cached pairs were built for
// the old shape. Reinserting gives it new bounds and pairs. A body that was outside stays outside.
void PhysicsWorldImpl::RebuildCompound(BodyEntry& body) {
  const bool inWorld = body.body->getBroadphaseHandle() != nullptr;
  if (inWorld) ExtractBody(body);
  while (body.compound->getNumChildShapes() > 0)
    body.compound->removeChildShapeByIndex(body.compound->getNumChildShapes() - 1);
  for (ColliderEntry* child : body.children)
    body.compound->addChildShape(ToBt(child->pose, child->rot), child->shape->shape.get());
  body.compound->recalculateLocalAabb();
  // A lone collider at the body's origin is the body's shape itself: Bullet then pairs it directly
  // instead of through a compound. The compound still gives the mass properties, so they match.
  body.plain = body.children.size() == 1 && IsOrigin(body.children[0]->pose, body.children[0]->rot);
  body.body->setCollisionShape(body.plain ? body.children[0]->shape->shape.get()
                                          : static_cast<btCollisionShape*>(body.compound.get()));
  // A compound only hands its child a pair once their bounds overlap; alone, the shape also gets
  // the points Bullet finds within its breaking distance, and the solver would act on those before
  // the colliders touch. Those are not solved, so impacts land as they do on a compound.
  body.body->setContactProcessingThreshold(body.plain ? btScalar(0) : btScalar(BT_LARGE_FLOAT));
  // Comes after the children are in place, since the inertia is computed from them.
  UpdateMassProps(body);
  if (inWorld) InsertBody(body);
}

void PhysicsWorldImpl::ApplyBodySettings(BodyEntry& entry) {
  Rigidbody& rb = *entry.rb;
  btRigidBody& b = *entry.body;
  UpdateMassProps(entry);
  if (rb.isKinematic()) {
    // Bullet skips sleeping kinematic bodies when it derives their velocity, so these are kept
    // awake.
    b.forceActivationState(DISABLE_DEACTIVATION);
  } else {
    // A body in DISABLE_DEACTIVATION ignores ordinary state changes, so leaving kinematic mode has
    // to force the state before activate can work.
    if (b.getActivationState() == DISABLE_DEACTIVATION) b.forceActivationState(ACTIVE_TAG);
    b.activate(true);
  }
  // Otherwise addRigidBody would replace the body's gravity with the world's on every insertion,
  // undoing useGravity.
  b.setFlags(b.getFlags() | BT_DISABLE_WORLD_GRAVITY);
  b.setGravity(rb.useGravity() && !rb.isKinematic() ? ToBt(gravity) : btVector3(0, 0, 0));
  const RigidbodyConstraints c = rb.constraints();
  // Bullet multiplies motion along each axis by these factors, so 0 freezes an axis and 1 leaves
  // it free.
  auto free = [&](RigidbodyConstraints flag) { return HasConstraint(c, flag) ? 0.f : 1.f; };
  b.setLinearFactor(btVector3(free(RigidbodyConstraints::FreezePositionX), free(RigidbodyConstraints::FreezePositionY),
                              free(RigidbodyConstraints::FreezePositionZ)));
  b.setAngularFactor(btVector3(free(RigidbodyConstraints::FreezeRotationX), free(RigidbodyConstraints::FreezeRotationY),
                               free(RigidbodyConstraints::FreezeRotationZ)));
  // The threshold is kinetic energy per unit mass, v * v / 2, while Bullet wants a speed: 0.005
  // becomes sqrt(0.01) = 0.1. Negative values count as 0.
  const float speed = std::sqrt(2.f * std::max(0.f, rb.sleepThreshold()));
  b.setSleepingThresholds(speed, speed);
}

void PhysicsWorldImpl::ReaddBody(BodyEntry& entry) {
  // The new flags must be in place before Refilter, because PairAllowed and Bullet both look at
  // them on insertion.
  ApplyBodySettings(entry);
  Refilter(entry.body.get());
  for (ColliderEntry* t : entry.triggers) Refilter(t->object.get());
}

void PhysicsWorldImpl::AddBody(Rigidbody& rb) {
  if (rb.entry_) return;
  auto entry = std::make_unique<BodyEntry>();
  BodyEntry& e = *entry;
  e.rb = &rb;
  Transform* t = rb.transform();
  const Vector3 pos = t->position();
  const Quaternion rot = t->rotation();
  // All poses start at the Transform, so the first sync sees no user move and interpolation has no
  // gap to cross.
  e.writtenPos = e.prevPos = e.currPos = pos;
  e.writtenRot = e.prevRot = e.currRot = rot;
  // False leaves out the compound's tree of child bounds.
  e.compound = std::make_unique<btCompoundShape>(false);
  e.motion = std::make_unique<btDefaultMotionState>(ToBt(pos, rot));
  btRigidBody::btRigidBodyConstructionInfo info(rb.mass(), e.motion.get(), e.compound.get());
  e.body = std::make_unique<btRigidBody>(info);
  e.body->setUserPointer(&e);
  e.body->setUserIndex(kBodyObject);
  e.slot = bodies.size();
  bodies.push_back(std::move(entry));
  rb.entry_ = &e;
  ApplyBodySettings(e);
  // Gives back the velocities that RemoveBody saved, so disabling and enabling a dynamic body
  // keeps its motion.
  if (!rb.isKinematic()) {
    e.body->setLinearVelocity(ToBt(rb.velocity_));
    e.body->setAngularVelocity(ToBt(rb.angularVelocity_));
  }
  InsertBody(e);
  // Colliders already simulated below this body now move with it.
  for (Collider* c : rb.GetComponentsInChildren<Collider>(false)) {
    ColliderEntry* ce = c->entry_;
    // Skips colliders that are not registered, already belong to this body, or have a nearer body
    // of their own.
    if (!ce || ce->body == &e || FindBodyFor(*c, nullptr) != &e) continue;
    DetachCollider(*ce);
    AttachCollider(*ce, &e);
  }
  // This body may be the one a waiting joint lacked. Those still missing a body just return to
  // waiting.
  for (auto& j : joints)
    if (!j->constraint) RebuildJoint(*j);
}

void PhysicsWorldImpl::RemoveBody(Rigidbody& rb) {
  BodyEntry* entry = rb.entry_;
  if (!entry) return;
  // Saved on the component because the Bullet body is destroyed at the end; AddBody reads them
  // back.
  rb.velocity_ = FromBt(entry->body->getLinearVelocity());
  rb.angularVelocity_ = FromBt(entry->body->getAngularVelocity());
  // The joints lose their constraints but stay registered with their rest frames, so AddBody can
  // rebuild them.
  for (JointEntry* j : std::vector<JointEntry*>(entry->joints)) {
    if (j->constraint) world->removeConstraint(j->constraint.get());
    j->constraint.reset();
    for (BodyEntry* side : {j->a, j->b})
      if (side && side != entry) std::erase(side->joints, j);
    j->a = j->b = nullptr;
  }
  entry->joints.clear();
  // Gathers solid colliders and triggers alike, because both need a new home once the body is
  // gone.
  std::vector<ColliderEntry*> moved = entry->children;
  for (ColliderEntry* c : entry->triggers) {
    // The trigger's object goes now, as AttachCollider below creates a new one or puts the
    // collider elsewhere.
    ExtractObject(*c);
    c->object.reset();
    moved.push_back(c);
  }
  for (ColliderEntry* c : moved) {
    c->body = nullptr;
    c->inCompound = false;
  }
  entry->children.clear();
  entry->triggers.clear();
  // Must come before ExtractBody: without a broadphase handle nothing would be woken, and bodies
  // resting on this one would hang asleep.
  ActivateAround(*entry->body);
  ExtractBody(*entry);
  rb.entry_ = nullptr;
  // Colliders fall back to the next body up, or become static.
  for (ColliderEntry* c : moved) AttachCollider(*c, FindBodyFor(*c->collider, &rb));
  // Destroys the entry, so it comes after every collider has been moved off it.
  EraseSlot(bodies, entry);
}

// ---------------------------------------------------------------- the step

void PhysicsWorldImpl::SyncBeforeStep(float dt, bool forQuery) {
  // Colliders whose scale changed are only collected here. Rebuilding them at once would alter the
  // children, triggers and colliders lists while the loops walk them.
  std::vector<ColliderEntry*> rebuild;
  bool refilterNeeded = false;
  auto checkLayer = [&](ColliderEntry& c) {
    const int layer = c.collider->gameObject()->layer();
    if (layer != c.layer) {
      c.layer = layer;
      refilterNeeded = true;
    }
  };
  for (auto& bp : bodies) {
    BodyEntry& e = *bp;
    Rigidbody& rb = *e.rb;
    btRigidBody& b = *e.body;
    Transform* t = rb.transform();
    const Vector3 tp = t->position();
    const Quaternion tr = t->rotation();
    // Compared with the pose last written, not with the simulated one, so the Transform changes
    // made by WriteBack and ApplyInterpolation do not count as moves.
    const bool userMoved = !(tp == e.writtenPos) || !(tr == e.writtenRot);
    if (rb.isKinematic()) {
      // A query leaves kinematic bodies alone; their target is handed over only for a real step. A
      // requested move stays set until WriteBack, which needs to know of it.
      if (!forQuery) {
        const Vector3 pos = e.movePos ? *e.movePos : tp;
        const Quaternion rot = e.moveRot ? *e.moveRot : tr;
        // Bullet derives the kinematic velocity from this target, so the body pushes.
        e.motion->setWorldTransform(ToBt(pos, rot));
      }
    } else if (userMoved || e.movePos || e.moveRot) {
      // Position and rotation are chosen separately: a requested move first, then the user's
      // Transform, then the simulated pose. With only moveRot set and no user move, the position
      // stays the simulated one and not the interpolated one on screen.
      const btTransform& now = b.getWorldTransform();
      const Vector3 pos = e.movePos ? *e.movePos : (userMoved ? tp : FromBt(now.getOrigin()));
      const Quaternion rot = e.moveRot ? *e.moveRot : (userMoved ? tr : FromBt(now.getRotation()));
      const btTransform to = ToBt(pos, rot);
      b.setWorldTransform(to);
      // Bullet writes motion states from this second transform, so it has to jump along with the
      // first.
      b.setInterpolationWorldTransform(to);
      e.motion->setWorldTransform(to);
      b.activate();
      // Equal poses before and after make the jump immediate; interpolation would otherwise sweep
      // the body across the gap.
      e.prevPos = e.currPos = pos;
      e.prevRot = e.currRot = rot;
      e.movePos.reset();
      e.moveRot.reset();
      // No step follows a query, so the bounds must be refreshed here for the query to find the
      // body at its new place.
      if (forQuery) world->updateSingleAabb(&b);
    }
    bool compoundMoved = false;
    bool compoundRebuild = false;
    for (size_t i = 0; i < e.children.size(); ++i) {
      ColliderEntry& c = *e.children[i];
      checkLayer(c);
      // The shape was built for the old scale, so a new pose alone is not enough. The rebuild also
      // computes the pose.
      if (!(c.collider->transform()->lossyScale() == c.scale)) {
        rebuild.push_back(&c);
        continue;
      }
      Vector3 pos;
      Quaternion rot;
      BodyRelativePose(c, e, pos, rot);
      if (!(pos == c.pose) || !(rot == c.rot)) {
        c.pose = pos;
        c.rot = rot;
        // False puts off recalculating the compound's bounds, which is done once after the loop
        // however many children moved.
        e.compound->updateChildTransform(static_cast<int>(i), ToBt(pos, rot), false);
        compoundMoved = true;
        // A plain body uses the collider's shape directly, and that has nowhere to hold an offset.
        compoundRebuild = compoundRebuild || e.plain;  // the lone collider left the origin
      }
    }
    if (compoundRebuild) {
      RebuildCompound(e);
      if (forQuery) world->updateSingleAabb(&b);
    } else if (compoundMoved) {
      e.compound->recalculateLocalAabb();
      world->updateSingleAabb(&b);
    }
    for (ColliderEntry* tc : e.triggers) {
      checkLayer(*tc);
      if (!(tc->collider->transform()->lossyScale() == tc->scale)) {
        rebuild.push_back(tc);
        continue;
      }
      // Triggers have no motion of their own in Bullet; they are placed from their Transforms at
      // every sync.
      ColliderWorldPose(*tc, tc->pose, tc->rot);
      tc->object->setWorldTransform(ToBt(tc->pose, tc->rot));
      world->updateSingleAabb(tc->object.get());
    }
    if (!forQuery) {
      // Read after any jump above, so these are the true starting values. The velocities are kept
      // because the solver changes them during the step.
      const btTransform& now = b.getWorldTransform();
      e.prevPos = FromBt(now.getOrigin());
      e.prevRot = FromBt(now.getRotation());
      e.preStepVelocity = FromBt(b.getLinearVelocity());
      e.preStepAngular = FromBt(b.getAngularVelocity());
      if (dt > 0.f) {
        auto damping = [dt](float drag) {
          // Bullet multiplies velocity by (1 - d)^dt, and this d makes that equal 1 / (1 + drag *
          // dt). With drag 1 and dt 0.02, d is 1 - 1.02^-50, about 0.63, and one step keeps 1 /
          // 1.02, about 98%, of the speed. Negative drag counts as 0.
          return std::clamp(1.f - std::pow(1.f + std::max(0.f, drag) * dt, -1.f / dt), 0.f, 1.f);
        };
        b.setDamping(damping(rb.drag()), damping(rb.angularDrag()));
      }
    }
  }
  for (auto& cp : colliders) {
    ColliderEntry& c = *cp;
    // Colliders with a body were handled in the loop above, so each one is checked once and enters
    // rebuild at most once.
    if (c.body) continue;
    checkLayer(c);
    if (!(c.collider->transform()->lossyScale() == c.scale)) {
      rebuild.push_back(&c);
      continue;
    }
    Vector3 pos;
    Quaternion rot;
    ColliderWorldPose(c, pos, rot);
    // Static colliders that have not moved cost only this comparison; their bounds are not
    // refreshed and nobody is woken.
    if (!(pos == c.pose) || !(rot == c.rot)) {
      c.pose = pos;
      c.rot = rot;
      c.object->setWorldTransform(ToBt(pos, rot));
      world->updateSingleAabb(c.object.get());
      // Runs after the move, so it wakes the bodies around the new place.
      ActivateAround(*c.object);
    }
  }
  // A failed rebuild erases its entry, but each pointer appears here only once, so none is used
  // again after that.
  for (ColliderEntry* c : rebuild) RebuildColliderShape(*c);
  // A layer change can alter any number of pairs, so every object is reinserted, and before the
  // step so that it already follows the new rules.
  if (refilterNeeded || refilterAll) {
    refilterAll = false;
    for (auto& bp : bodies) Refilter(bp->body.get());
    for (auto& cp : colliders)
      if (cp->object) Refilter(cp->object.get());
  }
}

void PhysicsWorldImpl::WriteBack(float dt) {
  (void)dt;
  std::vector<BodyEntry*>& order = writeOrder;
  order.clear();
  bool nested = false;
  for (auto& bp : bodies) {
    bp->depth = DepthOf(bp->rb->transform());
    // When all bodies sit on root objects, no write can move another body and the sort is skipped.
    nested = nested || bp->depth > 0;
    order.push_back(bp.get());
  }
  // Parents first: writing a parent moves its children's Transforms.
  if (nested) std::stable_sort(order.begin(), order.end(), [](auto* a, auto* b) { return a->depth < b->depth; });
  for (BodyEntry* e : order) {
    Rigidbody& rb = *e->rb;
    btRigidBody& b = *e->body;
    Transform* t = rb.transform();
    const btTransform& now = b.getWorldTransform();
    e->currPos = FromBt(now.getOrigin());
    e->currRot = FromBt(now.getRotation());
    if (rb.isKinematic()) {
      // Without a requested move, a kinematic body's Transform is the source of its pose and is
      // not written.
      if (e->movePos || e->moveRot) t->SetPositionAndRotation(e->currPos, e->currRot);
    } else {
      const btVector3 w = b.getAngularVelocity();
      const float cap = rb.maxAngularVelocity();
      // Scales the vector to the cap and keeps its axis: a speed of 20 with a cap of 7 is
      // multiplied by 0.35. The second test avoids dividing by zero.
      if (w.length() > cap && w.length() > 0) b.setAngularVelocity(w * (cap / w.length()));
      // A sleeping body that did not move leaves its Transform untouched, and the written pose
      // recorded earlier still holds.
      if (!b.isActive() && e->currPos == e->prevPos && e->currRot == e->prevRot) {
        e->movePos.reset();
        e->moveRot.reset();
        continue;
      }
      t->SetPositionAndRotation(e->currPos, e->currRot);
    }
    // Read back from the Transform because a parent's conversion to local space and back can
    // round. Storing currPos instead could look like a user move at the next sync.
    e->writtenPos = t->position();
    e->writtenRot = t->rotation();
    e->movePos.reset();
    e->moveRot.reset();
  }
}

void PhysicsWorldImpl::ApplyInterpolation() {
  const float step = Time::fixedDeltaTime();
  // The time since the last fixed step. With a step of 0.02, 0.005 seconds gives an alpha of 0.25;
  // a step of 0 gives 1, the latest pose.
  const float since = std::max(0.f, Time::time() - Time::fixedTime());
  const float alpha = step > 0.f ? std::clamp(since / step, 0.f, 1.f) : 1.f;
  for (auto& bp : bodies) {
    BodyEntry& e = *bp;
    Rigidbody& rb = *e.rb;
    // Kinematic bodies follow their Transforms and sleeping ones stand still, so neither is
    // written.
    if (rb.interpolation() == RigidbodyInterpolation::None || rb.isKinematic() || !e.body->isActive()) continue;
    Vector3 pos;
    Quaternion rot;
    if (rb.interpolation() == RigidbodyInterpolation::Interpolate) {
      // Blends the poses before and after the last step, so the picture runs up to one step behind
      // the simulation but never beyond it.
      pos = Vector3::Lerp(e.prevPos, e.currPos, alpha);
      rot = Quaternion::Slerp(e.prevRot, e.currRot, alpha);
    } else {
      const Vector3 w = FromBt(e.body->getAngularVelocity());
      pos = e.currPos + FromBt(e.body->getLinearVelocity()) * since;
      // Extrapolation carries the latest pose forward at the current velocities. The angular
      // velocity is an axis times radians per second, while AngleAxis takes degrees.
      rot = Quaternion::AngleAxis(w.magnitude() * since * Mathf::Rad2Deg, w) * e.currRot;
    }
    Transform* t = rb.transform();
    t->SetPositionAndRotation(pos, rot);
    // Recorded so that the next sync does not take this displayed pose for a user move and push it
    // into the simulation.
    e.writtenPos = t->position();
    e.writtenRot = t->rotation();
  }
}

void PhysicsWorldImpl::Step(float dt) {
  // A nested call during the simulation is ignored, as is a step of no or negative length.
  if (stepping || dt <= 0.f) return;
  stepping = true;
  SyncBeforeStep(dt, false);
  // With 0 substeps Bullet advances exactly once by dt and keeps no leftover time of its own.
  world->stepSimulation(dt, 0, dt);
  WriteBack(dt);
  // Cleared before the events go out, so a handler may itself call Step.
  stepping = false;
  GatherAndDeliver();
}

}  // namespace engine
