#pragma once
// The merge phase's tuning, read from content/merge/: the tier table, the spawn steps, the board
// and its sizes, the bow tiers, the buffs and their unlock order, the slot machines, gifts and
// boxes, the tutorial. Every field starts at its designed default; bad content is logged and
// leaves the default.
#include <cstdint>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "engine/math/AnimationCurve.h"
#include "game/merge/BulletLevelController.h"
#include "game/merge/BulletSpawnLevelController.h"
#include "game/merge/ColumnModifierType.h"
#include "game/merge/UnlockStatesManager.h"

namespace quiver {

struct MergeContent {
  // The largest counts and sizes the merge content may ask for: a board, its pool and its reels are
  // made object by object, so a larger number is refused (one line naming the file and field) and
  // the default kept.
  struct Bounds {
    static constexpr int32_t kMaxColumns = 8;
    static constexpr int32_t kMaxRows = 8;
    static constexpr int32_t kMaxVisualPoolSize = 256;
    static constexpr int32_t kMaxReels = 16;
    static constexpr size_t kMaxListEntries = 64;  // tiers, spawn steps, board sizes, bows, buffs
  };

  // tiers.json
  std::vector<BulletLevelContainer> tiers;
  // spawn_steps.json
  std::vector<BulletSpawnLevelController::BulletSpawnProfile> spawnSteps;
  // board.json
  int32_t allColumns = 5;
  int32_t allRows = 4;
  float cellSpacing = 1.1f;
  float gateZ = 1.2f;       // local z of the gates, in front of row 0
  float collectorZ = 2.8f;  // local z of the collectors
  float bowZ = 6.f;         // local z of the bow
  float minPositionOffset = 1.5f;
  float firstPositionX = -2.2f;
  int32_t visualPoolSize = 24;  // merge visuals per tier
  std::vector<UnlockStatesManager::GridSizeData> gridSizePerLevel;
  // bows.json
  struct Bow {
    std::string bowTemplate;
    int32_t minLevelTotal = 0;
  };
  std::vector<Bow> bows;
  // buffs.json
  std::vector<ColumnModifierType> unlockOrder;
  std::vector<float> jackpotChancesByLevel;
  engine::AnimationCurve fillColumnsPossibilityCurve = engine::AnimationCurve::Linear(0.f, 0.f, 1.f, 1.f);
  int32_t reels = 5;
  float rotatePeriod = 2.f;
  // gifts.json
  int32_t mysteryBoxLevelTreshold = 4;
  // tutorial.json
  int32_t tutorialLevel = 1;

  // The shipped values (what content/merge/ holds); used when a file is missing.
  static MergeContent Defaults();
  // Defaults with every file of content/merge/ applied.
  static MergeContent Load();
  void ApplyTiers(const nlohmann::json& json);
  void ApplySpawnSteps(const nlohmann::json& json);
  void ApplyBoard(const nlohmann::json& json);
  void ApplyBows(const nlohmann::json& json);
  void ApplyBuffs(const nlohmann::json& json);
  void ApplyGifts(const nlohmann::json& json);
  void ApplyTutorial(const nlohmann::json& json);
};

}  // namespace quiver
