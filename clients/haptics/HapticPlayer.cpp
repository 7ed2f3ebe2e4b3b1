/*
 * Records haptic requests instead of vibrating. Plays go into two lists, one with their details
 * and one with the order of plays and stops; Current() and Use() manage the shared player.
 */
#include "clients/haptics/HapticPlayer.h"

#include <string>

#include "engine/context/InstanceSlot.h"
#include "engine/log/Log.h"

namespace clients {

namespace {
std::shared_ptr<HapticPlayer>& Slot() {
  // The running engine's instance.
  return engine::InstanceSlot<HapticPlayer>::Require("HapticPlayer", [] { return std::make_shared<HapticPlayer>(); });
}
}  // namespace

std::string_view HapticTypeName(HapticTypes type) {
  switch (type) {
    case HapticTypes::Selection: return "Selection";
    case HapticTypes::Success: return "Success";
    case HapticTypes::Warning: return "Warning";
    case HapticTypes::Failure: return "Failure";
    case HapticTypes::LightImpact: return "LightImpact";
    case HapticTypes::MediumImpact: return "MediumImpact";
    case HapticTypes::HeavyImpact: return "HeavyImpact";
    case HapticTypes::RigidImpact: return "RigidImpact";
    case HapticTypes::SoftImpact: return "SoftImpact";
    case HapticTypes::None: return "None";
  }
  // Covers integers cast to the enum that match no enumerator.
  return "Unknown";
}

void HapticPlayer::Haptic(HapticTypes type, bool defaultToRegularVibrate, bool allowRumble) {
  played_.push_back({type, defaultToRegularVibrate, allowRumble});
  // Pushed together with played_, so the nth Play in calls_ belongs to the nth entry of played_.
  calls_.push_back(Call::Play);
  engine::Log::Debug("Haptics: " + std::string(HapticTypeName(type)));
}

void HapticPlayer::StopAllHaptics() { calls_.push_back(Call::StopAll); }

void HapticPlayer::ClearRecord() {
  // Both lists are emptied together to keep that pairing.
  played_.clear();
  calls_.clear();
}

HapticPlayer& HapticPlayer::Current() { return *Slot(); }

void HapticPlayer::Use(std::shared_ptr<HapticPlayer> player) {
  // Never stores null, because Current() dereferences the slot.
  Slot() = player ? std::move(player) : std::make_shared<HapticPlayer>();
}

}  // namespace clients
