/*
 * Holds the replaceable sound helper in an engine slot: Current() reads the slot, Use() overwrites
 * it, and null puts a new desktop default there.
 */
#include "clients/apputility/SoundUtility.h"

#include "engine/context/InstanceSlot.h"

namespace clients {
namespace {
std::shared_ptr<SoundUtility>& Slot() {
  // The running engine's instance.
  return engine::InstanceSlot<SoundUtility>::Require("SoundUtility", [] { return std::make_shared<DesktopSoundUtility>(); });
}
}  // namespace

SoundUtility& SoundUtility::Current() { return *Slot(); }

void SoundUtility::Use(std::shared_ptr<SoundUtility> utility) {
  Slot() = utility ? std::move(utility) : std::make_shared<DesktopSoundUtility>();
}

}  // namespace clients
