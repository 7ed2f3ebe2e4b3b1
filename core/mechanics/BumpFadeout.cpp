/*
 * Flashes a graphic by chaining two alpha tweens, the second started when the first completes.
 * Both are kept in fadeTween, so a new Activate can kill whichever half is running.
 */
#include "core/mechanics/BumpFadeout.h"

#include "engine/ui/Graphic.h"
#include "engine/ui/UiTweens.h"

using namespace engine;

namespace quiver {

void BumpFadeout::Activate() {
  fadeTween.Kill();
  Graphic* graphic = fadeGraphic.get();
  if (!graphic) return;
  Color c = graphic->color();
  c.a = 0.f;
  graphic->SetColor(c);
  // The Ref lets the callback notice that the component is gone.
  Ref<BumpFadeout> self(this);
  fadeTween = UiTweens::Fade(graphic, targetAlpha, duration * 0.5f).SetEase(fadeInCurve).OnComplete([self] {
    if (self) self->FadeOut();
  });
}

void BumpFadeout::FadeOut() {
  if (Graphic* graphic = fadeGraphic.get()) fadeTween = UiTweens::Fade(graphic, 0.f, duration * 0.5f).SetEase(fadeOutCurve);
}

}  // namespace quiver
