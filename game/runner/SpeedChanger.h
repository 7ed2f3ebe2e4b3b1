#pragma once
// A speed change the player's run takes while it is listed: the track's speed triggers hold one
// (they sit above the run) and add and remove it.
namespace quiver {

struct SpeedChanger {
  float speedMlp = 1.f;                  // multiplies the run's target speed
  bool changeImmediately = false;        // the follow speed jumps at once
  bool useCustomAccelerationPeriod = false;
  float accelerationPeriod = 0.1f;       // the speed smoothing while listed
  bool affectCamera = false;             // the camera follows the speed change
};

}  // namespace quiver
