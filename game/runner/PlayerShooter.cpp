#include "game/runner/PlayerShooter.h"

#include "core/mechanics/BumpGeneric.h"
#include "core/ui/InputController.h"
#include "engine/render/Screen.h"
#include "engine/time/Time.h"
#include "game/common/GameStates.h"
#include "engine/math/Mathf.h"
#include "game/runner/GunChanger.h"
#include "game/runner/PlayerGun.h"
#include "game/runner/PlayerMovementController.h"

namespace quiver {

float PlayerShooter::FireRateShare() const {
  GunChanger* changer = GunChanger::I();
  if (!changer || changer->guns.empty() || !changer->guns.front()) return 0.f;
  return engine::Mathf::Clamp01(changer->guns.front()->GetCurrentFireRatePercentage());
}

float PlayerShooter::GetForceMlp() const {
  return globalForceMlp.x + (globalForceMlp.y - globalForceMlp.x) * FireRateShare();
}

float PlayerShooter::GetUnpinMlp() const {
  return globalUnpinMlp.x + (globalUnpinMlp.y - globalUnpinMlp.x) * FireRateShare();
}

void PlayerShooter::Start() {
  width = static_cast<float>(engine::Screen::width());
  if (InputController* input = InputController::I())
    input->onFingerSet.Add(this, [this](const engine::Touch& finger) { OnFingerSet(finger); });
}

void PlayerShooter::OnFingerSet(const engine::Touch& finger) {
  GameStates* states = GameStates::I();
  if (states && states->CurrentState == GameStates::State::Runner) Swerve(finger.position.x);
}

void PlayerShooter::Swerve(float fingerX) {
  PlayerMovementController* player = PlayerMovementController::I();
  engine::SplineFollower* follower = player ? player->splineFollower.get() : nullptr;
  if (!follower) return;
  const float span = width * swerveRange;
  // A zero span (no screen width or no range) steers to the middle rather than to a NaN.
  const float t = span > 0.f ? engine::Mathf::Clamp01((fingerX - width * (1.f - swerveRange) / 2.f) / span) : 0.5f;
  const float target = swerveXOffsetRange.x + (swerveXOffsetRange.y - swerveXOffsetRange.x) * t;
  const float k = engine::Mathf::Clamp01(swerveSpeed * engine::Time::deltaTime());
  follower->motion.offset.x += (target - follower->motion.offset.x) * k;
}

void PlayerShooter::SuccessfulShot() {
  if (crosshairBump) crosshairBump->BumpObj();
}

}  // namespace quiver
