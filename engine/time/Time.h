#pragma once
// The engine's clock as gameplay reads it. One frame loop per process drives it (see Engine).
// All values are seconds. `deltaTime` is scaled by `timeScale`; inside a physics step it reads the
// step length, as `time` reads the physics time.
#include <cstdint>

namespace engine {

class Time {
 public:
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

  // --- driven by the frame loop only ---
  static void Reset();
  static void BeginFrame(double realNow, double unscaledDelta);
  static void BeginFixedStep();
  static void EndFixedStep();
};

}  // namespace engine
