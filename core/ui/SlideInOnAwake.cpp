/*
 * Shifts the object aside on its first enable and tweens it back to where it stood; later enables
 * do not move it.
 */
#include "core/ui/SlideInOnAwake.h"

#include "engine/scene/Transform.h"
#include "engine/tween/Tweens.h"

using namespace engine;

namespace quiver {

void SlideInOnAwake::OnEnable() {
  if (firstActivationDone_) return;
  firstActivationDone_ = true;
  firstPos = transform()->position();
  transform()->SetPosition(firstPos + Vector3(beginOffset, 0.f, 0.f));
  Tweens::Move(transform(), firstPos, slideDuration).SetEase(slideEase);
}

}  // namespace quiver
