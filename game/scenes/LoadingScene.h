#pragma once
// The recipe of the application's first scene (build index 0): the SDK's bootstrap object, the
// game's advertisement facade, the offline barrier with its panel, and the loading screen with its
// bar and label. Register it with engine::SceneManager::RegisterScene(0, "Loading", BuildLoadingScene).
#include "engine/scene/Scene.h"

namespace quiver {

void BuildLoadingScene(engine::Scene& scene);

}  // namespace quiver
