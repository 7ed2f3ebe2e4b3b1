// Trigger and collision events: pairs touching after a step are compared with those of the step
// before, and enter / stay / exit go out at one point after the step.
#include <exception>

#include "engine/log/Log.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorldImpl.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/GameObject.h"

namespace engine {
namespace {

// Manifold points closer than this count as touching (Bullet keeps points up to its breaking
// threshold of 0.02; resting contacts sit around zero).
constexpr btScalar kTouchSlop = 0.01f;

enum class Phase { Enter, Stay, Exit };

Vector3 PointVelocity(const BodyEntry* body, Vector3 point) {
  if (!body) return Vector3::zero();
  const Vector3 center = FromBt(body->body->getWorldTransform().getOrigin());
  return body->preStepVelocity + Vector3::Cross(body->preStepAngular, point - center);
}

void FillSide(ContactSide& side, const ColliderEntry& entry) {
  if (side.collider.get() != entry.collider) side.collider = Ref<Collider>(entry.collider);
  GameObject* object = entry.collider->gameObject();
  if (side.object.get() != object) side.object = Ref<GameObject>(object);
  Rigidbody* rb = entry.body ? entry.body->rb : nullptr;
  if (side.body.get() != rb) side.body = Ref<Rigidbody>(rb);
  GameObject* bodyObject = rb ? rb->gameObject() : nullptr;
  if (side.bodyObject.get() != bodyObject) side.bodyObject = Ref<GameObject>(bodyObject);
}

Component::PhysicsCallback CallbackOf(bool trigger, Phase phase) {
  switch (phase) {
    case Phase::Enter: return trigger ? Component::kHearsTriggerEnter : Component::kHearsCollisionEnter;
    case Phase::Stay: return trigger ? Component::kHearsTriggerStay : Component::kHearsCollisionStay;
    case Phase::Exit: break;
  }
  return trigger ? Component::kHearsTriggerExit : Component::kHearsCollisionExit;
}

bool MayHear(const GameObject* object, Component::PhysicsCallback callback) {
  if (!object || !object->activeInHierarchy()) return false;
  for (const auto& c : object->components())
    if (c->MayHear(callback)) return true;
  return false;
}

// Someone on side s's collider object or its body's object may take the callback.
bool SideMayHear(const ContactSide& side, Component::PhysicsCallback callback) {
  const GameObject* own = side.object.get();
  if (MayHear(own, callback)) return true;
  const GameObject* bodyObject = side.bodyObject.get();
  return bodyObject && bodyObject != own && MayHear(bodyObject, callback);
}

// Runs `call` on the components of `object` that may take the callback. The list is taken first
// (as handles, in the shared scratch), so handlers may add or destroy components.
template <class F>
void SendTo(std::vector<Ref<Component>>& scratch, GameObject* object, Component::PhysicsCallback callback, F&& call) {
  if (!object || !object->activeInHierarchy()) return;
  const size_t first = scratch.size();
  for (const auto& c : object->components())
    if (c->MayHear(callback)) scratch.emplace_back(c.get());
  for (size_t i = first; i < scratch.size(); ++i) {
    Component* target = scratch[i].get();
    if (!target) continue;
    try {
      call(*target);
    } catch (const std::exception& e) {
      Log::Error("Physics: a contact callback of '" + target->name() + "' threw: " + e.what());
    }
  }
  scratch.resize(first);
}

// Runs `call` on the components of side s's collider object and, when different, its body's object.
template <class F>
void SendToSide(std::vector<Ref<Component>>& scratch, const ContactSide& side, Component::PhysicsCallback callback,
                F&& call) {
  GameObject* own = side.object.get();
  SendTo(scratch, own, callback, call);
  GameObject* bodyObject = side.bodyObject.get();
  if (bodyObject && bodyObject != own) SendTo(scratch, bodyObject, callback, call);
}

void FillCollision(Collision& c, const ContactRecord& rec, int s, bool withContacts) {
  const int o = 1 - s;
  const ContactSide& self = rec.side[s];
  const ContactSide& other = rec.side[o];
  c.collider = other.collider.get();
  c.rigidbody = other.body.get();
  c.gameObject = c.collider ? other.object.get() : nullptr;
  c.transform = c.gameObject ? c.gameObject->transform() : nullptr;
  c.relativeVelocity = other.velocity - self.velocity;
  c.contacts.clear();
  c.impulse = Vector3::zero();
  if (!withContacts) return;
  c.impulse = s == 0 ? rec.impulse : -rec.impulse;
  for (const ContactPoint& p : rec.points) {
    ContactPoint q = p;
    if (s == 1) q.normal = -q.normal;
    q.thisCollider = self.collider.get();
    q.otherCollider = other.collider.get();
    c.contacts.push_back(q);
  }
}

void Deliver(PhysicsWorldImpl& world, Phase phase, const ContactRecord& rec) {
  const bool bothAlive = rec.side[0].collider && rec.side[1].collider;
  if (phase != Phase::Exit && !bothAlive) return;  // a handler destroyed one of them at once
  const Component::PhysicsCallback callback = CallbackOf(rec.trigger, phase);
  for (int s = 0; s < 2; ++s) {
    if (!rec.side[s].collider) continue;  // only survivors hear of it
    if (!SideMayHear(rec.side[s], callback)) continue;
    const ContactSide& other = rec.side[1 - s];
    if (rec.trigger) {
      SendToSide(world.receivers, rec.side[s], callback, [&](Component& c) {
        Collider* otherCollider = other.collider.get();
        if (!otherCollider && phase != Phase::Exit) return;  // destroyed by an earlier handler
        switch (phase) {
          case Phase::Enter: c.OnTriggerEnter(otherCollider); break;
          case Phase::Stay: c.OnTriggerStay(otherCollider); break;
          case Phase::Exit: c.OnTriggerExit(otherCollider); break;
        }
      });
    } else {
      // One Collision is reused for every call; a handler that steps the world inside the call
      // (its events wait, see GatherAndDeliver) cannot reach it.
      Collision& collision = world.collisionScratch;
      FillCollision(collision, rec, s, phase != Phase::Exit);
      if (!collision.collider && phase != Phase::Exit) continue;
      SendToSide(world.receivers, rec.side[s], callback, [&](Component& c) {
        // An earlier handler may have destroyed the other side at once: its pointers are then stale.
        if ((collision.collider && !other.collider) || (collision.rigidbody && !other.body) || !rec.side[s].collider)
          return;
        switch (phase) {
          case Phase::Enter: c.OnCollisionEnter(collision); break;
          case Phase::Stay: c.OnCollisionStay(collision); break;
          case Phase::Exit: c.OnCollisionExit(collision); break;
        }
      });
    }
  }
}

}  // namespace

void PhysicsWorldImpl::GatherAndDeliver() {
  if (delivering) {
    // A handler stepped the world: the current events finish first, then this step's.
    gatherPending = true;
    return;
  }
  do {
    gatherPending = false;
    GatherContacts();
    delivering = true;
    // Pairs that stopped touching first (in the order they were found), then the touching ones
    // in the order Bullet lists them.
    for (ContactRecord* rec : ended) Deliver(*this, Phase::Exit, *rec);
    for (ContactRecord* rec : touching) Deliver(*this, rec->entered ? Phase::Enter : Phase::Stay, *rec);
    delivering = false;
    for (ContactRecord* rec : ended) contacts.erase(rec->key);
    ended.clear();
  } while (gatherPending);
}

void PhysicsWorldImpl::GatherContacts() {
  const uint64_t step = ++contactStep;
  touchedNow.clear();
  const int manifolds = dispatcher->getNumManifolds();
  for (int i = 0; i < manifolds; ++i) {
    btPersistentManifold* m = dispatcher->getManifoldByIndexInternal(i);
    const btCollisionObject* o0 = m->getBody0();
    const btCollisionObject* o1 = m->getBody1();
    ContactRecord* last = nullptr;  // points of one manifold mostly share a pair
    for (int p = 0; p < m->getNumContacts(); ++p) {
      const btManifoldPoint& pt = m->getContactPoint(p);
      if (pt.getDistance() > kTouchSlop) continue;
      ColliderEntry* c0 = ResolveCollider(o0, pt.m_index0);
      ColliderEntry* c1 = ResolveCollider(o1, pt.m_index1);
      if (!c0 || !c1 || c0 == c1) continue;
      const PairKey key = MakePairKey(c0->id, c1->id);
      ContactRecord* rec = last && last->key == key ? last : nullptr;
      if (!rec) {
        if (!PairAllowed(*c0, *c1)) continue;
        auto [it, inserted] = contacts.try_emplace(key);
        rec = &it->second;
        if (inserted) {
          rec->key = key;
          rec->entered = true;
        } else if (rec->seen != step) {
          rec->entered = false;
        }
      }
      last = rec;
      const bool firstIs0 = c0->id == key.a;
      const ColliderEntry& s0 = firstIs0 ? *c0 : *c1;
      const ColliderEntry& s1 = firstIs0 ? *c1 : *c0;
      const Vector3 point = FromBt((pt.getPositionWorldOnA() + pt.getPositionWorldOnB()) * 0.5f);
      if (rec->seen != step) {
        rec->seen = step;
        touchedNow.push_back(rec);
        FillSide(rec->side[0], s0);
        FillSide(rec->side[1], s1);
        rec->trigger = c0->trigger || c1->trigger;
        rec->side[0].velocity = PointVelocity(s0.body, point);
        rec->side[1].velocity = PointVelocity(s1.body, point);
        rec->points.clear();
        rec->impulse = Vector3::zero();
      }
      if (rec->trigger) continue;
      // Bullet's normal points from object 1 towards object 0; ours towards side 0.
      const Vector3 normalOnB = FromBt(pt.m_normalWorldOnB);
      const Vector3 normal = firstIs0 ? normalOnB : -normalOnB;
      rec->points.push_back({point, normal, static_cast<float>(pt.getDistance()), nullptr, nullptr});
      rec->impulse += normal * static_cast<float>(pt.getAppliedImpulse());
    }
  }
  ended.clear();
  for (ContactRecord* rec : touching)
    if (rec->seen != step) ended.push_back(rec);
  touching.swap(touchedNow);
}

}  // namespace engine
