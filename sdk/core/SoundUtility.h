#pragma once
// The device's sound state, as the advertisement reports carry it.
namespace brisvane {

class SoundUtility {
 public:
  static SoundUtility& Instance();

  bool IsMuted() const;
  // "getVolume" / "getMaxVolume" in 0..1. A device that reports no volume scale (a maximum of 0
  // or less) reads as full volume rather than a division by zero.
  float Volume() const;
};

}  // namespace brisvane
