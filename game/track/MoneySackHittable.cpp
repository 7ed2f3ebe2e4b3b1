/*
 * Turns an accepted arrow hit into an animation, a thrown pickup, a particle effect and, on a sack
 * with limited life, one life less. A hit counts only while the sack is alive and spawnCounter is
 * zero. That counter is a gate rather than a running timer: a hit sets it to the cooldown and one
 * delayed call clears it.
 */
#include "game/track/MoneySackHittable.h"

#include "core/base/UtilityRoutines.h"
#include "engine/math/Random.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Templates.h"
#include "engine/tween/Tweens.h"

namespace quiver {

void MoneySackHittable::Stick(BulletInGame*, engine::Rigidbody*, engine::Vector3, engine::Vector3) {
  // A spent sack pays no more: arrows in its shrink would otherwise throw without end.
  if (dead_ || spawnCounter > 0.f) return;
  if (engine::Animator* a = anim.get()) a->CrossFadeInFixedTime(hitAnimName, 0.05f);
  if (!money2throwTemplate.empty()) {
    engine::GameObject* money = engine::Templates::Instantiate(money2throwTemplate, transform()->position() + engine::Vector3::up() * 1.5f,
                                                               engine::Quaternion::identity());
    if (money) {
      money->SetActive(true);
      // Half of the hundred draws 0..99 (50..99) take the second vector.
      const bool second = useSecondThrowVector && engine::Random::Range(0, 100) >= 50;
      const engine::Vector3 velocity =
          (second ? secondThrowVelocity : baseThrowVelocity) + engine::Random::insideUnitSphere() * randomChangeMult;
      if (engine::Rigidbody* body = money->GetComponent<engine::Rigidbody>()) body->SetVelocity(velocity);
      // The pickup starts close above the sack, so their colliders ignore each other; otherwise
      // the sack could knock it off its thrown course.
      if (engine::Collider* mine = col.get())
        for (engine::Collider* c : money->GetComponentsInChildren<engine::Collider>(true)) engine::Physics::IgnoreCollision(c, mine);
      ++thrown_;
    }
  }
  spawnCounter = spawnCooldown;
  engine::Ref<MoneySackHittable> self(this);
  auto ready = [self] {
    if (self) self->spawnCounter = 0.f;
  };
  // Without a host the gate reopens at once, so the sack cannot stay locked.
  if (UtilityRoutines* host = UtilityRoutines::I()) host->DelayedCall(spawnCooldown, CustomDelegate(this, ready));
  else ready();
  if (LocalParticlePool* pool = particlePool.get()) pool->UseParticle();
  if (!hasLife) return;
  // With startLife 10, hits one to nine leave 9 to 1 and stop here; the tenth, already paid out
  // above, reaches 0 and starts the shrink.
  if (--currentLife > 0) return;
  dead_ = true;
  engine::Ref<engine::GameObject> object(gameObject());
  engine::Tweens::Scale(transform(), 0.01f, 0.6f).SetEase(engine::Ease::OutBack).OnComplete([object] {
    if (object) object->SetActive(false);
  });
}

}  // namespace quiver
