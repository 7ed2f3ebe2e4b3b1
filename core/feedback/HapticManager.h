#pragma once
// Plays a haptic when vibration is switched on. The switch is stored as "isHapticEnabled"
// (1 on, 0 off; any other stored value reads as off and is written back as 0).
#include "clients/haptics/HapticTypes.h"
#include "core/base/Singleton.h"

namespace quiver {

class HapticManager : public Singleton<HapticManager> {
 public:
  bool isHapticEnabled = true;

  // Stops every running haptic, then plays one of `type` (no plain-vibration fall-back, no
  // controller rumble). Nothing while switched off.
  void PlayHaptic(clients::HapticTypes type);
  void SetHaptic(bool toActive);
  void ToggleHaptic() { SetHaptic(!isHapticEnabled); }

 protected:
  void Awake() override;
};

}  // namespace quiver
