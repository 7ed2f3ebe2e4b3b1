/*
 * Two routines run in turn: one polls the player's distance, the other repeats the shot until the
 * player is well past or Dead is called. isFiring is the switch they share, and dead_ keeps the
 * wait and late animation events from firing again. Both shot paths end in FireEvent, which makes
 * the arrow and gives it its speed.
 */
#include "game/enemies/EnemyBalistaFireBehaviour.h"

#include <limits>

#include "engine/log/Log.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/Templates.h"
#include "engine/scene/Transform.h"
#include "game/levels/LevelManager.h"

using namespace engine;

namespace quiver {
namespace {

float ZDistance(Vector3 position) {
  LevelManager* levels = LevelManager::I();
  LevelScript* level = levels ? levels->CurrentLevel.get() : nullptr;
  // Infinity fails both distance tests, so without a level the waiting goes on and no shot starts.
  return level ? level->ZDistanceToPlayer(position, false) : std::numeric_limits<float>::infinity();
}

}  // namespace

void EnemyBalistaFireBehaviour::Start() {
  if (anim && fireOnAnimationEvent) {
    // The handler checks a Ref, since the animator may raise the event after this behaviour is
    // gone.
    const Ref<EnemyBalistaFireBehaviour> self(this);
    anim->onAnimationEvent.Add(this, [self](const std::string& e) {
      if (self && e == "Fire" && !self->dead_) self->FireEvent();
    });
  }
  StartRoutine(WaitForPlayer(), "BalistaWait");
}

Routine EnemyBalistaFireBehaviour::WaitForPlayer() {
  while (!isFiring && !dead_) {
    if (ZDistance(transform()->position()) <= fireStartDistance) {
      isFiring = true;
      StartRoutine(ShotLoop(), "BalistaShots");
      co_return;
    }
    co_await WaitForSeconds{0.1f};
  }
}

Routine EnemyBalistaFireBehaviour::ShotLoop() {
  while (isFiring) {
    Log::Debug("火焰");
    if (anim) anim->Play("Fire Anim");
    if (!fireOnAnimationEvent) FireEvent();
    // Tested after the shot, so the pass that finds the player at -5 or beyond has already played
    // its animation.
    if (ZDistance(transform()->position()) <= -5.f) isFiring = false;
    // A period of 0 would loop without waiting; one frame at least.
    if (shootPeriod > 0.f)
      co_await WaitForSeconds{shootPeriod};
    else
      co_await NextFrame{};
  }
}

GameObject* EnemyBalistaFireBehaviour::FireEvent() {
  if (arrowToFireSample.empty() || !Templates::Has(arrowToFireSample)) return nullptr;
  Transform* from = firePoint ? firePoint.get() : transform();
  GameObject* copy = Templates::Instantiate(arrowToFireSample, from->position(), from->rotation(), nullptr);
  if (!copy) return nullptr;
  // The lifetime is set before the launch, so a copy without a Rigidbody is removed too.
  Object::Destroy(copy, arrowLife);
  copy->SetActive(true);
  if (Rigidbody* rb = copy->GetComponent<Rigidbody>()) {
    rb->SetUseGravity(false);
    rb->SetVelocity(copy->transform()->right() * arrowSpeed);
  }
  return copy;
}

void EnemyBalistaFireBehaviour::Dead() {
  dead_ = true;
  // ShotLoop sees this only after its current wait, and then ends without another shot.
  isFiring = false;
  if (anim) anim->SetEnabled(false);
}

}  // namespace quiver
