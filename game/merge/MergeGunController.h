#pragma once
// The bow-tier meter of the merge phase: every arrow that flies into the bow adds its bow boost to
// a total that climbs a ladder of bow tiers; a bar shows the way to the next tier and the bow on
// display is replaced when the total passes the next threshold. The run starts with that bow.
// The starting tier of a level is the stored base bow index ("base_gun_index").
#include <cstdint>
#include <string>
#include <vector>

#include "core/base/Singleton.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Ref.h"
#include "engine/scene/Transform.h"
#include "game/merge/MergeGunContainer.h"

namespace quiver {

class AsymmetricalBump;
class ScalingUp;

class MergeGunController : public Singleton<MergeGunController> {
 public:
  static constexpr const char* kBaseGunIndexKey = "base_gun_index";
  // The child of a bow object that merge arrows fly to (the bow itself when it has none).
  static constexpr const char* kArrowTargetName = "arrowTarget";

  std::vector<MergeGunContainer> mergeGuns;
  std::string fallbackBowTemplate;  // shown for a tier whose template is not registered
  int32_t currentIndex = 0;  // the tier on display
  int32_t totalLevelTotal = 0;
  float temp = 0.f;  // the animated total
  int32_t currentLevelTotal = 0;
  int32_t baseWeaponScore = 0;
  int32_t rawReachTarget = 0;
  bool isDynamicMoveSpeed = true;
  float moveSpeed = 40.f;  // total units per second
  float movePeriod = 1.f;
  bool CanStart = true;  // the animated total has caught up
  int32_t currentIndexx = 0;  // the run's bow index; follows currentIndex in the merge phase
  engine::Ref<engine::GameObject> currentGun;
  engine::Ref<engine::Transform> currentArrowTarget;
  engine::Ref<engine::Transform> spawnParent;
  engine::Ref<ScalingUp> scalingUp;
  engine::Ref<engine::GameObject> gunLevelUpParticleHolder;
  engine::Ref<AsymmetricalBump> minikBarBump;
  engine::Ref<engine::GameObject> maxObj;

  // The stored base index, kept within the tiers.
  int32_t StoredBaseIndex() const;
  void StartGun();
  void AddLevel(int32_t newLevel);
  void CalculateMoveSpeed();
  void UpdateGuns(bool didUpdate);
  // The bar's fill 0..1 for the current tier and displayed total (full at the last tier).
  float CurrentFill() const;
  void IncreaseBaseGunIndex();
  void SpawnGun(int32_t index);
  void GunLevelUp();
  void CloseAllSpriteObj();
  void SetThisSprite(int32_t index);
  void SetNextSprite(int32_t index);
  // One frame of the meter (also the frame step).
  void Step(float deltaTime);

 protected:
  void Start() override;
  void Update() override;

 private:
  int32_t Count() const { return static_cast<int32_t>(mergeGuns.size()); }
  int32_t MinOf(int32_t index) const;
  void Bind();
  bool started_ = false;
};

}  // namespace quiver
