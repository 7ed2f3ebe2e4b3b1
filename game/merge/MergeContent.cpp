/*
 * Builds the merge tuning by laying seven content files over built-in values. Load runs the Apply
 * methods on one object, and each read passes the value already held as its fallback, so an absent
 * field changes nothing. Lists are collected in a local vector first and replace the held list as
 * a whole, in most cases only when something usable was read. Within ApplyBoard the order matters:
 * the grid sizes are clamped to the columns and rows read just before them.
 */
#include "game/merge/MergeContent.h"

#include <algorithm>

#include "engine/log/Log.h"
#include "engine/resources/JsonRead.h"
#include "engine/resources/Resources.h"

using namespace engine;
using nlohmann::json;

namespace quiver {

namespace {
// Returns the array under key, or null when the caller should keep what it has. A missing key or a
// document that is no object is passed over silently, while a wrong type or too long a list is
// logged. The limit is inclusive: 64 entries pass and 65 are refused. The pointer leads into j, so
// it is valid only as long as j is.
const json* List(const json& j, const char* key, const char* file) {
  if (!j.is_object()) return nullptr;
  auto it = j.find(key);
  if (it == j.end()) return nullptr;
  if (!it->is_array()) {
    Log::Warning(std::string("MergeContent: ") + file + " '" + key + "' is not a list; defaults kept");
    return nullptr;
  }
  if (it->size() > MergeContent::Bounds::kMaxListEntries) {
    Log::Warning(std::string("MergeContent: ") + file + " '" + key + "' holds " + std::to_string(it->size()) +
                 " entries, more than " + std::to_string(MergeContent::Bounds::kMaxListEntries) + "; defaults kept");
    return nullptr;
  }
  return &*it;
}

// Applies one file with its name in the lines of wrongly typed or out-of-range fields.
template <class Apply>
void ApplyFile(const char* asset, Apply apply) {
  // The scope has to stay alive until apply returns, because the log lines it names are written
  // during the reads inside apply.
  JsonRead::AssetScope scope(asset);
  apply(Resources::LoadObject(asset));
}

// Indexed by the zero-based tier level, so level 0 takes the LVL1 visual and level 9 the LVL10
// one. Both tables must keep the same length, which is also the limit that ApplyTiers checks.
constexpr ObjectPooler::ObjectType kMergeVisuals[10] = {
    ObjectPooler::ObjectType::BulletLVL1Merge, ObjectPooler::ObjectType::BulletLVL2Merge,
    ObjectPooler::ObjectType::BulletLVL3Merge, ObjectPooler::ObjectType::BulletLVL4Merge,
    ObjectPooler::ObjectType::BulletLVL5Merge, ObjectPooler::ObjectType::BulletLVL6Merge,
    ObjectPooler::ObjectType::BulletLVL7Merge, ObjectPooler::ObjectType::BulletLVL8Merge,
    ObjectPooler::ObjectType::BulletLVL9Merge, ObjectPooler::ObjectType::BulletLVL10Merge};
constexpr ObjectPooler::ObjectType kInGameVisuals[10] = {
    ObjectPooler::ObjectType::BulletLVL1InGame, ObjectPooler::ObjectType::BulletLVL2InGame,
    ObjectPooler::ObjectType::BulletLVL3InGame, ObjectPooler::ObjectType::BulletLVL4InGame,
    ObjectPooler::ObjectType::BulletLVL5InGame, ObjectPooler::ObjectType::BulletLVL6InGame,
    ObjectPooler::ObjectType::BulletLVL7InGame, ObjectPooler::ObjectType::BulletLVL8InGame,
    ObjectPooler::ObjectType::BulletLVL9InGame, ObjectPooler::ObjectType::BulletLVL10InGame};

// Derives the remaining fields from level and damage: level 3 with damage 5 gives damageFloat 50
// and force 1600. The modulo keeps the table index in range, since ApplyTiers passes a running
// count that can go past 9 before the real level is read.
BulletLevelContainer Tier(int32_t level, int32_t damage, int32_t boost) {
  BulletLevelContainer c;
  c.level = level;
  c.damageInt = damage;
  c.damageFloat = static_cast<float>(damage) * 10.f;
  c.force = 1000.f + 200.f * static_cast<float>(level);
  c.bowBoostCoefficient = boost;
  c.visualType = kMergeVisuals[level % 10];
  c.inGameType = kInGameVisuals[level % 10];
  return c;
}
}  // namespace

MergeContent MergeContent::Defaults() {
  MergeContent c;
  const int32_t damages[10] = {1, 2, 3, 5, 8, 12, 18, 26, 38, 55};
  // The boost doubles with each tier, from 1 at tier 0 to 512 at tier 9.
  for (int32_t t = 0; t < 10; ++t) c.tiers.push_back(Tier(t, damages[t], 1 << t));
  c.spawnSteps = {{0, 100, 32}, {1, 250, 32}, {2, 600, 32}, {3, 1500, 32}};
  c.gridSizePerLevel = {{2, 2}, {3, 2}, {3, 3}, {4, 3}, {4, 4}, {5, 4}};
  c.bows = {{"MergeBow", 0}, {"MergeBow", 4}, {"MergeBow", 12}, {"MergeBow", 30}, {"MergeBow", 70}};
  c.unlockOrder = {ColumnModifierType::X2, ColumnModifierType::Fire, ColumnModifierType::X3,
                   ColumnModifierType::Frost, ColumnModifierType::RankUp, ColumnModifierType::Lightning};
  c.jackpotChancesByLevel = {0.05f, 0.1f, 0.2f, 0.3f};
  c.fillColumnsPossibilityCurve = AnimationCurve::Linear(0.f, 0.3f, 1.f, 0.8f);
  return c;
}

MergeContent MergeContent::Load() {
  // The defaults have to be in place before any file is applied, because they are the fallbacks
  // for the fields a file omits.
  MergeContent c = Defaults();
  ApplyFile("merge/tiers", [&c](const json& j) { c.ApplyTiers(j); });
  ApplyFile("merge/spawn_steps", [&c](const json& j) { c.ApplySpawnSteps(j); });
  ApplyFile("merge/board", [&c](const json& j) { c.ApplyBoard(j); });
  ApplyFile("merge/bows", [&c](const json& j) { c.ApplyBows(j); });
  ApplyFile("merge/buffs", [&c](const json& j) { c.ApplyBuffs(j); });
  ApplyFile("merge/gifts", [&c](const json& j) { c.ApplyGifts(j); });
  ApplyFile("merge/tutorial", [&c](const json& j) { c.ApplyTutorial(j); });
  return c;
}

void MergeContent::ApplyTiers(const json& j) {
  const json* list = List(j, "tiers", "tiers.json");
  if (!list) return;
  std::vector<BulletLevelContainer> read;
  for (const json& t : *list) {
    // The fallback level is the number of tiers accepted so far, so a skipped entry uses up no
    // number: after two accepted tiers, an entry without a level becomes level 2.
    const int32_t level = static_cast<int32_t>(read.size());
    // Fields that the entry omits start from damage 1 and boost 1, not from the built-in tier of
    // the same level; damageInt is then 1 and damageFloat 10.
    BulletLevelContainer c = Tier(level, 1, 1);
    c.level = JsonRead::Get(t, "level", level);
    // This check must come before the two table lookups below, which use the level without a
    // modulo.
    if (c.level < 0 || c.level >= 10) {
      Log::Warning("MergeContent: tiers.json tier " + std::to_string(c.level) + " has no visual; skipped");
      continue;
    }
    c.visualType = kMergeVisuals[c.level];
    c.inGameType = kInGameVisuals[c.level];
    c.damageInt = JsonRead::Get(t, "damageInt", c.damageInt);
    c.damageFloat = JsonRead::Get(t, "damageFloat", c.damageFloat);
    c.force = JsonRead::Get(t, "force", c.force);
    c.unpin = JsonRead::Get(t, "unpin", c.unpin);
    c.momentum = JsonRead::Get(t, "momentum", c.momentum);
    c.bowBoostCoefficient = JsonRead::Get(t, "bowBoostCoefficient", c.bowBoostCoefficient);
    read.push_back(c);
  }
  // Also reached when the list had entries but each of them was skipped.
  if (read.empty()) {
    Log::Warning("MergeContent: tiers.json has no tier; the shipped tiers are kept");
    return;
  }
  tiers = std::move(read);
}

void MergeContent::ApplySpawnSteps(const json& j) {
  const json* list = List(j, "steps", "spawn_steps.json");
  if (!list) return;
  std::vector<BulletSpawnLevelController::BulletSpawnProfile> read;
  for (const json& s : *list) {
    BulletSpawnLevelController::BulletSpawnProfile p;
    p.spawnLevel = JsonRead::Get(s, "spawnLevel", p.spawnLevel);
    p.spawnPrice = JsonRead::Get(s, "spawnPrice", p.spawnPrice);
    p.neededForStepUp = JsonRead::Get(s, "neededForStepUp", p.neededForStepUp);
    // Tier 0 and price 0 are allowed, but a step needs a count of at least 1. A rejected step is
    // left out and the others move up in its place.
    if (p.spawnLevel < 0 || p.spawnPrice < 0 || p.neededForStepUp < 1) {
      Log::Warning("MergeContent: spawn_steps.json has a step with a negative tier or price, or no count; skipped");
      continue;
    }
    read.push_back(p);
  }
  if (!read.empty()) spawnSteps = std::move(read);
}

void MergeContent::ApplyBoard(const json& j) {
  // Columns and rows are read first because the grid sizes below are clamped to them. Their lower
  // limit of 1 also keeps the bounds given to std::clamp in order.
  allColumns = JsonRead::GetInRange(j, "columns", allColumns, 1, Bounds::kMaxColumns);
  allRows = JsonRead::GetInRange(j, "rows", allRows, 1, Bounds::kMaxRows);
  cellSpacing = JsonRead::Get(j, "cellSpacing", cellSpacing);
  gateZ = JsonRead::Get(j, "gateZ", gateZ);
  collectorZ = JsonRead::Get(j, "collectorZ", collectorZ);
  bowZ = JsonRead::Get(j, "bowZ", bowZ);
  minPositionOffset = JsonRead::Get(j, "minPositionOffset", minPositionOffset);
  firstPositionX = JsonRead::Get(j, "firstPositionX", firstPositionX);
  visualPoolSize = JsonRead::GetInRange(j, "visualPoolSize", visualPoolSize, 1, Bounds::kMaxVisualPoolSize);
  if (const json* list = List(j, "gridSizePerLevel", "board.json")) {
    std::vector<UnlockStatesManager::GridSizeData> read;
    for (const json& s : *list) {
      UnlockStatesManager::GridSizeData size;
      // With 5 columns, a width of 7 becomes 5 and a width of 0 becomes 1. An out-of-range size is
      // adjusted, not dropped, so the later sizes keep their index.
      size.width = std::clamp(JsonRead::Get(s, "width", size.width), 1, allColumns);
      size.height = std::clamp(JsonRead::Get(s, "height", size.height), 1, allRows);
      read.push_back(size);
    }
    if (!read.empty()) gridSizePerLevel = std::move(read);
  }
}

void MergeContent::ApplyBows(const json& j) {
  const json* list = List(j, "bows", "bows.json");
  if (!list) return;
  std::vector<Bow> read;
  for (const json& b : *list) {
    Bow bow;
    bow.bowTemplate = JsonRead::Get(b, "template", "MergeBow");
    bow.minLevelTotal = JsonRead::Get(b, "minLevelTotal", 0);
    // Thresholds may repeat but not fall: 0, 12, 8 is stored as 0, 12, 12. The comparison uses the
    // threshold already raised, so the whole list ends up in rising order.
    if (!read.empty() && bow.minLevelTotal < read.back().minLevelTotal) {
      Log::Warning("MergeContent: bows.json thresholds must not fall; bow " + std::to_string(read.size()) + " raised");
      bow.minLevelTotal = read.back().minLevelTotal;
    }
    read.push_back(bow);
  }
  if (!read.empty()) bows = std::move(read);
}

void MergeContent::ApplyBuffs(const json& j) {
  if (const json* list = List(j, "unlockOrder", "buffs.json")) {
    std::vector<ColumnModifierType> read;
    for (const json& name : *list) {
      // The type is tested first because get<std::string> throws on a value that is not a string.
      // For the same reason the warning uses dump, which can print any JSON value.
      auto type = name.is_string() ? ParseColumnModifierType(name.get<std::string>()) : std::nullopt;
      if (!type || *type == ColumnModifierType::None) {
        Log::Warning("MergeContent: buffs.json names " + name.dump() + ", which is no buff; skipped");
        continue;
      }
      read.push_back(*type);
    }
    // Unlike the other lists, this one is taken even when nothing was read, so an empty array
    // leaves an empty unlock order instead of the default.
    unlockOrder = std::move(read);
  }
  if (const json* list = List(j, "jackpotChancesByLevel", "buffs.json")) {
    std::vector<float> read;
    // Entries that are not numbers are dropped and the later ones move down: 0.1, "x", 0.3 is
    // stored as two chances, with 0.3 at index 1.
    for (const json& v : *list)
      if (v.is_number()) read.push_back(v.get<float>());
    if (!read.empty()) jackpotChancesByLevel = std::move(read);
  }
  if (const json* list = List(j, "fillColumnsPossibilityCurve", "buffs.json")) {
    std::vector<Keyframe> keys;
    for (const json& k : *list)
      if (k.is_array() && k.size() == 2 && k[0].is_number() && k[1].is_number())
        keys.emplace_back(k[0].get<float>(), k[1].get<float>());
    // Points that are not a pair of numbers were left out above; with fewer than two left, the
    // curve held so far stays.
    if (keys.size() >= 2) fillColumnsPossibilityCurve = AnimationCurve(keys);
  }
  reels = JsonRead::GetInRange(j, "reels", reels, 1, Bounds::kMaxReels);
  rotatePeriod = JsonRead::Get(j, "rotatePeriod", rotatePeriod);
}

void MergeContent::ApplyGifts(const json& j) {
  mysteryBoxLevelTreshold = JsonRead::Get(j, "mysteryBoxLevelTreshold", mysteryBoxLevelTreshold);
}

void MergeContent::ApplyTutorial(const json& j) { tutorialLevel = JsonRead::Get(j, "tutorialLevel", tutorialLevel); }

}  // namespace quiver
