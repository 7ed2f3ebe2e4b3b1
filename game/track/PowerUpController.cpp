/*
 * Draws gate templates and start counts from the level's catalogue. Both template draws first
 * build the list of available types and share currentPowerUps: the plain draw avoids types already
 * in it, while the paired draw only adds to it and follows its own exclusions. Start counts come
 * from the current fire-rate step, whose index is kept in the preferences, or from the overriding
 * step when that is switched on.
 */
#include "game/track/PowerUpController.h"

#include <algorithm>

#include "core/base/ListExtensions.h"
#include "engine/log/Log.h"
#include "engine/math/Random.h"
#include "engine/prefs/PlayerPrefs.h"
#include "game/levels/LevelManager.h"

namespace quiver {

namespace {
bool Holds(const std::vector<PowerUpSingle::PowerUpType>& list, PowerUpSingle::PowerUpType type) {
  return std::find(list.begin(), list.end(), type) != list.end();
}
}  // namespace

void PowerUpController::LoadStep() { currentStep = engine::PlayerPrefs::GetInt(fireRateStepKey, 0); }

void PowerUpController::IncrementStep() {
  currentStep++;
  // With three steps, index 2 becomes 3 and wraps to 0; an empty list always gives 0.
  if (currentStep >= static_cast<int32_t>(fireRateSteps.size()) || currentStep < 0) currentStep = 0;
  engine::PlayerPrefs::SetInt(fireRateStepKey, currentStep);
}

int PowerUpController::LevelIndex() const {
  const LevelManager* levels = LevelManager::I();
  return levels ? levels->LevelIndex : 0;
}

void PowerUpController::InitAvailableList() {
  // The list is built once, so a later change of level index does not alter it.
  if (initialized) return;
  const int level = LevelIndex();
  for (const PowerUpStep& row : powerUpSteps) {
    // Several rows may share a type, but it enters once; CommonStart relies on this count to tell
    // when a round is over.
    if (Holds(availableTypes, row.type) || level < row.levelTreshold) continue;
    availableTypes.push_back(row.type);
  }
  initialized = true;
}

void PowerUpController::CommonStart() {
  InitAvailableList();
  // With three types and plain draws only, the fourth draw clears the list and all types may come
  // again. Paired draws can add the same type twice, which ends a round sooner.
  if (currentPowerUps.size() >= availableTypes.size()) currentPowerUps.clear();
}

std::string PowerUpController::GetPowerUpTemplate(int current, int total) {
  const bool first = current == 1 && total == 2;
  const bool second = current == 2 && total == 2;
  if (!first && !second) return GetPowerUpTemplate();
  CommonStart();
  const int level = LevelIndex();
  std::vector<const PowerUpStep*> candidates;
  for (const PowerUpStep& row : powerUpSteps) {
    if (first && row.type == PowerUpType::X4) continue;
    if (second) {
      // These exclusions read the type drawn for pair 1, so pair 1 must be drawn first. After X3
      // neither X2 nor X3 may follow, while after X2 only X2 is barred and X3 may still come.
      if (previousType == PowerUpType::BigBullets && row.type == PowerUpType::BigBullets) continue;
      if (previousType == PowerUpType::X3 && (row.type == PowerUpType::X2 || row.type == PowerUpType::X3)) continue;
      if (previousType == PowerUpType::X2 && row.type == PowerUpType::X2) continue;
    }
    if (level < row.levelTreshold) continue;
    // Repeating a row gives it its weight: chances 3 and 1 fill four entries, three of them the
    // first row's. A chance of 0 keeps the row out.
    for (int32_t k = 0; k < row.chance; ++k) candidates.push_back(&row);
  }
  // When the pair rules leave nothing, the plain draw with its own rules gets a try before the
  // slot stays empty.
  if (candidates.empty()) return GetPowerUpTemplate();
  const PowerUpStep* picked = ListExtensions::GetSingleRandomElement(candidates);
  previousType = picked->type;
  currentPowerUps.push_back(picked->type);
  return picked->gateTemplate;
}

std::string PowerUpController::GetPowerUpTemplate() {
  CommonStart();
  const int level = LevelIndex();
  std::vector<const PowerUpStep*> candidates;
  for (const PowerUpStep& row : powerUpSteps) {
    if (Holds(currentPowerUps, row.type) || level < row.levelTreshold) continue;
    for (int32_t k = 0; k < row.chance; ++k) candidates.push_back(&row);
  }
  if (candidates.empty()) {
    // Every remaining row weighs nothing (or the catalogue is empty): the slot stays empty.
    engine::Log::Warning("PowerUpController: no gate in the catalogue can be drawn; the slot stays empty");
    return {};
  }
  const PowerUpStep* picked = ListExtensions::GetSingleRandomElement(candidates);
  currentPowerUps.push_back(picked->type);
  return picked->gateTemplate;
}

const PowerUpController::FireRateStep* PowerUpController::CurrentFireRateStep() const {
  if (overrideStep) return &overridingStep;
  if (currentStep >= 0 && currentStep < static_cast<int32_t>(fireRateSteps.size()))
    return &fireRateSteps[static_cast<size_t>(currentStep)];
  // The list was shortened after the step was stored: use the first step until the next win
  // wraps the stored value.
  engine::Log::Warning("PowerUpController: fire-rate step " + std::to_string(currentStep) +
                       " is past the list; using the first step");
  // With no steps at all the result is null, which both start-count methods turn into 0.
  return fireRateSteps.empty() ? nullptr : &fireRateSteps.front();
}

int PowerUpController::DrawFromStep(const FireRateStep& step, bool isGreen) const {
  const std::vector<IntPair>& ranges = isGreen ? step.startFireRateRangesGreen : step.startFireRateRangesRed;
  if (ranges.empty()) {
    engine::Log::Warning("PowerUpController: the fire-rate step has no ranges; the start count is 0");
    return 0;
  }
  const IntPair range = ListExtensions::GetSingleRandomElement(ranges);
  const int low = std::min(range.x, range.y);
  const int high = std::max(range.x, range.y);
  // The upper bound of the integer draw is exclusive, so adding 1 makes the maximum reachable.
  // Sorting the ends first lets a pair written as (40, 20) work like (20, 40); a draw of 37 then
  // becomes 30.
  const int drawn = engine::Random::Range(low, high + 1);
  return drawn / 10 * 10;  // truncates towards zero: -15 gives -10
}

int PowerUpController::GetRandomStartCount() {
  const FireRateStep* step = CurrentFireRateStep();
  if (!step) return 0;
  // The chance is a percentage: at 0 the red ranges are always used, and at 50 green comes up
  // about half the time.
  const bool isGreen = engine::Random::Range(0.f, 100.f) < step->greenChance;
  return DrawFromStep(*step, isGreen);
}

int PowerUpController::GetRandomStartCount(bool isGreen) {
  const FireRateStep* step = CurrentFireRateStep();
  return step ? DrawFromStep(*step, isGreen) : 0;
}

PowerUpController::FireRateMultiplierByOrder PowerUpController::GetFirerateMutlipliersByOrder() {
  if (fireRateMultipliersByOrders.empty()) return {};
  return ListExtensions::GetSingleRandomElement(fireRateMultipliersByOrders);
}

std::string PowerUpController::GetTemplateWithEnum(PowerUpType neededType) const {
  // The first row of the type wins, whatever its level threshold or chance; an unlisted type gives
  // an empty name.
  for (const PowerUpStep& row : powerUpSteps)
    if (row.type == neededType) return row.gateTemplate;
  return {};
}

}  // namespace quiver
