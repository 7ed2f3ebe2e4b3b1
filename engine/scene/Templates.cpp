/*
 * Looks up a named recipe in the running engine's set and runs it, then its decorators, on a fresh
 * root object. Both Instantiate forms go through Build, which keeps the world in construction mode
 * for the whole run, so the objects made there wake only once the outermost batch closes. Recipes
 * and decorators sit in separate maps, so replacing a recipe leaves the decorators of that name in
 * place.
 */
#include "engine/scene/Templates.h"


#include "engine/context/EngineContext.h"
#include "engine/log/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/scene/World.h"

namespace engine {
namespace {
GameObject* Build(const Templates::Recipe* found, const std::vector<Templates::Recipe>* decorators, std::string_view name,
                  Transform* parent, const Vector3* position, const Quaternion* rotation) {
  if (!found) {
    Log::Error("Templates: no template named '" + std::string(name) + "'");
    return nullptr;
  }
  // Copies: a recipe may register templates.
  Templates::Recipe recipe = *found;
  const std::vector<Templates::Recipe> decorations = decorators ? *decorators : std::vector<Templates::Recipe>();
  World& world = World::Current();
  world.BeginConstruction();
  GameObject* root = GameObject::Create(std::string(name), parent);
  // A std::exception is caught here so that EndConstruction below still runs and balances
  // BeginConstruction. The partly built object is kept, and the decorators after the throw are
  // skipped.
  try {
    recipe(*root);
    for (const Templates::Recipe& decorate : decorations) decorate(*root);
  } catch (const std::exception& e) {
    Log::Error("Templates: building '" + std::string(name) + "' failed: " + e.what());
  }
  // Set after the recipe, so the given world pose overrides one the recipe chose, and before
  // EndConstruction, so that Awake already sees the final place.
  if (position) root->transform()->SetPosition(*position);
  if (rotation) root->transform()->SetRotation(*rotation);
  world.EndConstruction();
  return root->IsAlive() ? root : nullptr;
}
}  // namespace

Templates& Templates::Running() {
  auto* templates = EngineContext::Require("Templates").services().Find<Templates>();
  if (!templates) {
    EngineContext::Stop("Templates", "the engine's templates are already gone");
  }
  return *templates;
}

const Templates::Recipe* Templates::Lookup(std::string_view name) {
  auto& recipes = Running().recipes_;
  auto it = recipes.find(name);
  return it == recipes.end() ? nullptr : &it->second;
}

void Templates::Register(std::string name, Recipe recipe) { Running().recipes_[std::move(name)] = std::move(recipe); }
bool Templates::Has(std::string_view name) { return Lookup(name) != nullptr; }
Templates::Recipe Templates::Find(std::string_view name) {
  const Recipe* found = Lookup(name);
  return found ? *found : Recipe();
}
std::vector<std::string> Templates::Names() {
  std::vector<std::string> names;
  for (const auto& [name, recipe] : Running().recipes_) names.push_back(name);
  return names;
}
void Templates::Decorate(std::string name, Recipe decorator) {
  // An empty decorator is dropped, since calling an empty std::function throws.
  if (decorator) Running().decorators_[std::move(name)].push_back(std::move(decorator));
}
void Templates::Clear() {
  Running().recipes_.clear();
  Running().decorators_.clear();
}

const std::vector<Templates::Recipe>* Templates::DecoratorsOf(std::string_view name) {
  auto& decorators = Running().decorators_;
  auto it = decorators.find(name);
  return it == decorators.end() ? nullptr : &it->second;
}

GameObject* Templates::Instantiate(std::string_view name, Transform* parent) {
  return Build(Lookup(name), DecoratorsOf(name), name, parent, nullptr, nullptr);
}

GameObject* Templates::Instantiate(std::string_view name, const Vector3& position, const Quaternion& rotation,
                                   Transform* parent) {
  return Build(Lookup(name), DecoratorsOf(name), name, parent, &position, &rotation);
}

}  // namespace engine
