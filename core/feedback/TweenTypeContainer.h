#pragma once
// One editor-made tween template: the components that make it, in order.
#include <vector>

#include "core/feedback/TweenAnimation.h"
#include "core/feedback/TweenTemplateType.h"
#include "engine/scene/Ref.h"

namespace quiver {

struct TweenTypeContainer {
  TweenTemplateType tweenTemplateType = TweenTemplateType::BumpBig;
  std::vector<engine::Ref<TweenAnimation>> tweenAnimations;
};

}  // namespace quiver
