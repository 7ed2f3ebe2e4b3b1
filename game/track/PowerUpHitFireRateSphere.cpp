/*
 * Runs a fire-rate pickup that arrows charge until the player is near, after which it flies to the
 * player and pays its count once. FixedUpdate moves it through these stages: waiting, flying and
 * collected. goingToPlayer ends the charging and starts the flight clock, while collected_ ends
 * everything. The label and colour follow the count through UpdateText, and the object is
 * destroyed after paying.
 */
#include "game/track/PowerUpHitFireRateSphere.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "core/base/UtilityRoutines.h"
#include "core/pools/ObjectPooler.h"
#include "engine/time/Time.h"
#include "game/levels/LevelManager.h"
#include "game/levels/LevelScript.h"
#include "game/runner/BulletInMagazine.h"
#include "game/track/PowerUpController.h"
#include "game/track/PowerUpLineUp.h"

namespace quiver {

namespace {
LevelScript* Level() {
  LevelManager* levels = LevelManager::I();
  return levels ? levels->CurrentLevel.get() : nullptr;
}
}  // namespace

void PowerUpHitFireRateSphere::Start() {
  PowerUpController* controller = PowerUpController::I();
  // A random start without a catalogue gives 0, shown as neutral.
  CurrentCount = randomStartCount ? (controller ? controller->GetRandomStartCount() : 0) : startCount;
  UpdateText();
  if (hitParticleHolder) hitParticleHolder->SetActive(false);
}

void PowerUpHitFireRateSphere::UpdateText() {
  const PowerUpController* controller = PowerUpController::I();
  engine::Color color;
  std::string label;
  if (CurrentCount > 0) {
    label = "+" + std::to_string(CurrentCount);
    if (controller) color = controller->fireRatePositiveColor;
  } else {
    label = std::to_string(CurrentCount);
    if (controller) color = CurrentCount < 0 ? controller->fireRateNegativeColor : controller->fireRateNeutralColor;
  }
  for (const auto& text : fireRateTexts)
    if (text) text->SetText(label);
  engine::Renderer* r = rend.get();
  // The labels above are set even without a catalogue; only the colour, property name and material
  // index depend on it.
  if (!r || !controller) return;
  r->GetPropertyBlock(propBlock, controller->fireRateRendererMaterialIndex);
  propBlock.SetColor(controller->fireRatePropertyName, color);
  r->SetPropertyBlock(propBlock, controller->fireRateRendererMaterialIndex);
}

bool PowerUpHitFireRateSphere::Hit(std::shared_ptr<BulletInMagazine> hitBullet, engine::Vector3, engine::Vector3) {
  // The amount is fixed once the flight begins: later arrows neither count nor raise onHit.
  if (!hitBullet || goingToPlayer) return false;
  onHit.Invoke();
  CurrentCount += hitBullet->GetIntDamage();
  if (canHitEffect) {
    canHitEffect = false;
    if (AsymmetricalBump* bump = hitBump.get()) bump->Activate();
    if (engine::GameObject* holder = hitParticleHolder.get()) {
      holder->SetActive(false);
      holder->SetActive(true);
    }
    engine::Ref<PowerUpHitFireRateSphere> self(this);
    auto reopen = [self] {
      if (self) self->canHitEffect = true;
    };
    // The cooldown limits only the bump and particles, not the counting. With no host to run the
    // delay the flag is restored immediately, so effects are not lost for good.
    if (UtilityRoutines* host = UtilityRoutines::I()) host->DelayedCall(hitEffectCooldown, CustomDelegate(this, reopen));
    else reopen();
  }
  UpdateText();
  return false;
}

void PowerUpHitFireRateSphere::FixedUpdate() {
  // The override would otherwise drop the base class's turning and tilting.
  PowerUpHit::FixedUpdate();
  // Stops the movement if another physics step runs before the destroyed object is gone.
  if (collected_) return;
  LevelScript* level = Level();
  engine::Transform* target = level ? level->PlayerLookTarget.get() : nullptr;
  if (!target) return;
  const PowerUpController* controller = PowerUpController::I();
  const float startDistance = controller ? controller->fireRatePlayerStartCollectDistance : 4.f;
  const float maxDuration = controller ? controller->playerCollectSpeedMaxDuration : 1.f;
  const float speed = controller ? controller->playerCollectSpeed : 5.f;
  const float collectDistance = controller ? controller->playerCollectDistance : 0.5f;
  if (!goingToPlayer) {
    // This step only switches the state and notes the time; the first movement comes with the next
    // one.
    if (level->HorizontalDistanceToPlayer(transform()->position(), true) <= startDistance) {
      goingToPlayer = true;
      goingToPlayerStartTime = engine::Time::time();
    }
    return;
  }
  // The time limit makes sure a sphere that cannot catch up with the player is still collected,
  // from wherever it is.
  if (engine::Time::time() - goingToPlayerStartTime >= maxDuration) {
    GetCollected();
    return;
  }
  // Share of the remaining gap covered in this step. At speed 5 and a step of 0.02 s it is 1 -
  // exp(-0.1), about 0.095, and two steps of 0.01 s cover the same distance to a still target. A
  // negative speed gives 1, a jump straight to the target.
  const float f = std::clamp(speed < 0.f ? 1.f : 1.f - std::exp(-speed * engine::Time::deltaTime()), 0.f, 1.f);
  const engine::Vector3 p = transform()->position();
  transform()->SetPosition(p + (target->position() - p) * f);
  if (level->HorizontalDistanceToPlayer(transform()->position(), true) <= collectDistance) GetCollected();
}

void PowerUpHitFireRateSphere::GetCollected() {
  // Both exits of the flight and outside callers can arrive here, so the flag is what keeps the
  // payment single.
  if (collected_) return;
  collected_ = true;
  if (PowerUpLineUp* lineUp = PowerUpLineUp::Current) {
    const PowerUpController* controller = PowerUpController::I();
    const float unit = controller ? controller->oneUnitFireRateValue : 0.01f;
    for (int bow = 0; bow < lineUp->BowCount(); ++bow) {
      // Bow places can be empty, so the index runs over all of them and skips the gaps. A count of
      // -10 at a unit of 0.01 passes -0.1 to each bow found.
      if (!lineUp->HasBow(bow)) continue;
      lineUp->FireRateCollect(bow, unit * static_cast<float>(CurrentCount));
      lineUp->BumpFireRateCollect(bow);
    }
    if (engine::Transform* holder = lineUp->particleHolder.get())
      ObjectPooler::SpawnFromPool(CurrentCount < 0 ? ObjectPooler::ObjectType::FireRateCollectGunNegative
                                                   : ObjectPooler::ObjectType::FireRateCollectGun,
                                  holder->position(), holder->rotation(), holder);
  }
  // Outside the line-up block on purpose: with no line-up nothing is paid, but the sphere still
  // goes.
  engine::Object::Destroy(gameObject());
}

}  // namespace quiver
