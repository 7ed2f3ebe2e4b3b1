#pragma once
// Templates: named recipes that build an object hierarchy with its tuning. Instantiating one builds
// it in one batch (every component added before any wakes) and places it at a pose under a parent.
// Each engine has its own set (a service of it); the static face works on the running engine's.
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "engine/scene/SceneFwd.h"

namespace engine {

class Templates {
 public:
  using Recipe = std::function<void(GameObject& root)>;

  Templates() = default;

  static void Register(std::string name, Recipe recipe);
  static bool Has(std::string_view name);
  // A copy of the named recipe (empty for an unknown name), so a recipe can be wrapped by one that
  // calls it and then adds to what it built.
  static Recipe Find(std::string_view name);
  // Every registered name, sorted.
  static std::vector<std::string> Names();
  // Runs after the named template's recipe at every Instantiate, whichever recipe is registered
  // under the name then (also one registered later, or again at each scene build), in the order
  // added. A template no recipe builds is not made for its decorators.
  static void Decorate(std::string name, Recipe decorator);
  // Recipes and decorators.
  static void Clear();

  // The object is named after the template. Null (and an error line) for an unknown name.
  static GameObject* Instantiate(std::string_view name, Transform* parent = nullptr);
  // World pose under `parent`.
  static GameObject* Instantiate(std::string_view name, const Vector3& position, const Quaternion& rotation,
                                 Transform* parent = nullptr);

 private:
  static Templates& Running();
  static const Recipe* Lookup(std::string_view name);
  static const std::vector<Recipe>* DecoratorsOf(std::string_view name);
  std::map<std::string, Recipe, std::less<>> recipes_;
  std::map<std::string, std::vector<Recipe>, std::less<>> decorators_;
};

}  // namespace engine
