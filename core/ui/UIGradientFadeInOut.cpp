/*
 * Runs a per-frame routine that raises both gradient colours from a faint start to the targets
 * stored in Awake. Each enable restarts it from those stored colours, so an interrupted fade does
 * not become the new target.
 */
#include "core/ui/UIGradientFadeInOut.h"

#include "engine/math/Mathf.h"
#include "engine/time/Time.h"

using namespace engine;

namespace quiver {

void UIGradientFadeInOut::Awake() {
  if (!backgroundGradient) return;
  targetColor1 = backgroundGradient->color1;
  targetColor2 = backgroundGradient->color2;
}

void UIGradientFadeInOut::OnEnable() {
  if (!backgroundGradient) return;
  // Re-enabling the component alone keeps its routine running; one fade at a time.
  StopRoutine(fade_);
  fade_ = StartRoutine(Fade(), "UIGradientFadeInOut.Fade");
}

Routine UIGradientFadeInOut::Fade() {
  Color start1 = targetColor1, start2 = targetColor2;
  start1.a *= 0.1f;
  start2.a *= 0.1f;
  float counter = 0.f;
  // With 0.08 s frames and a period of 0.2, t is 0, 0.4 and 0.8. A period of 0 skips the loop.
  while (counter < fadeInPeriod) {
    if (!backgroundGradient) co_return;
    const float t = Mathf::Clamp01(counter / fadeInPeriod);
    backgroundGradient->color1 = start1 + (targetColor1 - start1) * t;
    backgroundGradient->color2 = start2 + (targetColor2 - start2) * t;
    backgroundGradient->Redraw();
    counter += Time::deltaTime();
    co_await NextFrame{};
  }
  // The loop ends before t reaches 1, so the exact targets are set here.
  if (!backgroundGradient) co_return;
  backgroundGradient->color1 = targetColor1;
  backgroundGradient->color2 = targetColor2;
  backgroundGradient->Redraw();
}

}  // namespace quiver
