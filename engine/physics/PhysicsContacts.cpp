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

struct PendingEvent {
  Phase phase;
  ContactRecord record;
};

Vector3 PointVelocity(const BodyEntry* body, Vector3 point) {
  if (!body) return Vector3::zero();
  const Vector3 center = FromBt(body->body->getWorldTransform().getOrigin());
  return body->preStepVelocity + Vector3::Cross(body->preStepAngular, point - center);
}

ContactSide MakeSide(const ColliderEntry& entry) {
  ContactSide side;
  side.collider = Ref<Collider>(entry.collider);
  side.object = Ref<GameObject>(entry.collider->gameObject());
  if (entry.body) {
    side.body = Ref<Rigidbody>(entry.body->rb);
    side.bodyObject = Ref<GameObject>(entry.body->rb->gameObject());
  }
  return side;
}

template <class F>
void SendTo(GameObject* object, F&& call) {
  if (!object || !object->activeInHierarchy()) return;
  std::vector<Ref<Component>> targets;
  targets.reserve(object->components().size());
  for (const auto& c : object->components()) targets.emplace_back(c.get());
  for (auto& target : targets) {
    if (!target) continue;
    try {
      call(*target);
    } catch (const std::exception& e) {
      Log::Error("Physics: a contact callback of '" + target->name() + "' threw: " + e.what());
    }
  }
}

// Runs `call` on the components of side s's collider object and, when different, its body's object.
template <class F>
void SendToSide(const ContactSide& side, F&& call) {
  GameObject* own = side.object.get();
  SendTo(own, call);
  GameObject* bodyObject = side.bodyObject.get();
  if (bodyObject && bodyObject != own) SendTo(bodyObject, call);
}

Collision MakeCollision(const ContactRecord& rec, int s, bool withContacts) {
  const int o = 1 - s;
  const ContactSide& self = rec.side[s];
  const ContactSide& other = rec.side[o];
  Collision c;
  c.collider = other.collider.get();
  c.rigidbody = other.body.get();
  c.gameObject = c.collider ? other.object.get() : nullptr;
  c.transform = c.gameObject ? c.gameObject->transform() : nullptr;
  c.relativeVelocity = other.velocity - self.velocity;
  if (!withContacts) return c;
  c.impulse = s == 0 ? rec.impulse : -rec.impulse;
  c.contacts.reserve(rec.points.size());
  for (const ContactPoint& p : rec.points) {
    ContactPoint q = p;
    if (s == 1) q.normal = -q.normal;
    q.thisCollider = self.collider.get();
    q.otherCollider = other.collider.get();
    c.contacts.push_back(q);
  }
  return c;
}

void Deliver(const PendingEvent& ev) {
  const ContactRecord& rec = ev.record;
  const bool bothAlive = rec.side[0].collider && rec.side[1].collider;
  if (ev.phase != Phase::Exit && !bothAlive) return;  // a handler destroyed one of them at once
  for (int s = 0; s < 2; ++s) {
    if (!rec.side[s].collider) continue;  // only survivors hear of it
    const ContactSide& other = rec.side[1 - s];
    if (rec.trigger) {
      SendToSide(rec.side[s], [&](Component& c) {
        Collider* otherCollider = other.collider.get();
        if (!otherCollider && ev.phase != Phase::Exit) return;  // destroyed by an earlier handler
        switch (ev.phase) {
          case Phase::Enter: c.OnTriggerEnter(otherCollider); break;
          case Phase::Stay: c.OnTriggerStay(otherCollider); break;
          case Phase::Exit: c.OnTriggerExit(otherCollider); break;
        }
      });
    } else {
      const Collision collision = MakeCollision(rec, s, ev.phase != Phase::Exit);
      if (!collision.collider && ev.phase != Phase::Exit) continue;
      SendToSide(rec.side[s], [&](Component& c) {
        // An earlier handler may have destroyed the other side at once: its pointers are then stale.
        if ((collision.collider && !other.collider) || (collision.rigidbody && !other.body) || !rec.side[s].collider)
          return;
        switch (ev.phase) {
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
  std::unordered_map<PairKey, ContactRecord, PairKeyHash> current;
  current.reserve(contacts.size() + 16);
  const int manifolds = dispatcher->getNumManifolds();
  for (int i = 0; i < manifolds; ++i) {
    btPersistentManifold* m = dispatcher->getManifoldByIndexInternal(i);
    const btCollisionObject* o0 = m->getBody0();
    const btCollisionObject* o1 = m->getBody1();
    for (int p = 0; p < m->getNumContacts(); ++p) {
      const btManifoldPoint& pt = m->getContactPoint(p);
      if (pt.getDistance() > kTouchSlop) continue;
      ColliderEntry* c0 = ResolveCollider(o0, pt.m_index0);
      ColliderEntry* c1 = ResolveCollider(o1, pt.m_index1);
      if (!c0 || !c1 || c0 == c1 || !PairAllowed(*c0, *c1)) continue;
      const PairKey key = MakePairKey(c0->id, c1->id);
      auto [it, inserted] = current.try_emplace(key);
      ContactRecord& rec = it->second;
      const bool firstIs0 = c0->id == key.a;
      const ColliderEntry& s0 = firstIs0 ? *c0 : *c1;
      const ColliderEntry& s1 = firstIs0 ? *c1 : *c0;
      const Vector3 point = FromBt((pt.getPositionWorldOnA() + pt.getPositionWorldOnB()) * 0.5f);
      if (inserted) {
        rec.side[0] = MakeSide(s0);
        rec.side[1] = MakeSide(s1);
        rec.trigger = c0->trigger || c1->trigger;
        rec.side[0].velocity = PointVelocity(s0.body, point);
        rec.side[1].velocity = PointVelocity(s1.body, point);
      }
      if (rec.trigger) continue;
      // Bullet's normal points from object 1 towards object 0; ours towards side 0.
      const Vector3 normalOnB = FromBt(pt.m_normalWorldOnB);
      const Vector3 normal = firstIs0 ? normalOnB : -normalOnB;
      rec.points.push_back({point, normal, static_cast<float>(pt.getDistance()), nullptr, nullptr});
      rec.impulse += normal * static_cast<float>(pt.getAppliedImpulse());
    }
  }

  std::vector<PendingEvent> events;
  events.reserve(current.size() + 8);
  for (auto& [key, rec] : contacts)
    if (!current.count(key)) events.push_back({Phase::Exit, rec});
  for (auto& [key, rec] : current)
    events.push_back({contacts.count(key) ? Phase::Stay : Phase::Enter, rec});
  contacts = std::move(current);
  for (const PendingEvent& ev : events) Deliver(ev);
}

}  // namespace engine
