/*
 * Takes a pickup from waiting through release to collection. Start either makes it active or holds
 * it still, and Release hands it to physics and notes the time. Update steers it to the player if
 * it was released in the FPS state, and OnTriggerEnter leads to GetCollected, which pays out by
 * type and destroys the object. IsActive opens collection and didActivate closes it. Hit stands
 * apart: it only plays a bump, with its own cooldown.
 */
#include "game/runner/PlayerCollectible.h"

#include "core/base/UtilityRoutines.h"
#include "core/pools/ObjectPooler.h"
#include "engine/scene/LayerMask.h"
#include "engine/time/Time.h"
#include "engine/tween/Tweens.h"
#include "game/common/GameStates.h"
#include "game/common/GameVariablesController.h"
#include "game/economy/CurrencyManager.h"
#include "game/merge/MergeGunController.h"
#include "game/runner/GunChanger.h"
#include "game/runner/PetManager.h"
#include "game/runner/PlayerCollect.h"
#include "game/runner/PlayerMovementController.h"

using namespace engine;

namespace quiver {

void PlayerCollectible::Start() {
  if (enabledOnStart) {
    IsActive = true;
    return;
  }
  if (rb) rb->SetIsKinematic(true);
  if (col) col->SetEnabled(false);
}

void PlayerCollectible::Release() {
  IsActive = true;
  if (rb) {
    rb->SetIsKinematic(false);
    rb->SetUseGravity(true);
  }
  if (col) col->SetEnabled(true);
  releaseTime = Time::time();
  for (const Ref<GameObject>& o : objsToOpenOnRelease)
    if (o) o->SetActive(true);
  // Read once at release, so a later change of game state neither starts nor stops the homing.
  endGame = GameStates::Is(GameState::FPS);
}

void PlayerCollectible::Update() {
  // Released at time 12 with a collectDelay of 1, the pickup simply falls until the time has
  // passed 13.
  if (!endGame || didActivate || Time::time() - releaseTime <= collectDelay || !rb) return;
  PlayerMovementController* player = PlayerMovementController::I();
  if (!player) return;
  rb->SetUseGravity(false);
  // Aims 3.5 units above the player's position and is worked out anew each frame, so the pickup
  // follows a moving player at constant speed. The length check avoids normalising a zero vector.
  const Vector3 to = player->GetPosition() + Vector3::up() * 3.5f - rb->position();
  rb->SetVelocity(to.magnitude() <= 0.00001f ? Vector3::zero() : to.normalized() * collectVelocity);
}

void PlayerCollectible::OnTriggerEnter(Collider* other) {
  GameVariablesController* vars = GameVariablesController::I();
  if (!other || !vars || !LayerMask::Contains(vars->playerLayer, other->gameObject()->layer())) return;
  if (!IsActive || didActivate) return;
  // Set before the payout: the object lives on for 0.02 seconds after GetCollected, and another
  // contact in that time must not pay again.
  didActivate = true;
  GetCollected();
}

void PlayerCollectible::GetCollected() {
  GunChanger* changer = GunChanger::I();
  switch (currentType) {
    case CollectibleType::Pet:
      if (PetManager* pets = PetManager::Instance.get()) pets->ActivatePet();
      break;
    case CollectibleType::Gun: {
      if (!changer) break;
      ObjectPooler* pooler = ObjectPooler::I();
      // The earlier effects go back to the pool first, because the reference in go is replaced
      // below.
      for (Ref<GameObject>* fx : {&changer->go, &changer->lastGunParticle})
        if (*fx && pooler) pooler->ReturnToPool(fx->get());
      MergeGunController* merge = MergeGunController::I();
      // The index before and after the change picks the effect: going from 4 to 2 plays the
      // negative one, while 2 to 4, or no change, plays the positive one.
      const int before = merge ? merge->currentIndexx : 0;
      changer->SetGunIndex(intField, false);
      const int after = merge ? merge->currentIndexx : 0;
      Transform* at = changer->particleHolder ? changer->particleHolder.get() : changer->transform();
      changer->go = Ref<GameObject>(ObjectPooler::SpawnFromPool(after < before ? ObjectPooler::ObjectType::MultiGunCollectibleNegative
                                                                              : ObjectPooler::ObjectType::MultiGunCollectiblePositive,
                                                                at->position(), at->rotation(), at));
      break;
    }
    case CollectibleType::Currency: {
      if (CurrencyManager* currency = CurrencyManager::I()) currency->GainCurrency(true, intField);
      // The pickup's own effect comes before the shared one on PlayerCollect. Without either, or
      // outside the shooting phase, a pooled effect is spawned with no parent, so it can outlast
      // the pickup.
      GameObject* fpsFx = collectParticleFPS.get();
      if (!fpsFx)
        if (PlayerCollect* collect = PlayerCollect::I()) fpsFx = collect->collectParticleFPS.get();
      if (endGame && fpsFx) {
        fpsFx->SetActive(false);
        fpsFx->SetActive(true);
      } else {
        Transform* at = particleHolder ? particleHolder.get() : transform();
        ObjectPooler::SpawnFromPool(ObjectPooler::ObjectType::CollectibleCollect, at->position(), at->rotation(), nullptr);
      }
      break;
    }
  }
  for (const Ref<GameObject>& o : objsToCloseOnCollect)
    if (o) o->SetActive(false);
  for (const Ref<GameObject>& o : objsToOpenOnCollect)
    if (o) o->SetActive(true);
  Object::Destroy(gameObject(), 0.02f);
}

void PlayerCollectible::Hit() {
  if (!canHit) return;
  canHit = false;
  Ref<PlayerCollectible> self(this);
  if (UtilityRoutines* host = UtilityRoutines::I())
    host->DelayedCall(hitCooldown, [self] {
      if (self) self->canHit = true;
    });
  // With a cooldown of 0.2 and a bump of 0.8 seconds, a new hit can arrive in the middle of a
  // bump; the old tween must stop, or two would move the same transform.
  tween_.Kill();
  Transform* t = bumpingT ? bumpingT.get() : transform();
  Ref<Transform> tr(t);
  // A bump of 0.8 seconds is 0.4 out and 0.4 back. The way back ends at local zero, so the bumped
  // transform must rest at its parent's origin.
  const float half = bumpDuration / 2.f;
  const AnimationCurve curve = bumpCurve;
  tween_ = Tweens::LocalMove(t, bumpTargetLocalPos, half).SetEase(curve);
  Ref<PlayerCollectible> owner(this);
  // The return tween replaces the finished one in tween_, so the next Hit can stop it too. The
  // references are checked because pickup or transform may be gone by then.
  tween_.OnComplete([owner, tr, half, curve] {
    if (owner && tr) owner->tween_ = Tweens::LocalMove(tr.get(), Vector3::zero(), half).SetEase(curve);
  });
}

}  // namespace quiver
