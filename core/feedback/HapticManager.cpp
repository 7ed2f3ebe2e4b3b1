/*
 * Gates haptics behind a stored on/off switch and stops whatever is playing before starting a new
 * one.
 */
#include "core/feedback/HapticManager.h"

#include "clients/haptics/HapticPlayer.h"
#include "engine/prefs/PlayerPrefs.h"

namespace quiver {

namespace {
constexpr const char* kHapticKey = "isHapticEnabled";
}

// A missing key counts as on, and going through SetHaptic writes that 1 back at once.
void HapticManager::Awake() { SetHaptic(engine::PlayerPrefs::GetInt(kHapticKey, 1) == 1); }

void HapticManager::SetHaptic(bool toActive) {
  isHapticEnabled = toActive;
  engine::PlayerPrefs::SetInt(kHapticKey, toActive ? 1 : 0);
}

void HapticManager::PlayHaptic(clients::HapticTypes type) {
  if (!isHapticEnabled) return;
  auto& player = clients::HapticPlayer::Current();
  player.StopAllHaptics();
  player.Haptic(type, false, false);
}

}  // namespace quiver
