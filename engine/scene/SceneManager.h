#pragma once
// Static face of scene loading, over the running engine's world.
#include <memory>
#include <string>
#include <string_view>

#include "engine/scene/World.h"

namespace engine {

class SceneManager {
 public:
  static void RegisterScene(int buildIndex, std::string name, SceneRecipe recipe) {
    World::Current().RegisterScene(buildIndex, std::move(name), std::move(recipe));
  }
  // Replaces the active scene at the end of the current frame (at once outside a frame).
  static void LoadScene(int buildIndex) { World::Current().LoadScene(buildIndex); }
  static void LoadScene(std::string_view name) { World::Current().LoadScene(World::Current().BuildIndexOf(name)); }
  static std::shared_ptr<AsyncOperation> LoadSceneAsync(int buildIndex) { return World::Current().LoadSceneAsync(buildIndex); }
  static Scene* GetActiveScene() { return World::Current().activeScene(); }
  static int sceneCountInBuildSettings() { return World::Current().SceneCount(); }
  static Event<Scene*>& sceneLoaded() { return World::Current().sceneLoaded; }
  static Event<Scene*>& sceneUnloaded() { return World::Current().sceneUnloaded; }
};

}  // namespace engine
