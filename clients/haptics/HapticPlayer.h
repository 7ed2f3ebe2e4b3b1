#pragma once
// The device's haptics. There is no vibration motor on this machine: the player records every
// request in order, so game code and tests can see what was asked for.
#include <memory>
#include <vector>

#include "clients/haptics/HapticTypes.h"

namespace clients {

class HapticPlayer {
 public:
  struct Played {
    HapticTypes type = HapticTypes::None;
    bool defaultToRegularVibrate = false;  // fall back to a plain vibration on devices without haptics
    bool allowRumble = false;              // also rumble a connected game controller
  };
  enum class Call { Play, StopAll };

  virtual ~HapticPlayer() = default;

  // Plays one haptic; HapticTypes::None plays nothing but is recorded.
  virtual void Haptic(HapticTypes type, bool defaultToRegularVibrate, bool allowRumble);
  // Stops every haptic still running.
  virtual void StopAllHaptics();

  const std::vector<Played>& played() const { return played_; }
  // Every call in order (plays and stops), for checking their order.
  const std::vector<Call>& calls() const { return calls_; }
  void ClearRecord();

  // The process-wide player; a recording one unless another was installed.
  static HapticPlayer& Current();
  // Installs `player` (none: back to a fresh recording player).
  static void Use(std::shared_ptr<HapticPlayer> player);

 private:
  std::vector<Played> played_;
  std::vector<Call> calls_;
};

}  // namespace clients
