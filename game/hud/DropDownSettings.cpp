/*
 * Change flips the open flag and sends both halves to the matching position and alpha; Close goes
 * through it too, so flag and picture stay in step.
 */
#include "game/hud/DropDownSettings.h"

#include "engine/tween/Tweens.h"
#include "engine/ui/UiTweens.h"

using namespace engine;

namespace quiver {

namespace {

void Slide(CanvasGroup* half, float localY, float alpha) {
  if (!half) return;
  Transform* t = half->transform();
  // The move runs on the transform and the fade on the group, so each needs its own kill.
  Tweens::Kill(t);
  Tweens::Kill(half);
  Tweens::LocalMove(t, Vector3(0.f, localY, 0.f), DropDownSettings::kDuration);
  UiTweens::Fade(half, alpha, DropDownSettings::kDuration);
}

}  // namespace

void DropDownSettings::Change() {
  open = !open;
  if (open) {
    Slide(up.get(), upLocalYPos, 1.f);
    Slide(down.get(), downLocalYPos, 1.f);
  } else {
    Slide(up.get(), 0.f, 0.f);
    Slide(down.get(), 0.f, 0.f);
  }
}

void DropDownSettings::Close() {
  if (open) Change();
}

}  // namespace quiver
