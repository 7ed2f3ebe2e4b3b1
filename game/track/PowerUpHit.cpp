/*
 * Gives gates their shared behaviour: facing the player, tilting with distance, raising the hit
 * event and playing the collect sound. Awake copies the tilt settings, which FixedUpdate then
 * applies step by step. Turning and tilting both depend on the current level's look target and
 * pause while there is none.
 */
#include "game/track/PowerUpHit.h"

#include <algorithm>

#include "core/sound/SoundModule.h"
#include "engine/math/Quaternion.h"
#include "game/levels/LevelManager.h"
#include "game/levels/LevelScript.h"
#include "game/track/TrackServices.h"

namespace quiver {

namespace {
engine::Transform* PlayerLookTarget() {
  LevelManager* levels = LevelManager::I();
  LevelScript* level = levels ? levels->CurrentLevel.get() : nullptr;
  return level ? level->PlayerLookTarget.get() : nullptr;
}
}  // namespace

void PowerUpHit::Awake() {
  const TrackServices::GateVariables& variables = TrackServices::Variables();
  dynamicGateAngle = variables.dynamicGateAngle;
  // With tilting off in the game variables, the gate's own angle and distance values are left as
  // they are.
  if (dynamicGateAngle) {
    minMaxGateAngle = variables.minMaxGateAngle;
    maxAngleDistance = variables.maxAngleDistance;
    minAngleDist = variables.minAngleDistance;
  }
  // The gate's detail-level part is the usual tilting part; without an editor-set one the gate
  // stands upright.
  if (!angleParent) angleStatic = true;
}

bool PowerUpHit::Hit(std::shared_ptr<BulletInMagazine> hitBullet, engine::Vector3 pos, engine::Vector3 normal) {
  (void)hitBullet;
  (void)pos;
  (void)normal;
  onHit.Invoke();
  return false;
}

void PowerUpHit::PlayCollectSoundFromPool() {
  if (!playPoolSound) return;
  if (SoundModule* sound = SoundModule::Instance.get())
    sound->PlayClip(isPositiveSound ? SoundModule::SoundPlayableType::GateCollect
                                    : SoundModule::SoundPlayableType::GateCollectNegative,
                    1.f);
}

void PowerUpHit::FixedUpdate() {
  engine::Transform* target = PlayerLookTarget();
  if (shouldLookAtPlayer && target)
    if (engine::Transform* look = lookParent.get()) look->LookAt(target);
  if (dynamicGateAngle && !angleStatic) AdjustDynamicAngle();
}

void PowerUpHit::AdjustDynamicAngle() {
  engine::Transform* target = PlayerLookTarget();
  engine::Transform* tilt = angleParent.get();
  if (!target || !tilt) return;
  // Signed distance along world z only. It goes negative once the player is past the gate, which
  // still counts as near below.
  const float d = transform()->position().z - target->position().z;
  const float x = minMaxGateAngle.x;
  const float y = minMaxGateAngle.y;
  // Despite its name maxAngleDistance is the near limit: closer than this the tilt takes the close
  // angle y and is not computed again.
  if (d < maxAngleDistance) {
    tilt->SetLocalRotation(engine::Quaternion::Euler(y, 0.f, 0.f));
    dynamicGateAngle = false;  // for good
    return;
  }
  const float span = minAngleDist - maxAngleDistance;
  // With the default fields (12 and 17 degrees, 1 and 20 units) a distance of 10.5 gives t = 9.5 /
  // 19 = 0.5 and a tilt of 17 - 2.5 = 14.5 degrees. From 20 on it stays at 12. Equal limits give t
  // = 1, the far angle, without dividing by zero.
  const float t = span == 0.f ? 1.f : std::clamp((d - maxAngleDistance) / span, 0.f, 1.f);
  tilt->SetLocalRotation(engine::Quaternion::Euler(y + t * (x - y), 0.f, 0.f));
}

}  // namespace quiver
