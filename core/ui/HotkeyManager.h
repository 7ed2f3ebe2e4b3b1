#pragma once
// Developer shortcuts of the game scene (developer builds only): P toggles the board's passing
// arrow merge and, when a boss exists, drives its push-back; M adds 1000 coins to the total.
// The board, the boss and the coins live in the game layer above this one, which installs the
// actions (SetActions) when it starts; an action not installed does nothing.
#include <functional>

#include "engine/scene/Behaviour.h"

namespace quiver {

class HotkeyManager : public engine::Behaviour {
 public:
  struct Actions {
    std::function<void()> togglePassingArrowMerge;  // GridMerge.isPassingArrowMerge
    std::function<void()> bossPushbackDrive;        // the boss's push-back, when a boss exists
    std::function<void(float amount, bool inLevel)> gainCurrency;  // CurrencyManager.GainCurrency
  };
  static void SetActions(Actions actions) { actions_ = std::move(actions); }
  static const Actions& actions() { return actions_; }

  static constexpr float kCheatCoins = 1000.f;

 protected:
  void Update() override;

 private:
  inline static Actions actions_;
};

}  // namespace quiver
