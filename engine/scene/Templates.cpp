#include "engine/scene/Templates.h"

#include <map>

#include "engine/log/Log.h"
#include "engine/scene/GameObject.h"

namespace engine {
namespace {
std::map<std::string, Templates::Recipe, std::less<>>& Registry() {
  static std::map<std::string, Templates::Recipe, std::less<>> registry;
  return registry;
}

GameObject* Build(std::string_view name, Transform* parent, const Vector3* position, const Quaternion* rotation) {
  auto it = Registry().find(name);
  if (it == Registry().end()) {
    Log::Error("Templates: no template named '" + std::string(name) + "'");
    return nullptr;
  }
  Templates::Recipe recipe = it->second;
  World& world = World::Current();
  world.BeginConstruction();
  GameObject* root = GameObject::Create(std::string(name), parent);
  try {
    recipe(*root);
  } catch (const std::exception& e) {
    Log::Error("Templates: building '" + std::string(name) + "' failed: " + e.what());
  }
  if (position) root->transform()->SetPosition(*position);
  if (rotation) root->transform()->SetRotation(*rotation);
  world.EndConstruction();
  return root->IsAlive() ? root : nullptr;
}
}  // namespace

void Templates::Register(std::string name, Recipe recipe) { Registry()[std::move(name)] = std::move(recipe); }
bool Templates::Has(std::string_view name) { return Registry().find(name) != Registry().end(); }
void Templates::Clear() { Registry().clear(); }

GameObject* Templates::Instantiate(std::string_view name, Transform* parent) { return Build(name, parent, nullptr, nullptr); }

GameObject* Templates::Instantiate(std::string_view name, const Vector3& position, const Quaternion& rotation,
                                   Transform* parent) {
  return Build(name, parent, &position, &rotation);
}

}  // namespace engine
