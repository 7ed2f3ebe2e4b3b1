#pragma once
// The arrow-tier table shared by the merge board and the run: one record per tier with its
// stats, its visuals and its bow boost, plus the paid buy button's price label.
#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

#include "core/base/Singleton.h"
#include "core/pools/ObjectPooler.h"
#include "engine/scene/Ref.h"
#include "engine/ui/Text.h"

namespace quiver {

// One tier record (set on the scene object).
struct BulletLevelContainer {
  int32_t level = 0;
  float damageFloat = 10.f;
  int32_t damageInt = 1;
  float force = 1000.f;
  float unpin = 10.f;
  float momentum = 1.f;
  int32_t bowBoostCoefficient = 1;  // meter advance of one arrow of this tier
  // Last, so that brace-initialised records {level, damageFloat, damageInt, ...} keep their meaning.
  ObjectPooler::ObjectType visualType = ObjectPooler::ObjectType::Default;  // merge visual
  ObjectPooler::ObjectType inGameType = ObjectPooler::ObjectType::Default;  // in-run visual
};

class BulletLevelController : public Singleton<BulletLevelController> {
 public:
  std::vector<BulletLevelContainer> bulletLevelContainers;  // its count is the size of the table
  std::string bulletMergeTemplate;   // engine template of a merge piece (carries BulletMerge)
  std::string bulletInGameTemplate;  // engine template of an in-run arrow body
  engine::Ref<engine::Text> buyText;  // price label of the paid buy button
  bool bossReached = false;               // set by a group that reaches the boss
  float bossReachedBulletScaleMlp = 3.f;  // arrow scale factor while bossReached
  std::unordered_map<int32_t, BulletLevelContainer> bulletLevelsToContainers;  // built at start

  // Lookups of a tier without a record give the value named in brackets.
  ObjectPooler::ObjectType GetBulletVisualType(int32_t level) const;  // [BulletLVL1Merge]
  int32_t GetDamageInt(int32_t level) const;                          // [0]
  float GetDamageFloat(int32_t level) const;                          // [0]
  float GetForce(int32_t level) const;                                // [0]
  float GetUnpin(int32_t level) const;                                // [0]
  float GetMomentum(int32_t level) const;                             // [0]
  int32_t GetBulletBowBoost(int32_t level) const;                     // [1]

  // Price and tier of the current spawn step (100 and 0 without spawn steps).
  int32_t GetSpawnCost() const;
  int32_t GetCurrentBulletSpawnLevel() const;
  // One arrow was placed: counts it toward the spawn step, then refreshes the price.
  void BulletSpawned();
  // The price as a decimal number, or "FREE" at 0.
  void UpdateBuyText();

  // Fills the dictionary in list order (a later record of the same tier replaces an earlier
  // one). Runs before the first frame; also callable when the records change.
  void BuildTable();

 protected:
  void Awake() override;
  void Start() override;

 private:
  const BulletLevelContainer* Find(int32_t level) const;
};

}  // namespace quiver
