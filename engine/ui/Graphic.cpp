/*
 * Implements the small rules behind canvas components: how a graphic finds its rectangle and
 * canvas, how fill and alpha are kept in [0, 1], and how nested groups combine.
 */
#include "engine/ui/Graphic.h"

#include <cmath>

#include "engine/log/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

namespace engine {

RectTransform* Graphic::rectTransform() const { return GetComponent<RectTransform>(); }
Canvas* Graphic::canvas() const { return GetComponentInParent<Canvas>(true); }

void Image::SetFillAmount(float amount) {
  if (std::isnan(amount)) {
    Log::Warning("Image '" + name() + "': fill amount NaN taken as 0");
    amount = 0.f;
  }
  fillAmount_ = amount < 0.f ? 0.f : (amount > 1.f ? 1.f : amount);
}

void CanvasGroup::SetAlpha(float alpha) {
  // NaN fails both comparisons below and would be stored as it is.
  if (std::isnan(alpha)) alpha = 0.f;
  alpha_ = alpha < 0.f ? 0.f : (alpha > 1.f ? 1.f : alpha);
}

// Climbs to the root, multiplying alphas and and-ing flags: two groups at 0.5 give 0.25. A group
// ignoring its parents ends the climb only after its own object's other groups have counted.
CanvasGroup::Effect CanvasGroup::EffectOn(const GameObject& object) {
  Effect effect;
  for (const Transform* t = object.transform(); t; t = t->parent()) {
    bool stop = false;
    for (const CanvasGroup* group : t->gameObject()->GetComponents<CanvasGroup>()) {
      if (!group->enabled()) continue;
      effect.alpha *= group->alpha_;
      effect.interactable = effect.interactable && group->interactable_;
      effect.blocksRaycasts = effect.blocksRaycasts && group->blocksRaycasts_;
      stop = stop || group->ignoreParentGroups_;
    }
    if (stop) break;
  }
  return effect;
}

}  // namespace engine
