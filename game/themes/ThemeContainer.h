#pragma once
// A scene object holding a list of theme records.
#include <memory>
#include <vector>

#include "core/base/ListExtensions.h"
#include "engine/scene/Behaviour.h"
#include "game/themes/ThemeScriptable.h"

namespace quiver {

class ThemeContainer : public engine::Behaviour {
 public:
  std::vector<std::shared_ptr<const ThemeScriptable>> themeList;

  // A uniformly random record; none (logged) when the list is empty.
  std::shared_ptr<const ThemeScriptable> GetRandomTheme() const { return ListExtensions::GetSingleRandomElement(themeList); }
};

}  // namespace quiver
