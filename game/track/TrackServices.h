#pragma once
// The few outside calls and game-wide values of the track objects that their owners do not carry
// yet: the gate tuning and the player layer of the game variables, the run's loss, and the
// shooter's arrow modes. Each stands behind one function here so that the callers stay as
// designed when the owners gain them.
#include <cstdint>
#include <functional>

#include "engine/math/Vector2.h"

namespace quiver {

class TrackServices {
 public:
  // Game variables read by the gates (defaults as designed).
  struct GateVariables {
    bool dynamicGateAngle = false;
    engine::Vector2 minMaxGateAngle{12.f, 17.f};  // degrees: lean far away, lean close up
    float maxAngleDistance = 1.f;
    float minAngleDistance = 20.f;
    bool useRedToGreenBoost = true;
    int32_t redToGreenBoostCount = 20;
    bool usePassHunderedBoost = true;
    int32_t passHudneredBoostCount = 20;
    int32_t playerLayer = 0;  // layer mask of the player, read by the player-gated pads
  };
  // The running engine's values (TrackState); the recipe sets them at each build.
  static GateVariables& Variables();
  static void ResetVariables() { Variables() = GateVariables{}; }

  // Ends the run as a loss (GameStatesController.Lose(showPanel)). Without a handler it logs.
  inline static std::function<void(bool)> loseHandler;
  static void Lose(bool immediate);

  // OR the arrow mode into PlayerShooter.CurrentShootMode (nothing when there is no shooter).
  static void BigBullets();
  static void FireBullets();
};

}  // namespace quiver
