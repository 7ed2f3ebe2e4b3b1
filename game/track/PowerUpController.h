#pragma once
// The gate catalogue of the level: which gate template stands in each randomised slot, the start
// numbers of the counting gates, and the fire-rate step kept in the preference store (one step
// further on every won level). Also the tuning shared by every gate.
#include <cstdint>
#include <string>
#include <vector>

#include "core/base/Singleton.h"
#include "engine/math/Color.h"
#include "game/common/IntPair.h"
#include "game/track/PowerUpSingle.h"

namespace quiver {

class PowerUpController : public Singleton<PowerUpController> {
 public:
  using PowerUpType = PowerUpSingle::PowerUpType;

  // One catalogue row. Templates are engine template names; "" is none.
  struct PowerUpStep {
    PowerUpType type = PowerUpType::FireRate;
    int32_t chance = 1;  // the row enters a draw this many times
    std::string gateTemplate;
    int32_t levelTreshold = 0;  // lowest 0-based level index at which the row may be drawn
  };
  // One start-count step: inclusive (min, max) ranges.
  struct FireRateStep {
    std::vector<IntPair> startFireRateRangesGreen;
    std::vector<IntPair> startFireRateRangesRed;
    float greenChance = 50.f;  // percent
  };
  // The level-flow multipliers of one level's fire-rate gates, in track order.
  struct FireRateMultiplierByOrder {
    std::vector<float> multiplierList;
  };

  inline static const std::string fireRateStepKey = "FireRateStep";

  float oneUnitFireRateValue = 0.01f;  // fire-rate amount of one unit
  float fireRatePlayerStartCollectDistance = 4.f;
  float playerCollectDistance = 0.5f;  // horizontal
  float playerCollectSpeed = 5.f;      // damping rate per second
  float playerCollectSpeedMaxDuration = 1.f;  // seconds
  bool bulletLevelEffectsFireRate = false;    // a counting hit adds the arrow's damage, not 1
  std::string powerUpRandomizerTemplate;
  std::string fireRateTemplate;
  std::vector<PowerUpStep> powerUpSteps;
  std::vector<FireRateStep> fireRateSteps;
  std::vector<FireRateMultiplierByOrder> fireRateMultipliersByOrders;
  int32_t fireRateRendererMaterialIndex = 0;
  std::string fireRatePropertyName;
  engine::Color fireRatePositiveColor;
  engine::Color fireRateNegativeColor;
  engine::Color fireRateNeutralColor;
  bool overrideStep = false;
  FireRateStep overridingStep;
  int32_t currentStep = 0;  // index into fireRateSteps, from "FireRateStep"
  std::vector<PowerUpType> currentPowerUps;  // handed out since the last reset, in order
  std::vector<PowerUpType> availableTypes;   // distinct types this level may offer
  bool initialized = false;
  PowerUpType previousType = PowerUpType::FireRate;  // the last paired draw

  // currentStep + 1, back to 0 at the end of the list; stored at once.
  void IncrementStep();
  // The paired draw for pair `current` (1 or 2) of `total` pairs; the plain draw otherwise.
  std::string GetPowerUpTemplate(int current, int total);
  std::string GetPowerUpTemplate();
  int GetRandomStartCount();
  int GetRandomStartCount(bool isGreen);
  FireRateMultiplierByOrder GetFirerateMutlipliersByOrder();
  std::string GetTemplateWithEnum(PowerUpType neededType) const;
  void InitAvailableList();

  // Loads currentStep; runs before the level pieces (and their gates) are built.
  void LoadStep();

 protected:
  void Awake() override { LoadStep(); }

 private:
  int LevelIndex() const;
  void CommonStart();
  const FireRateStep* CurrentFireRateStep() const;
  int DrawFromStep(const FireRateStep& step, bool isGreen) const;
};

}  // namespace quiver
