/*
 * Drives an animator float up to 1 when arrows are loaded and down to 0 on a shot, through one
 * routine that StartBlend stops and replaces. A new blend starts from the last value written, so
 * it can take over from an interrupted one midway, and a finished release calls ArrowsSpawned to
 * begin the way back.
 */
#include "game/runner/ArrowHoldingHand.h"

#include <algorithm>

#include "engine/math/Mathf.h"
#include "engine/scene/GameObject.h"
#include "engine/time/Time.h"
#include "game/runner/PlayerGun.h"

using namespace engine;

namespace quiver {

void ArrowHoldingHand::Awake() {
  if (!gun) gun = Ref<PlayerGun>(gameObject()->GetComponentInParent<PlayerGun>());
}

void ArrowHoldingHand::SetHoldBlend(float to) {
  if (animator) animator->SetFloat("holdBlend", to);
  lastSetBlend = to;
}

float ArrowHoldingHand::BlendDuration(bool toHolding) const {
  const float cooldown = gun ? gun->GetCurrentFireRateCooldown() : 0.f;
  const float mlp = toHolding ? startHoldingMlp : releaseMlp;
  const Vector2 range = toHolding ? minMaxStartHoldingDuration : minMaxReleaseDuration;
  // The upper bound is raised to the lower if they cross, as std::clamp requires. By default a 0.5
  // s cooldown releases in 0.05 s; holding gives 0.025 and is raised to 0.04.
  return std::clamp(cooldown * mlp, range.x, std::max(range.x, range.y));
}

void ArrowHoldingHand::ArrowsSpawned() {
  if (!gameObject()->activeInHierarchy()) return;
  StartBlend(1.f, false);
}

void ArrowHoldingHand::Shoot() {
  if (!gameObject()->activeInHierarchy()) return;
  StartBlend(0.f, true);
}

void ArrowHoldingHand::StartBlend(float to, bool thenHold) {
  StopRoutine(blend_);
  blend_ = StartRoutine(Blend(Ref<ArrowHoldingHand>(this), lastSetBlend, to, thenHold), "ArrowHoldingHand blend");
}

Routine ArrowHoldingHand::Blend(Ref<ArrowHoldingHand> self, float from, float to, bool thenHold) {
  self->SetHoldBlend(from + (to - from) * Mathf::Clamp01(self->holdBlendSetCurve.Evaluate(0.f)));
  const bool holding = to >= 1.f;
  float timer = 0.f;
  while (true) {
    co_await WaitForEndOfFrame{};
    if (!self) co_return;
    const float duration = self->BlendDuration(holding);  // recomputed: the fire rate may change
    // A zero duration adds 2, which passes the end test at once without a division by zero.
    timer += duration > 0.f ? Time::deltaTime() / duration : 2.f;
    if (timer > 1.f) {
      self->SetHoldBlend(to);
      if (thenHold) self->ArrowsSpawned();
      co_return;
    }
    self->SetHoldBlend(from + (to - from) * Mathf::Clamp01(self->holdBlendSetCurve.Evaluate(timer)));
  }
}

}  // namespace quiver
