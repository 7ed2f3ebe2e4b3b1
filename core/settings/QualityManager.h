#pragma once
// Chooses the frame-rate target from the rate the device achieves: every `measureStartPeriod`
// seconds it measures `frameSampleSize` frames at the platform default and then asks for 60 (below
// 100 frames per second) or 120. Kept across scene loads; a second one destroys itself. Frames are
// measured in real (unscaled) time, so slow motion does not read as a fast device.
#include "engine/scene/Behaviour.h"
#include "engine/scene/Ref.h"

namespace quiver {

class QualityManager : public engine::Behaviour {
 public:
  inline static engine::Ref<QualityManager> Instance;  // the first one

  int frameSampleSize = 900;
  bool isMeasuring = false;
  // Seconds of the running measurement. Double: 900 single-precision additions drift enough to
  // read an exact 100 frames per second as 99.99 and pick the lower target.
  double sum = 0.0;
  int collectedCount = 0;
  float averageFramerate = 30.f;
  float measureStartPeriod = 120.f;  // seconds of waiting before each measurement
  float measureCounter = 0.f;
  int ram = 0, vram = 0;  // megabytes; informational
  bool main = false;      // the surviving instance
  bool checking = false;  // waiting for the next measurement

  void SetFrameRate30();

  static constexpr int kPlatformDefault = -1;
  static constexpr float kHighRateThreshold = 100.f;

 protected:
  void Awake() override;
  void OnEnable() override;
  void FixedUpdate() override;
  void Update() override;
};

}  // namespace quiver
