#pragma once
// The engine's clock as gameplay reads it: the static face reads the running engine's Time, which
// its frame loop drives. Without an engine every value reads its default and settings are ignored.
// All values are seconds. `deltaTime` is scaled by `timeScale`; inside a physics step it reads the
// step length, as `time` reads the physics time.
#include <cstdint>

namespace engine {

class Time {
 public:
  Time() = default;

  static float deltaTime();
  static float unscaledDeltaTime();
  static float smoothDeltaTime();
  static float fixedDeltaTime();
  static void SetFixedDeltaTime(float seconds);  // length of one physics step; > 0
  static float maximumDeltaTime();
  static void SetMaximumDeltaTime(float seconds);
  static float timeScale();
  static void SetTimeScale(float scale);  // 0 holds scaled time; negative is refused (0)
  static float time();              // scaled seconds since start (physics time inside a step)
  static float unscaledTime();      // unscaled seconds since start
  static float fixedTime();         // scaled time of the last physics step
  static double timeAsDouble();
  static float realtimeSinceStartup();  // real seconds; on the virtual clock, its real time
  static int frameCount();
  static bool inFixedTimeStep();

  // Settings the frame-rate code writes; the headless loop records them.
  static int targetFrameRate();  // -1: platform default
  static void SetTargetFrameRate(int fps);
  static int vSyncCount();
  static void SetVSyncCount(int count);

  // --- driven by the engine's frame loop only ---
  void BeginFrame(double realNow, double unscaledDelta);
  void BeginFixedStep();
  void EndFixedStep();

 private:
  static const Time& Read();
  static Time* Write();

  float deltaTime_ = 0.f;
  float unscaledDeltaTime_ = 0.f;
  float smoothDeltaTime_ = 0.f;
  float fixedDeltaTime_ = 0.02f;
  float maximumDeltaTime_ = 1.f / 3.f;
  float timeScale_ = 1.f;
  double time_ = 0.0;
  double unscaledTime_ = 0.0;
  double fixedTime_ = 0.0;
  double realtime_ = 0.0;
  int frameCount_ = 0;
  bool inFixedStep_ = false;
  int targetFrameRate_ = -1;
  int vSyncCount_ = 1;
};

}  // namespace engine
