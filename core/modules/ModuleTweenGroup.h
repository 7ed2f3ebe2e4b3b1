#pragma once
#include <optional>
#include <vector>

#include "core/feedback/TweenTemplateType.h"
#include "core/modules/ModuleTweenContainer.h"

namespace quiver {

struct ModuleTweenGroup {
  TweenTemplateType tweenType = TweenTemplateType::BumpBig;
  std::vector<std::optional<ModuleTweenContainer>> tweenContainers;  // absent slots are skipped

  // Plays the template on the slots' instructions, in order.
  void Activate() const;
  // One fresh slot per target kind the template expects, labelled with the kind's name.
  void ChangeTypes();
};

}  // namespace quiver
