#include "game/scenes/EffectPoolsRecipe.h"

#include <set>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/log/Log.h"
#include "engine/render/ParticleSystem.h"
#include "engine/resources/JsonRead.h"
#include "engine/resources/Resources.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Templates.h"
#include "game/enemies/EnemyDieParticle.h"
#include "game/enemies/EnemyHitParticle.h"

using namespace engine;

namespace quiver {

namespace {

constexpr const char* kContent = "effects/pools";

bool TypeFromContent(const nlohmann::json& value, ObjectPooler::ObjectType& type) {
  if (value.is_number_integer()) {
    const int n = value.get<int>();
    if (n <= 0 || n >= ObjectPooler::kObjectTypeCount) return false;
    type = static_cast<ObjectPooler::ObjectType>(n);
    return true;
  }
  if (!value.is_string()) return false;
  const std::string name = value.get<std::string>();
  for (int n = 1; n < ObjectPooler::kObjectTypeCount; ++n)
    if (ObjectPooler::ObjectTypeName(static_cast<ObjectPooler::ObjectType>(n)) == name) {
      type = static_cast<ObjectPooler::ObjectType>(n);
      return true;
    }
  return false;
}

// A one-shot particle effect; the enemies' effects carry the tint their spawner looks for.
void RegisterEffect(const std::string& name, const std::string& tint) {
  Templates::Register(name, [tint](GameObject& root) {
    auto* system = root.AddComponent<ParticleSystem>();
    system->main().loop = false;
    if (tint == "enemyHit") root.AddComponent<EnemyHitParticle>()->ps.emplace_back(system);
    if (tint == "enemyDie") root.AddComponent<EnemyDieParticle>()->ps.emplace_back(system);
  });
}

}  // namespace

std::vector<ObjectPooler::PoolObject> EffectPoolEntries() {
  std::vector<ObjectPooler::PoolObject> entries;
  const nlohmann::json content = Resources::LoadJson(kContent);
  const auto found = content.is_object() ? content.find("pools") : content.end();
  if (found == content.end() || !found->is_array()) {
    Log::Warning(std::string("EffectPools: no \"pools\" list in \"") + kContent + "\"; the effects have no pool");
    return entries;
  }
  std::set<ObjectPooler::ObjectType> seen;
  for (const nlohmann::json& pool : *found) {
    ObjectPooler::ObjectType type{};
    const nlohmann::json typeValue = pool.is_object() ? pool.value("type", nlohmann::json()) : nlohmann::json();
    if (!TypeFromContent(typeValue, type)) {
      Log::Warning("EffectPools: " + typeValue.dump() + " is no effect type; skipped");
      continue;
    }
    const std::string name = ObjectPooler::ObjectTypeName(type);
    if (!seen.insert(type).second) {
      Log::Warning("EffectPools: " + name + " is listed twice; the first entry is kept");
      continue;
    }
    const int size = JsonRead::Get(pool, "size", 4);
    if (size < 1 || size > 64) {
      Log::Warning("EffectPools: " + name + " has a size of " + std::to_string(size) + "; skipped");
      continue;
    }
    ObjectPooler::PoolObject entry;
    entry.Type = type;
    entry.Size = size;
    entry.Template = JsonRead::Get(pool, "template", "Effect_" + name);
    if (!Templates::Has(entry.Template)) RegisterEffect(entry.Template, JsonRead::Get(pool, "tint", ""));
    entries.push_back(std::move(entry));
  }
  return entries;
}

}  // namespace quiver
