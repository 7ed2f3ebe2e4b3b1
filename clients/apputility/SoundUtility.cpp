#include "clients/apputility/SoundUtility.h"

namespace clients {
namespace {
std::shared_ptr<SoundUtility>& Slot() {
  static std::shared_ptr<SoundUtility> slot = std::make_shared<DesktopSoundUtility>();
  return slot;
}
}  // namespace

SoundUtility& SoundUtility::Current() { return *Slot(); }

void SoundUtility::Use(std::shared_ptr<SoundUtility> utility) {
  Slot() = utility ? std::move(utility) : std::make_shared<DesktopSoundUtility>();
}

}  // namespace clients
