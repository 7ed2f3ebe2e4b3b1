/*
 * Moves a shown level total towards the real one and changes the bow as tier thresholds are
 * reached. AddLevel changes the real total at once, and Step, run on each Update, moves temp
 * towards it, rounds that down to the shown total and may go up a tier, which spawns the new bow
 * and refreshes the pictures. CanStart tells whether the shown total has caught up. The starting
 * tier comes from PlayerPrefs, and StartGun spawns and shows the bow on the board's first button
 * press.
 */
#include "game/merge/MergeGunController.h"

#include <algorithm>
#include <cmath>

#include "core/mechanics/AsymmetricalBump.h"
#include "core/mechanics/ScalingUp.h"
#include "engine/log/Log.h"
#include "engine/math/Mathf.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/scene/Templates.h"
#include "engine/time/Time.h"
#include "game/merge/GridMerge.h"
#include "game/merge/MergeProgressBarController.h"

using namespace engine;

namespace quiver {

// Gives 0 for an index outside the list, so callers can ask for the next tier without checking
// that there is one.
int32_t MergeGunController::MinOf(int32_t index) const {
  if (index < 0 || index >= Count()) return 0;
  return mergeGuns[static_cast<size_t>(index)].minLevelTotal;
}

int32_t MergeGunController::StoredBaseIndex() const {
  const int32_t stored = PlayerPrefs::GetInt(kBaseGunIndexKey, 0);
  // With no tiers this is 0 and not -1, which keeps the clamp bounds in order. With 5 tiers a
  // stored 7 is used as 4, while the preference itself is left as it is.
  const int32_t last = std::max(0, Count() - 1);
  if (stored < 0 || stored > last) {
    Log::Warning("MergeGunController: stored base_gun_index " + std::to_string(stored) + " is outside the " +
                 std::to_string(Count()) + " bow tiers; using " + std::to_string(std::clamp(stored, 0, last)));
    return std::clamp(stored, 0, last);
  }
  return stored;
}

void MergeGunController::Start() {
  if (GridMerge* board = GridMerge::I()) board->onButtonPressedFirst.Add(this, [this] { StartGun(); });
  currentIndex = StoredBaseIndex();
  // The run's bow changes step from the bow it starts with.
  currentIndexx = currentIndex;
  totalLevelTotal = baseWeaponScore = MinOf(currentIndex);
  // The speed is only ever raised: a rawReachTarget of 90, a total of 10 and a movePeriod of 2 ask
  // for at least 50 levels per second. The floor of 0.01 prevents a division by zero.
  if (isDynamicMoveSpeed)
    moveSpeed = std::max(moveSpeed, static_cast<float>(rawReachTarget + totalLevelTotal) / std::max(movePeriod, 0.01f));
  SpawnGun(currentIndex);
  if (gunLevelUpParticleHolder) gunLevelUpParticleHolder->SetActive(false);
  UpdateGuns(true);
  // The starting bow is spawned here but stays hidden until StartGun.
  if (currentGun) currentGun->SetActive(false);
  started_ = true;
}

void MergeGunController::StartGun() {
  SpawnGun(currentIndex);
  UpdateGuns(true);
  if (currentGun) currentGun->SetActive(true);
}

// Replaces whatever hangs under the parent with the bow of the given tier. All children are
// removed, so the parent should hold nothing but the bow; without a spawnParent that is this
// object's own transform.
void MergeGunController::SpawnGun(int32_t index) {
  Transform* parent = spawnParent ? spawnParent.get() : transform();
  for (int i = parent->childCount() - 1; i >= 0; --i) {
    Transform* child = parent->GetChild(i);
    child->SetParent(nullptr, true);
    Object::Destroy(child->gameObject());
  }
  if (scalingUp) scalingUp->StopAllRoutines();
  // Cleared before the range check, so that an index without a tier leaves no reference to the
  // destroyed bow.
  currentGun = {};
  currentArrowTarget = {};
  if (index < 0 || index >= Count()) return;
  std::string name = mergeGuns[static_cast<size_t>(index)].bowTemplate;
  // The fallback is taken only if it exists; otherwise the tier's own name is kept and appears in
  // the warning.
  if (!Templates::Has(name) && Templates::Has(fallbackBowTemplate)) name = fallbackBowTemplate;
  if (name.empty() || !Templates::Has(name)) {
    Log::Warning("MergeGunController: bow tier " + std::to_string(index) + " has no template '" + name + "'");
    currentArrowTarget = Ref<Transform>(parent);
    return;
  }
  GameObject* bow = Templates::Instantiate(name, parent->position(), parent->rotation(), parent);
  currentGun = Ref<GameObject>(bow);
  Transform* target = bow ? bow->transform()->Find(kArrowTargetName) : nullptr;
  // The target is the bow's named child, else the bow itself, else the parent, so it is set even
  // when the template lacks that child.
  currentArrowTarget = Ref<Transform>(target ? target : (bow ? bow->transform() : parent));
}

void MergeGunController::AddLevel(int32_t newLevel) {
  // newLevel is a change, not a new total. Step also moves downwards, so a negative change is
  // followed too.
  totalLevelTotal += newLevel;
  // Known at once: the play sequence may ask in this very frame.
  CanStart = totalLevelTotal == currentLevelTotal;
}

void MergeGunController::CalculateMoveSpeed() {
  if (isDynamicMoveSpeed)
    moveSpeed = std::max(moveSpeed, static_cast<float>(rawReachTarget + baseWeaponScore) / std::max(movePeriod, 0.01f));
}

void MergeGunController::Update() { Step(Time::deltaTime()); }

void MergeGunController::Step(float deltaTime) {
  const float target = static_cast<float>(totalLevelTotal);
  const float stepSize = std::max(moveSpeed, 0.01f) * deltaTime;
  // Within one step of the target temp lands exactly on it, so it cannot swing around it. With
  // target 10 and a step of 0.5, 9.8 becomes 10, while 4 becomes 4.5 and is shown as 4.
  temp = std::fabs(target - temp) <= stepSize ? target : temp + (target > temp ? stepSize : -stepSize);
  currentLevelTotal = static_cast<int32_t>(std::floor(temp));
  // Above the last threshold there is no further tier to count towards, so the shown total jumps:
  // with a last threshold of 70, a shown 71 and a real total of 90 give 90, and CanStart turns
  // true at once.
  if (Count() > 0 && currentLevelTotal > MinOf(Count() - 1)) currentLevelTotal = totalLevelTotal;
  CanStart = totalLevelTotal == currentLevelTotal;
  // At most one tier is gained per call, so a total that passes several thresholds brings the bows
  // one after another over successive frames.
  if (currentIndex < Count() - 2 && currentLevelTotal >= MinOf(currentIndex + 1)) {
    currentIndex += 1;
    currentIndexx = currentIndex;
    SpawnGun(currentIndex);
    GunLevelUp();
    UpdateGuns(true);
  } else {
    UpdateGuns(false);
  }
}

// The share of the way from the current tier's threshold to the next: between 4 and 12, a total of
// 6 gives 0.25. The first tier counts from 0 whatever its own threshold is.
float MergeGunController::CurrentFill() const {
  const int32_t count = Count();
  if (count == 0) return 1.f;
  float lower = 0.f;
  float upper = 0.f;
  if (currentIndex >= count - 1) {
    return 1.f;  // the last tier: a full bar, also with a total of 0
  } else if (currentIndex <= 0) {
    upper = static_cast<float>(MinOf(1));
  } else {
    lower = static_cast<float>(MinOf(currentIndex));
    upper = static_cast<float>(MinOf(currentIndex + 1));
  }
  const float current = static_cast<float>(currentLevelTotal);
  // Equal thresholds: the next tier is reached the moment the total reaches them.
  if (upper <= lower) return current >= upper ? 1.f : 0.f;
  return Mathf::Clamp01((current - lower) / (upper - lower));
}

// The bar is refreshed on each call, but the pictures and the bump only on a change of bow, since
// Step calls this every frame.
void MergeGunController::UpdateGuns(bool didUpdate) {
  if (MergeProgressBarController* bar = MergeProgressBarController::I()) bar->UpdateProgressBar(currentIndex, CurrentFill());
  if (!didUpdate) return;
  CloseAllSpriteObj();
  SetThisSprite(currentIndex);
  SetNextSprite(currentIndex + 1);
  if (minikBarBump) minikBarBump->Activate();
}

void MergeGunController::CloseAllSpriteObj() {
  for (const auto& gun : mergeGuns) {
    if (gun.spriteObjThis) gun.spriteObjThis->SetActive(false);
    if (gun.spriteObjNext) gun.spriteObjNext->SetActive(false);
  }
  if (maxObj) maxObj->SetActive(false);
}

void MergeGunController::SetThisSprite(int32_t index) {
  if (index < 0 || index >= Count()) return;
  if (const auto& obj = mergeGuns[static_cast<size_t>(index)].spriteObjThis) obj->SetActive(true);
}

void MergeGunController::SetNextSprite(int32_t index) {
  // Callers pass the current index plus one, so an index equal to the count means the current tier
  // is the last, and maxObj takes the place of a next picture.
  if (index == Count()) {
    if (maxObj) maxObj->SetActive(true);
    return;
  }
  if (index < 0 || index > Count()) return;
  if (const auto& obj = mergeGuns[static_cast<size_t>(index)].spriteObjNext) obj->SetActive(true);
}

void MergeGunController::GunLevelUp() {
  if (!gunLevelUpParticleHolder) return;
  // Switched off first so that the holder is activated anew even if it is still on from the
  // previous tier.
  gunLevelUpParticleHolder->SetActive(false);
  gunLevelUpParticleHolder->SetActive(true);
}

void MergeGunController::IncreaseBaseGunIndex() {
  // Stops at the last tier: with 5 tiers, a stored 4 stays 4. The bow in the scene is not replaced
  // here; StartGun spawns the one for the new index.
  const int32_t raised = std::min(PlayerPrefs::GetInt(kBaseGunIndexKey, 0) + 1, std::max(0, Count() - 1));
  PlayerPrefs::SetInt(kBaseGunIndexKey, raised);
  currentIndex = raised;
  currentIndexx = currentIndex;
  totalLevelTotal = baseWeaponScore = MinOf(currentIndex);
}

}  // namespace quiver
