#include "core/mechanics/BumpFadeout.h"

#include "engine/scene/GameObject.h"
#include "engine/time/Time.h"
#include "engine/ui/Graphic.h"

using namespace engine;

namespace quiver {

namespace {

void SetAlpha(Graphic& graphic, float alpha) {
  Color c = graphic.color();
  c.a = alpha;
  graphic.SetColor(c);
}

// Stand-in for the tweening library's eased fade (advanced per frame) until engine/tween takes it.
Routine TweenAlpha(Ref<Graphic> graphic, float from, float to, float duration, AnimationCurve ease) {
  float elapsed = 0.f;
  while (elapsed < duration) {
    co_await NextFrame{};
    if (!graphic) co_return;
    elapsed += Time::deltaTime();
    const float u = elapsed >= duration ? 1.f : elapsed / duration;
    SetAlpha(*graphic, from + (to - from) * ease.Evaluate(u));
  }
  if (graphic) SetAlpha(*graphic, to);
}

}  // namespace

Routine BumpFadeout::Flash(Ref<BumpFadeout> self) {
  const float half = self->duration * 0.5f;
  co_await TweenAlpha(self->fadeGraphic, 0.f, self->targetAlpha, half, self->fadeInCurve);
  if (!self) co_return;
  co_await TweenAlpha(self->fadeGraphic, self->targetAlpha, 0.f, half, self->fadeOutCurve);
}

void BumpFadeout::Activate() {
  StopRoutine(fadeTween);
  if (!fadeGraphic) return;
  SetAlpha(*fadeGraphic, 0.f);
  if (!gameObject()->activeInHierarchy()) return;  // no routine can run on an inactive object
  fadeTween = StartRoutine(Flash(Ref<BumpFadeout>(this)), "BumpFadeout");
}

}  // namespace quiver
