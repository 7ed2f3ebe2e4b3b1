#pragma once
// The arrow-tier table. Only the tier records, their lookups and the boss-reached switch are here
// so far; the merge pieces and the buy text come with the merge board.
#include <cstdint>
#include <unordered_map>
#include <vector>

#include "core/base/Singleton.h"

namespace quiver {

// One tier record.
struct BulletLevelContainer {
  int32_t level = 0;
  float damageFloat = 10.f;
  int32_t damageInt = 1;
  float force = 1000.f;
  float unpin = 10.f;
  float momentum = 1.f;
};

class BulletLevelController : public Singleton<BulletLevelController> {
 public:
  std::vector<BulletLevelContainer> bulletLevelContainers;  // set on the scene object
  bool bossReached = false;               // set by a group that reaches the boss
  float bossReachedBulletScaleMlp = 3.f;  // arrow scale factor while bossReached
  std::unordered_map<int32_t, BulletLevelContainer> bulletLevelsToContainers;  // built at start

  // The row's value; 0 for a tier without a row.
  int32_t GetDamageInt(int32_t level) const;
  float GetDamageFloat(int32_t level) const;

 protected:
  // Builds the dictionary in list order: a later record of the same tier replaces an earlier one.
  void Start() override;

 private:
  const BulletLevelContainer* Find(int32_t level) const;
};

}  // namespace quiver
