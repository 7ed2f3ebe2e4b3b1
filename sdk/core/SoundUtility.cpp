/*
 * Reads mute state and volume from the native client on each call, caching neither.
 */
#include "sdk/core/SoundUtility.h"

#include <algorithm>

#include "clients/apputility/SoundUtility.h"

namespace brisvane {

SoundUtility& SoundUtility::Instance() {
  static SoundUtility instance;
  return instance;
}

bool SoundUtility::IsMuted() const { return clients::SoundUtility::Current().isMuted(); }

float SoundUtility::Volume() const {
  auto& native = clients::SoundUtility::Current();
  const int max = native.getMaxVolume();
  if (max <= 0) return 1.f;
  // Cast before dividing: 5 of 15 gives 0.33, where integer division would give 0.
  return std::clamp(static_cast<float>(native.getVolume()) / static_cast<float>(max), 0.f, 1.f);
}

}  // namespace brisvane
