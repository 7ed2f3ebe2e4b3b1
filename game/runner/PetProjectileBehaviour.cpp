/*
 * Moves a reusable projectile by its body's velocity and ends it by deactivation. Shoot restores
 * the lifetime and the ability to do damage. Trigger and collision callbacks both end in Contact,
 * which applies the hit and retires the projectile, while Update retires it when the time runs
 * out.
 */
#include "game/runner/PetProjectileBehaviour.h"

#include "engine/physics/Collider.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/time/Time.h"
#include "game/common/IHittable.h"
#include "game/common/IStickable.h"

using namespace engine;

namespace quiver {

void PetProjectileBehaviour::Awake() {
  bulletTemplate = std::make_shared<BulletInMagazine>(0, BulletTags::None);
  if (!rigidbody) rigidbody = Ref<Rigidbody>(GetComponent<Rigidbody>());
}

void PetProjectileBehaviour::Shoot(Vector3 velocity) {
  currentLife = lifetime;
  gameObject()->SetActive(true);
  if (rigidbody) {
    rigidbody->SetIsKinematic(false);
    rigidbody->SetVelocity(velocity);
  }
  // Contact ignores touches while this is set, so a reused projectile would pass through its
  // targets without the reset.
  didDamage = false;
}

Vector3 PetProjectileBehaviour::GetVelocityDirection() const {
  if (!rigidbody) return Vector3::zero();
  const Vector3 v = rigidbody->velocity();
  return v.magnitude() <= 0.00001f ? Vector3::zero() : v.normalized();
}

void PetProjectileBehaviour::ReturnToPool() { gameObject()->SetActive(false); }

void PetProjectileBehaviour::Update() {
  // Nothing else ends a projectile that meets nothing.
  currentLife -= Time::deltaTime();
  if (currentLife <= 0.f) ReturnToPool();
}

void PetProjectileBehaviour::OnTriggerEnter(Collider* other) {
  if (!other) return;
  // A trigger brings no contact point, so the other object's position and the reverse of the
  // flight direction stand in for point and normal.
  const Vector3 at = other->transform()->position();
  Contact(other->gameObject(), at, -transform()->forward());
}

void PetProjectileBehaviour::OnCollisionEnter(const Collision& collision) {
  if (!collision.gameObject) return;
  const bool any = !collision.contacts.empty();
  const Vector3 at = any ? collision.contacts.front().point : collision.transform->position();
  const Vector3 normal = any ? collision.contacts.front().normal : -transform()->forward();
  Contact(collision.gameObject, at, normal);
}

void PetProjectileBehaviour::Contact(GameObject* other, Vector3 pos, Vector3 normal) {
  if (didDamage || isStuck || !other) return;
  // Something more than 0.5 behind (in world units along the flight axis) was passed already.
  if (Vector3::Dot(pos - transform()->position(), transform()->forward()) < -0.5f) return;
  Ref<PetProjectileBehaviour> self(this);
  IHittable* hittable = other->GetComponentInParent<IHittable>();
  // Something that is only stickable spends the projectile without a hit; something that is
  // neither lets it fly on.
  const bool target = hittable || other->GetComponentInParent<IStickable>();
  if (hittable) hittable->Hit(bulletTemplate, pos, normal);
  if (!self) return;  // the target took the projectile with it
  if (target) {
    didDamage = true;
    ReturnToPool();
  }
}

}  // namespace quiver
