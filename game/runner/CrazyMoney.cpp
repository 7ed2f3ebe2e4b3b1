/*
 * Moves a coin through throw, pull and credit. Init throws it as a physics body and schedules
 * GetSucked, StartSuck takes it away from physics, and from then on FixedUpdate moves it by its
 * transform until it is close enough for GetCollected. The isSucking_ flag switches that movement
 * on and off, while collected_ marks the end for good.
 */
#include "game/runner/CrazyMoney.h"

#include "core/base/UtilityRoutines.h"
#include "core/mechanics/BumpGeneric.h"
#include "core/mechanics/ScalingUp.h"
#include "core/pools/ObjectPooler.h"
#include "core/sound/SoundModule.h"
#include "engine/math/Mathf.h"
#include "engine/render/Camera.h"
#include "engine/render/Screen.h"
#include "engine/scene/GameObject.h"
#include "engine/time/Time.h"
#include "game/common/GameStates.h"
#include "game/economy/CurrencyManager.h"

using namespace engine;

namespace quiver {

void CrazyMoney::Init(Vector3 vel, float newDelay) {
  if (scalingUp) scalingUp->ActivateRespawnEffect(transform(), {});
  if (rb) {
    rb->SetIsKinematic(false);
    rb->SetUseGravity(true);
    rb->SetVelocity(vel);
  }
  // A Ref: the piece may be gone (a scene reload, a collection by touch) when the delay ends.
  Ref<CrazyMoney> self(this);
  auto suck = [self] {
    if (self && !self->collected_) self->GetSucked();
  };
  // Without a host to time the delay the pull starts at once, so the coin is still collected.
  if (UtilityRoutines* host = UtilityRoutines::I())
    host->DelayedCall(newDelay, suck);
  else
    suck();
}

void CrazyMoney::StartSuck(bool bump) {
  // The throw has to be stopped here, or gravity and leftover velocity would work against the
  // positions FixedUpdate sets.
  if (rb) {
    rb->SetIsKinematic(true);
    rb->SetUseGravity(false);
    rb->SetVelocity(Vector3::zero());
    rb->SetAngularVelocity(Vector3::zero());
  }
  if (bump && suckBump) suckBump->BumpObj();
  startSuckedTime = Time::time();
  isSucking_ = true;
  StopRoutine(scaleRoutine_);
  scaleRoutine_ = StartRoutine(ScaleRoutine(Ref<CrazyMoney>(this)), "CrazyMoney scale");
}

void CrazyMoney::GetSucked() { StartSuck(true); }

Routine CrazyMoney::ScaleRoutine(Ref<CrazyMoney> self) {
  co_await WaitForSeconds{self->scaleDelay};
  if (!self) co_return;
  // Read after the delay, so the change starts from whatever size the coin has by then. The loop
  // ends before the curve is evaluated at 1, hence the final assignment; a scaleDur of 0 skips the
  // loop and its division.
  const Vector3 start = self->transform()->localScale();
  for (float e = 0.f; e < self->scaleDur; e += Time::fixedDeltaTime()) {
    self->transform()->SetLocalScale(start + (self->targetScale - start) * Mathf::Clamp01(self->scaleCurve.Evaluate(e / self->scaleDur)));
    co_await WaitForFixedUpdate{};
    if (!self) co_return;
  }
  self->transform()->SetLocalScale(self->targetScale);
}

// Asked again at each physics step, so the flight follows a moving camera. Without a target or a
// camera it returns the coin's own position, which FixedUpdate takes as arrival.
Vector3 CrazyMoney::TargetPoint() const {
  if (collectTarget) return collectTarget->position();
  Camera* cam = Camera::main();
  if (!cam) return transform()->position();
  const Vector3 screen(counterScreenPoint.x * static_cast<float>(Screen::width()),
                       counterScreenPoint.y * static_cast<float>(Screen::height()), 4.f);
  return cam->ScreenToWorldPoint(screen);
}

void CrazyMoney::FixedUpdate() {
  if (!isSucking_) return;
  const Vector3 target = TargetPoint();
  // With the default range of 10 to 40 over 1 s, the speed is 25 after half a second and stays at
  // 40 from 1 s on.
  const float k = suckedSpeedDuration > 0.f ? Mathf::Clamp01((Time::time() - startSuckedTime) / suckedSpeedDuration) : 1.f;
  const float speed = suckedSpeedRange.x + (suckedSpeedRange.y - suckedSpeedRange.x) * k;
  transform()->SetPosition(Vector3::MoveTowards(transform()->position(), target, speed * Time::fixedDeltaTime()));
  if (Vector3::Distance(transform()->position(), target) <= 0.1f) GetCollected();
}

void CrazyMoney::GetCollected() {
  isSucking_ = false;
  if (collected_) return;
  // Set before any listener runs, so a call back into this method from one of them credits nothing
  // more.
  collected_ = true;
  if (SoundModule* sound = SoundModule::Instance.get()) sound->PlayClip(SoundModule::SoundPlayableType::MoneyCollectFromChest, 1.f);
  if (CurrencyManager* currency = CurrencyManager::I()) {
    GameStates* states = GameStates::I();
    currency->GainCurrency(states && states->isInGame, gainMoney);
    if (currency->coinGainedBump) currency->coinGainedBump->BumpObj();
  }
  onMoneyDied.Invoke(this);
  ObjectPooler::SpawnFromPool(ObjectPooler::ObjectType::ParaUlasmaParticle, transform()->position(), Quaternion::identity(), nullptr);
  Object::Destroy(gameObject());
}

}  // namespace quiver
