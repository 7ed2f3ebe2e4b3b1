#pragma once
// Stands in for "com.customsdk.apputility.SoundUtility": the device's media volume and mute
// state. The desktop default is not muted, at full volume.
#include <memory>

namespace clients {

class SoundUtility {
 public:
  virtual ~SoundUtility() = default;
  virtual bool isMuted() = 0;
  // Steps of the device's volume scale; the SDK divides one by the other.
  virtual int getVolume() = 0;
  virtual int getMaxVolume() = 0;

  static SoundUtility& Current();
  static void Use(std::shared_ptr<SoundUtility> utility);
};

class DesktopSoundUtility final : public SoundUtility {
 public:
  bool isMuted() override { return false; }
  int getVolume() override { return 1; }
  int getMaxVolume() override { return 1; }
};

}  // namespace clients
