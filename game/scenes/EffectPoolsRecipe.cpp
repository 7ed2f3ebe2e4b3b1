/*
 * Turns the "pools" list of a content file into entries for the object pooler, and registers a
 * particle template for an entry whose template does not exist yet. Looks are layered: an effect's
 * own fields go over the file's shared look, which goes over the defaults in ParticleLook. An
 * entry with an unknown type, a repeated type or a bad size is skipped with a warning, and the
 * rest still load.
 */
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

// Accepts a type's number or its exact name, case included, and leaves `type` untouched on
// failure. Type 0 is refused in both forms: a number must be above 0, and the name search starts
// at 1.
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

// How one effect's burst looks: a number of specks flying out from where it is spawned.
struct ParticleLook {
  int count = 12;
  float size = 0.2f;       // world units
  float endSize = 0.4f;    // share of `size` at the end of the life
  Color color = Color::white();
  float lifetime = 0.6f;   // seconds
  float speed = 2.5f;      // units per second
  float fade = 0.6f;       // the share of the life over which a speck fades out
};

// `fallback` with the fields `section` names; out-of-range values keep the fallback with a warning.
ParticleLook ReadLook(const nlohmann::json& section, const ParticleLook& fallback, const std::string& owner) {
  ParticleLook look = fallback;
  if (!section.is_object()) return look;
  look.count = JsonRead::Get(section, "count", look.count);
  look.size = JsonRead::Get(section, "size", look.size);
  look.endSize = JsonRead::Get(section, "endSize", look.endSize);
  look.color = JsonRead::GetColor(section, "color", look.color);
  look.lifetime = JsonRead::Get(section, "lifetime", look.lifetime);
  look.speed = JsonRead::Get(section, "speed", look.speed);
  look.fade = JsonRead::Get(section, "fade", look.fade);
  // The fields stand or fall together: a section with a size of 1 and a count of 300 returns the
  // whole fallback, so its size is dropped too. endSize has no upper limit, so specks may grow: a
  // size of 0.2 with an endSize of 2 ends at 0.4.
  const bool sane = look.count >= 1 && look.count <= 200 && look.size > 0.f && look.size <= 2.f && look.endSize >= 0.f &&
                    look.lifetime > 0.f && look.lifetime <= 10.f && look.speed >= 0.f && look.fade >= 0.f && look.fade <= 1.f;
  if (!sane) {
    Log::Warning("EffectPools: the particles of " + owner + " are out of range; the default look is kept");
    return fallback;
  }
  return look;
}

// A one-shot burst of particles; the enemies' effects carry the tint their spawner looks for.
void RegisterEffect(const std::string& name, const std::string& tint, const ParticleLook& look) {
  // The tint and the look are captured by value, because the recipe outlives this call's
  // arguments.
  Templates::Register(name, [tint, look](GameObject& root) {
    auto* system = root.AddComponent<ParticleSystem>();
    ParticleSystem::MainModule& main = system->main();
    main.loop = false;
    main.duration = look.lifetime;
    main.startLifetime = look.lifetime;
    main.startSize = look.size;
    main.endSizeShare = look.endSize;
    main.startColor = look.color;
    main.startSpeed = look.speed;
    main.fadeOutShare = look.fade;
    // The cap equals the burst's count: a lower one would cut the burst short, and with a rate of
    // zero nothing else needs room.
    main.maxParticles = look.count;
    system->emission().rateOverTime = 0.f;
    ParticleSystem::Burst burst;
    burst.count = look.count;
    system->emission().SetBursts({burst});
    // Only these two tints add a component; another value leaves a plain burst.
    if (tint == "enemyHit") root.AddComponent<EnemyHitParticle>()->ps.emplace_back(system);
    if (tint == "enemyDie") root.AddComponent<EnemyDieParticle>()->ps.emplace_back(system);
  });
}

}  // namespace

std::vector<ObjectPooler::PoolObject> EffectPoolEntries() {
  std::vector<ObjectPooler::PoolObject> entries;
  const nlohmann::json content = Resources::LoadObject(kContent);
  JsonRead::AssetScope scope(kContent);
  // Content that is no object and an object without "pools" both give end(), so the next check
  // covers them together with a "pools" that is not a list.
  const auto found = content.is_object() ? content.find("pools") : content.end();
  if (found == content.end() || !found->is_array()) {
    Log::Warning(std::string("EffectPools: no \"pools\" list in \"") + kContent + "\"; the effects have no pool");
    return entries;
  }
  // Read once before the loop as the base for each effect. If the shared section sets a count of
  // 20 and an effect names only a speed, that effect has 20 specks at its own speed.
  const ParticleLook defaults = ReadLook(content.value("particles", nlohmann::json::object()), ParticleLook{}, "every effect");
  std::set<ObjectPooler::ObjectType> seen;
  for (const nlohmann::json& pool : *found) {
    ObjectPooler::ObjectType type{};
    // value() throws on anything but an object, so an entry such as a bare number gets a null type
    // instead and is skipped below.
    const nlohmann::json typeValue = pool.is_object() ? pool.value("type", nlohmann::json()) : nlohmann::json();
    if (!TypeFromContent(typeValue, type)) {
      Log::Warning("EffectPools: " + typeValue.dump() + " is no effect type; skipped");
      continue;
    }
    const std::string name = ObjectPooler::ObjectTypeName(type);
    // A number and a name for the same type count as duplicates, because both have become the same
    // enum value by now.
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
    // A template already registered under this name is kept, and the entry's tint and particles
    // are then not read. When two entries name the same new template, the first one's look applies
    // to both.
    if (!Templates::Has(entry.Template))
      RegisterEffect(entry.Template, JsonRead::Get(pool, "tint", ""),
                     ReadLook(pool.value("particles", nlohmann::json::object()), defaults, name));
    entries.push_back(std::move(entry));
  }
  return entries;
}

}  // namespace quiver
