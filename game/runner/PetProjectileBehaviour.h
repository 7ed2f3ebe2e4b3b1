#pragma once
// A projectile of the pet's own, apart from the flying arrows: it hits what it touches by the
// arrows' hit rules (a tier-0 bullet without tags), is spent on anything that can be hit or stuck
// in, and goes after its lifetime. Deactivated, not destroyed, when it ends, so a holder can reuse it.
#include <memory>

#include "engine/math/Vector3.h"
#include "engine/physics/Collision.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/Ref.h"
#include "game/runner/BulletInMagazine.h"

namespace quiver {

class PetProjectileBehaviour : public engine::Behaviour {
 public:
  engine::Ref<engine::Rigidbody> rigidbody;
  bool didDamage = false;
  bool isStuck = false;
  std::shared_ptr<BulletInMagazine> bulletTemplate;  // tier 0, no tags, made at creation
  float lifetime = 3.f;
  float currentLife = 3.f;  // seconds left; counts down while the projectile is out

  // Activates it and gives it the velocity, with its whole lifetime ahead.
  void Shoot(engine::Vector3 velocity);
  // The body's velocity normalised; zero when at most 0.00001 long.
  engine::Vector3 GetVelocityDirection() const;
  void ReturnToPool();

  void OnTriggerEnter(engine::Collider* other) override;
  void OnCollisionEnter(const engine::Collision& collision) override;

 protected:
  void Awake() override;
  void Update() override;

 private:
  void Contact(engine::GameObject* other, engine::Vector3 pos, engine::Vector3 normal);
};

}  // namespace quiver
