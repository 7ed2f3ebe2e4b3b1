/*
 * Holds the arrow count and answers how wide a fan of that many arrows is. Spread picks the angle
 * by count, and StateFactor then scales it for the current game state, so both public getters
 * share the same two steps.
 */
#include "game/runner/MultipleShootController.h"

#include "engine/math/Mathf.h"
#include "game/common/GameStates.h"
#include "game/runner/GunChanger.h"

namespace quiver {

void MultipleShootController::SetArrowCount(int32_t to) {
  currentArrowCount = to;
  // Called after the new count is stored, so whatever reads it back during the call sees the new
  // value.
  if (GunChanger* changer = GunChanger::I()) changer->ArrowCountChanged();
}

float MultipleShootController::Spread(int32_t n, bool start) const {
  // A single arrow has no fan; zero and negative counts, which the setter lets through, also end
  // here.
  if (n <= 1) return 0.f;
  switch (n) {
    case 2: return start ? doubleShootTotalAngleStart : doubleShootTotalAngleEnd;
    case 3: return start ? tripleShootTotalAngleStart : tripleShootTotalAngleEnd;
    case 4: return start ? quadShootTotalAngleStart : quadShootTotalAngleEnd;
    case 5: return start ? pentaShootTotalAngleStart : pentaShootTotalAngleEnd;
    default: break;
  }
  // reachMaxAngleLerpCount of 6 or less: every count from 6 on takes the widest spread.
  const float span = static_cast<float>(reachMaxAngleLerpCount - 6);
  // With the defaults, 9 arrows give 3 / 6 = 0.5, so the start spread is 30 + 10 * 0.5 = 35
  // degrees. From 12 arrows on, the clamp holds it at 40.
  const float u = span > 0.f ? engine::Mathf::Clamp01(static_cast<float>(n - 6) / span) : 1.f;
  const float g = engine::Mathf::Clamp01(angleLerpCurve.Evaluate(u));
  const engine::Vector2 range = start ? otherStartAngleRange : otherEndAngleRange;
  return range.x + (range.y - range.x) * g;
}

static float StateFactor(const MultipleShootController& c) {
  // Without a GameStates object the spread stays unscaled; in the FPS state the default turns 35
  // degrees into 10.5.
  GameStates* states = GameStates::I();
  return states && states->CurrentState == GameStates::State::FPS ? c.fpsAngleMultiplier : 1.f;
}

float MultipleShootController::GetStartTotalAngle(int32_t wantedCount) const {
  return Spread(wantedCount, true) * StateFactor(*this);
}

float MultipleShootController::GetEndTotalAngle(int32_t wantedCount) const {
  return Spread(wantedCount, false) * StateFactor(*this);
}

}  // namespace quiver
