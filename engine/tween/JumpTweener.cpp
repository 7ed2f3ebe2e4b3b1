/*
 * Moves a position along an eased line and adds a hop height computed from uneased progress.
 * Startup fixes both endpoints once from the getter, and Render derives each position from them,
 * so no error builds up between frames.
 */
#include "engine/tween/JumpTweener.h"

#include <algorithm>
#include <cmath>

#include "engine/log/Log.h"

namespace engine {

JumpTweener::JumpTweener(Getter getter, Setter setter, Vector3 endValue, float jumpPower, int numJumps, float duration)
    : Tween(duration),
      getter_(std::move(getter)),
      setter_(std::move(setter)),
      endInput_(endValue),
      jumpPower_(jumpPower),
      numJumps_(std::max(1, numJumps)) {}

bool JumpTweener::Startup() {
  if (!getter_ || !setter_) {
    Log::Warning("Tween: a jump tween needs both a getter and a setter");
    Deactivate();
    return false;
  }
  const Vector3 current = getter_();
  const Vector3 given = relative_ ? current + endInput_ : endInput_;
  start_ = isFrom_ ? given : current;
  end_ = isFrom_ ? current : given;
  // Needs both endpoints, so the duration is settled here; a speed of 0 or less gives duration 0.
  if (speedBased_) duration_ = speed_ > 0.0f ? (end_ - start_).magnitude() / speed_ : 0.0f;
  return true;
}

void JumpTweener::Render(int, float, bool, bool) {
  if (TargetLost()) return;
  const float t = LoopProgress();
  const float hops = t * static_cast<float>(numJumps_);
  const float f = t >= 1.0f ? 0.0f : hops - std::floor(hops);
  // 4f(1 - f) peaks at 1 when f = 0.5. With 2 jumps, t = 0.25 gives f = 0.5 and the full
  // jumpPower.
  const float height = jumpPower_ * 4.0f * f * (1.0f - f);
  setter_(Vector3::LerpUnclamped(start_, end_, Eased(t)) + Vector3::up() * height);
}

}  // namespace engine
