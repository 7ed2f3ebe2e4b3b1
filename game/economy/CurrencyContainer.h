#pragma once
// One stored counter ("CurrentPrecise_" + name) with the texts that show it: total coins, in-level
// coins, skip-it tokens, gift counters. The owner changes the values and runs the count-up on its
// own routine host; the record only knows how to show and store itself.
#include <string>
#include <vector>

#include "core/modules/EffectModulesContainer.h"
#include "core/modules/LifeToken.h"
#include "engine/scene/Ref.h"
#include "engine/time/Routine.h"
#include "game/economy/CurrencyTextObject.h"

namespace quiver {

struct CurrencyContainer {
  int currentPreciseCoin = 0;    // the exact value; stored at every change
  int currentFollowingCoin = 0;  // the value shown while a count runs
  std::vector<engine::Ref<CurrencyTextObject>> currencyTextObjects;
  engine::RoutineHandle lerpCurrencyRoutine;  // the running count, on the owner's host
  int modulesRepeatCount = 10;                // firings of modulesToActivate during one count
  EffectModulesContainer modulesToActivate;
  EffectModulesContainer filledModulesToActivate;  // fired when a count ends
  std::string currencyName;                        // the part after "CurrentPrecise_" in the key

  static constexpr const char* kKeyPrefix = "CurrentPrecise_";
  static std::string StoredKey(const std::string& name) { return kKeyPrefix + name; }

  // Takes the name and the stored value (0 when absent) as both exact and shown value.
  void Init(const std::string& name);
  // Stores currentPreciseCoin under "CurrentPrecise_" + name.
  void SetValues(const std::string& name);
  void UpdateCurrencyObjectsToPrecise();
  void UpdateCurrencyObjectsToLate();
  // Hide or show every counter's object.
  void CloseAll();
  void OpenAll();

  // The count from startCur to endCur, one step at every frame end over
  // CurrencyManager.lerpCurrencyDuration (1 s, linear, without a manager), firing
  // modulesToActivate at eased progress k / (n + 1), k = 1..n, and filledModulesToActivate at
  // the end. Stops by itself when this record is gone.
  engine::Routine LerpCurrencyRoutine(int startCur, int endCur);

 private:
  void ShowOnAll(int value);
  LifeToken life_;
};

}  // namespace quiver
