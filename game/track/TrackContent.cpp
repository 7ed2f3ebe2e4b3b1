/*
 * Copies tuning data from parsed JSON into the live objects the track uses: the power-up
 * catalogue, the shared gate variables, and the dart and door settings. Single fields are read
 * with their current value as the fallback, so the defaults live in the target objects and a
 * second document is laid over the first. Lists work differently: one that is present as an array
 * replaces the old list as a whole. Malformed ranges and rows of unknown type are skipped with a
 * warning, and the rest is still read.
 */
#include "game/track/TrackContent.h"

#include <string>

#include "engine/log/Log.h"
#include "engine/resources/JsonRead.h"
#include "game/track/GlobalDartVariables.h"
#include "game/track/PowerUpController.h"
#include "game/track/TrackServices.h"
#include "game/track/TripleDoorUpgradeSettings.h"

using engine::JsonRead;
using nlohmann::json;

namespace quiver {

namespace {
using Type = PowerUpSingle::PowerUpType;

// Collects the well-formed integer pairs under the key, in their JSON order. A missing key or a
// value that is not an array gives an empty list without a warning, while a bad entry is logged
// and left out: [[5, 10], [3]] yields only {5, 10}. The order within a pair is not checked, so the
// data must put the minimum first.
std::vector<IntPair> ReadRanges(const json& j, const char* key) {
  std::vector<IntPair> out;
  auto it = j.find(key);
  if (it == j.end() || !it->is_array()) return out;
  for (const json& pair : *it) {
    if (pair.is_array() && pair.size() == 2 && pair[0].is_number_integer() && pair[1].is_number_integer())
      out.push_back({pair[0].get<int>(), pair[1].get<int>()});
    else
      engine::Log::Warning(std::string("TrackContent: an entry of ") + key + " is not [min, max]; skipped");
  }
  return out;
}
}  // namespace

// Looks the name up in a fixed table by exact, case-sensitive text, so "X2" is found and "x2" is
// not. Going by text keeps the data independent of the enumerators' numeric values. A new type
// needs a row here, or ApplyCatalogue will skip the catalogue rows that use it.
std::optional<Type> TrackContent::TypeNamed(std::string_view name) {
  static const std::pair<const char*, Type> kTypes[] = {
      {"FireRate", Type::FireRate}, {"X2", Type::X2},   {"X3", Type::X3},   {"X4", Type::X4},
      {"BigBullets", Type::BigBullets}, {"X1", Type::X1}, {"X5", Type::X5}, {"X6", Type::X6},
      {"X7", Type::X7},   {"X8", Type::X8},   {"X9", Type::X9},   {"X10", Type::X10},
      {"X11", Type::X11}, {"X12", Type::X12}, {"MultiGun", Type::MultiGun}, {"XOther", Type::XOther},
      {"FireBullets", Type::FireBullets}, {"IceBullets", Type::IceBullets}, {"BowLevelUp", Type::BowLevelUp},
      {"BossPushBack", Type::BossPushBack}, {"OneTimePet", Type::OneTimePet}};
  for (const auto& [n, t] : kTypes)
    if (name == n) return t;
  return std::nullopt;
}

void TrackContent::ApplyCatalogue(PowerUpController& c, const json& j) {
  c.oneUnitFireRateValue = JsonRead::Get(j, "oneUnitFireRateValue", c.oneUnitFireRateValue);
  c.fireRatePlayerStartCollectDistance = JsonRead::Get(j, "fireRatePlayerStartCollectDistance", c.fireRatePlayerStartCollectDistance);
  c.playerCollectDistance = JsonRead::Get(j, "playerCollectDistance", c.playerCollectDistance);
  c.playerCollectSpeed = JsonRead::Get(j, "playerCollectSpeed", c.playerCollectSpeed);
  c.playerCollectSpeedMaxDuration = JsonRead::Get(j, "playerCollectSpeedMaxDuration", c.playerCollectSpeedMaxDuration);
  c.bulletLevelEffectsFireRate = JsonRead::Get(j, "bulletLevelEffectsFireRate", c.bulletLevelEffectsFireRate);
  c.powerUpRandomizerTemplate = JsonRead::Get(j, "powerUpRandomizerTemplate", c.powerUpRandomizerTemplate);
  c.fireRateTemplate = JsonRead::Get(j, "fireRateTemplate", c.fireRateTemplate);
  c.fireRateRendererMaterialIndex = JsonRead::Get(j, "fireRateRendererMaterialIndex", c.fireRateRendererMaterialIndex);
  c.fireRatePropertyName = JsonRead::Get(j, "fireRatePropertyName", c.fireRatePropertyName);
  c.fireRatePositiveColor = engine::JsonRead::GetColor(j, "fireRatePositiveColor", c.fireRatePositiveColor);
  c.fireRateNegativeColor = engine::JsonRead::GetColor(j, "fireRateNegativeColor", c.fireRateNegativeColor);
  c.fireRateNeutralColor = engine::JsonRead::GetColor(j, "fireRateNeutralColor", c.fireRateNeutralColor);
  // The old steps are cleared only once the key is known to hold an array. A missing key therefore
  // keeps them, while an empty array leaves the catalogue with no steps.
  if (auto it = j.find("powerUpSteps"); it != j.end() && it->is_array()) {
    c.powerUpSteps.clear();
    for (const json& row : *it) {
      const std::string typeName = JsonRead::Get(row, "type", "");
      std::optional<Type> type = TypeNamed(typeName);
      // An unknown type drops only its own row. Steps after it move up one place, so a position in
      // powerUpSteps can differ from the position in the JSON.
      if (!type) {
        engine::Log::Warning("TrackContent: catalogue row of unknown type '" + typeName + "'; skipped");
        continue;
      }
      PowerUpController::PowerUpStep step;
      step.type = *type;
      // Negative chances are raised to 0, so -5 is stored as 0 and no step read here carries a
      // chance below zero.
      step.chance = std::max(JsonRead::Get(row, "chance", step.chance), 0);
      step.gateTemplate = JsonRead::Get(row, "gateTemplate", "");
      step.levelTreshold = JsonRead::Get(row, "levelTreshold", step.levelTreshold);
      c.powerUpSteps.push_back(step);
    }
  }
  // Replaced as a whole, like the power-up steps, but no entry is dropped: one whose ranges are
  // missing or malformed still adds a step, with empty range lists.
  if (auto it = j.find("fireRateSteps"); it != j.end() && it->is_array()) {
    c.fireRateSteps.clear();
    for (const json& entry : *it) {
      PowerUpController::FireRateStep step;
      step.startFireRateRangesGreen = ReadRanges(entry, "startFireRateRangesGreen");
      step.startFireRateRangesRed = ReadRanges(entry, "startFireRateRangesRed");
      step.greenChance = JsonRead::Get(entry, "greenChance", step.greenChance);
      c.fireRateSteps.push_back(step);
    }
  }
  if (auto it = j.find("fireRateMultipliersByOrders"); it != j.end() && it->is_array()) {
    c.fireRateMultipliersByOrders.clear();
    for (const json& entry : *it) {
      PowerUpController::FireRateMultiplierByOrder order;
      // Items that are not numbers are passed over silently, so [1, "a", 2] appends 1 and 2. The
      // order is added even when its entry has no usable list, which keeps the later entries at
      // the same positions as in the JSON.
      if (auto list = entry.find("multiplierList"); list != entry.end() && list->is_array())
        for (const json& m : *list)
          if (m.is_number()) order.multiplierList.push_back(m.get<float>());
      c.fireRateMultipliersByOrders.push_back(order);
    }
  }
}

void TrackContent::ApplyGateVariables(const json& j) {
  // This must stay a reference: the assignments below write straight into the shared variables,
  // and a copy would lose them.
  TrackServices::GateVariables& v = TrackServices::Variables();
  v.dynamicGateAngle = JsonRead::Get(j, "dynamicGateAngle", v.dynamicGateAngle);
  // Both angles are taken together or not at all. An array of another length, or one holding
  // something other than a number, keeps the previous pair, so a new minimum is never combined
  // with an old maximum.
  if (auto it = j.find("minMaxGateAngle"); it != j.end() && it->is_array() && it->size() == 2 && (*it)[0].is_number() &&
                                           (*it)[1].is_number())
    v.minMaxGateAngle = engine::Vector2((*it)[0].get<float>(), (*it)[1].get<float>());
  v.maxAngleDistance = JsonRead::Get(j, "maxAngleDistance", v.maxAngleDistance);
  v.minAngleDistance = JsonRead::Get(j, "minAngleDistance", v.minAngleDistance);
  v.useRedToGreenBoost = JsonRead::Get(j, "useRedToGreenBoost", v.useRedToGreenBoost);
  v.redToGreenBoostCount = JsonRead::Get(j, "redToGreenBoostCount", v.redToGreenBoostCount);
  v.usePassHunderedBoost = JsonRead::Get(j, "usePassHunderedBoost", v.usePassHunderedBoost);
  v.passHudneredBoostCount = JsonRead::Get(j, "passHudneredBoostCount", v.passHudneredBoostCount);
}

// Either target may be null and is then skipped, so a caller can fill the dart settings, the door
// colours or both. The two groups share one JSON object and are told apart by their key names
// alone.
void TrackContent::ApplyDarts(GlobalDartVariables* d, TripleDoorUpgradeSettings* doors, const json& j) {
  if (d) {
    d->usePredefinedOrder = JsonRead::Get(j, "usePredefinedOrder", d->usePredefinedOrder);
    d->radiussStep = JsonRead::Get(j, "radiussStep", d->radiussStep);
    d->arrowPerRadius = JsonRead::Get(j, "arrowPerRadius", d->arrowPerRadius);
    d->postHitRotatePeriod = JsonRead::Get(j, "postHitRotatePeriod", d->postHitRotatePeriod);
    d->postHitRotateAngle = JsonRead::Get(j, "postHitRotateAngle", d->postHitRotateAngle);
    d->postHitTranslation = engine::JsonRead::GetVector3(j, "postHitTranslation", d->postHitTranslation);
    d->onCompleteDartJumpAmount = JsonRead::Get(j, "onCompleteDartJumpAmount", d->onCompleteDartJumpAmount);
    d->numeratorScaleDownDuration = JsonRead::Get(j, "numeratorScaleDownDuration", d->numeratorScaleDownDuration);
    d->numeratorScaleDownDelay = JsonRead::Get(j, "numeratorScaleDownDelay", d->numeratorScaleDownDelay);
  }
  if (doors) {
    doors->fillGradientColor1 = engine::JsonRead::GetColor(j, "fillGradientColor1", doors->fillGradientColor1);
    doors->fillGradientColor2 = engine::JsonRead::GetColor(j, "fillGradientColor2", doors->fillGradientColor2);
    doors->fillGradientColor1Son = engine::JsonRead::GetColor(j, "fillGradientColor1Son", doors->fillGradientColor1Son);
    doors->fillGradientColor2Son = engine::JsonRead::GetColor(j, "fillGradientColor2Son", doors->fillGradientColor2Son);
  }
}

}  // namespace quiver
