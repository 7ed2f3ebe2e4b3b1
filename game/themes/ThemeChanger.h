#pragma once
// Recolours the scene's shared materials by colour group and sets the sky material from a theme
// record. The materials are shared, so every object using them changes at once.
#include <map>
#include <memory>
#include <vector>

#include "core/base/Singleton.h"
#include "engine/render/Material.h"
#include "game/themes/ColorGroupContainer.h"
#include "game/themes/ThemeScriptable.h"

namespace quiver {

class ThemeChanger : public Singleton<ThemeChanger> {
 public:
  std::vector<ColorGroupContainer> groupContainers;  // set before creation; not resized after
  std::shared_ptr<engine::Material> skyMat;          // the scene's sky material at creation
  std::vector<std::shared_ptr<engine::Material>> specializedSetMaterials;
  // Built at creation; points into groupContainers.
  std::map<GroupType, std::vector<ColorGroupContainer*>> typesToGroupContainers;
  std::shared_ptr<const ThemeScriptable> currentTheme;

  // Nothing (a log line) without a theme.
  void ChangeTheme(const std::shared_ptr<const ThemeScriptable>& newTheme);

 protected:
  void Awake() override;
};

}  // namespace quiver
