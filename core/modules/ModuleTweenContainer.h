#pragma once
#include <string>

#include "core/feedback/TweenPlayInstruction.h"

namespace quiver {

struct ModuleTweenContainer {
  std::string compType = "EMPTY";  // the name of the tween target kind this slot serves
  TweenPlayInstruction inst;

  void SetCompType(std::string targetType) { compType = std::move(targetType); }
};

}  // namespace quiver
