/*
 * Indexes the scene's colour containers by group once at creation, then writes each new theme's
 * values straight into the materials. Awake has to run before ChangeTheme, since it fills the
 * group index that the colour pass looks up.
 */
#include "game/themes/ThemeChanger.h"

#include <algorithm>

#include "engine/log/Log.h"
#include "engine/render/RenderSettings.h"

using namespace engine;

namespace quiver {

void ThemeChanger::Awake() {
  skyMat = RenderSettings::skybox();
  typesToGroupContainers.clear();
  // Several containers may share a group, so each entry is a list. It holds addresses of vector
  // elements, which a resize of groupContainers would leave dangling.
  for (ColorGroupContainer& container : groupContainers)
    typesToGroupContainers[container.colorGroupType].push_back(&container);
}

void ThemeChanger::ChangeTheme(const std::shared_ptr<const ThemeScriptable>& newTheme) {
  if (!newTheme) {
    Log::Warning("ThemeChanger.ChangeTheme: no theme; the scene keeps its colours");
    return;
  }
  currentTheme = newTheme;
  for (const auto& [group, color] : newTheme->newGroupColors) {
    auto it = typesToGroupContainers.find(group);
    // Themes may name groups this scene lacks; groups a theme omits keep their present colours.
    if (it == typesToGroupContainers.end()) continue;
    for (ColorGroupContainer* container : it->second)
      for (const MaterialAndColorName& member : container->memberInfos)
        if (member.currentMat) member.currentMat->SetColor(member.colorPropertyString, color);
  }
  if (skyMat) {
    skyMat->SetFloat("_Intensity", newTheme->skyIntensity);
    skyMat->SetFloat("_Exponent", newTheme->skyExponent);
    skyMat->SetFloat("_DirX", newTheme->skyYaw);
    skyMat->SetFloat("_DirY", newTheme->skyPitch);
    skyMat->SetVector("_UpVector", newTheme->skyVec);
  }
  // Materials are paired by position and the shorter list sets the limit: 3 here and 2 in the
  // theme copy only the first two.
  const size_t shared = std::min(specializedSetMaterials.size(), newTheme->specializedSetMaterials.size());
  for (size_t i = 0; i < shared; ++i)
    if (specializedSetMaterials[i] && newTheme->specializedSetMaterials[i])
      specializedSetMaterials[i]->CopyPropertiesFromMaterial(*newTheme->specializedSetMaterials[i]);
}

}  // namespace quiver
