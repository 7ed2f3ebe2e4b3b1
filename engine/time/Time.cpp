#include "engine/time/Time.h"

#include <algorithm>

#include "engine/log/Log.h"

namespace engine {
namespace {
struct TimeState {
  float deltaTime = 0.f;
  float unscaledDeltaTime = 0.f;
  float smoothDeltaTime = 0.f;
  float fixedDeltaTime = 0.02f;
  float maximumDeltaTime = 1.f / 3.f;
  float timeScale = 1.f;
  double time = 0.0;
  double unscaledTime = 0.0;
  double fixedTime = 0.0;
  double realtime = 0.0;
  int frameCount = 0;
  bool inFixedStep = false;
  int targetFrameRate = -1;
  int vSyncCount = 1;
};
TimeState state;
}  // namespace

float Time::deltaTime() { return state.inFixedStep ? state.fixedDeltaTime : state.deltaTime; }
float Time::unscaledDeltaTime() { return state.inFixedStep ? state.fixedDeltaTime : state.unscaledDeltaTime; }
float Time::smoothDeltaTime() { return state.smoothDeltaTime; }
float Time::fixedDeltaTime() { return state.fixedDeltaTime; }
void Time::SetFixedDeltaTime(float seconds) {
  if (!(seconds > 0.f)) {
    Log::Warning("Time: a physics step length must be positive; kept " + std::to_string(state.fixedDeltaTime));
    return;
  }
  state.fixedDeltaTime = seconds;
}
float Time::maximumDeltaTime() { return state.maximumDeltaTime; }
void Time::SetMaximumDeltaTime(float seconds) { state.maximumDeltaTime = std::max(seconds, state.fixedDeltaTime); }
float Time::timeScale() { return state.timeScale; }
void Time::SetTimeScale(float scale) {
  if (!(scale >= 0.f)) {
    Log::Warning("Time: time scale must not be negative; set to 0");
    scale = 0.f;
  }
  state.timeScale = scale;
}
float Time::time() { return static_cast<float>(state.inFixedStep ? state.fixedTime : state.time); }
double Time::timeAsDouble() { return state.inFixedStep ? state.fixedTime : state.time; }
float Time::unscaledTime() { return static_cast<float>(state.unscaledTime); }
float Time::fixedTime() { return static_cast<float>(state.fixedTime); }
float Time::realtimeSinceStartup() { return static_cast<float>(state.realtime); }
int Time::frameCount() { return state.frameCount; }
bool Time::inFixedTimeStep() { return state.inFixedStep; }
int Time::targetFrameRate() { return state.targetFrameRate; }
void Time::SetTargetFrameRate(int fps) { state.targetFrameRate = fps; }
int Time::vSyncCount() { return state.vSyncCount; }
void Time::SetVSyncCount(int count) { state.vSyncCount = std::clamp(count, 0, 4); }

void Time::Reset() { state = TimeState{}; }

void Time::BeginFrame(double realNow, double unscaledDelta) {
  state.frameCount++;
  state.realtime = realNow;
  const float unscaled = static_cast<float>(unscaledDelta);
  state.unscaledDeltaTime = unscaled;
  state.unscaledTime += unscaledDelta;
  // A long stall is clamped so the physics catch-up stays bounded.
  state.deltaTime = std::min(unscaled, state.maximumDeltaTime) * state.timeScale;
  state.time += state.deltaTime;
  state.smoothDeltaTime = state.frameCount == 1 ? state.deltaTime
                                                : state.smoothDeltaTime + (state.deltaTime - state.smoothDeltaTime) * 0.2f;
}

void Time::BeginFixedStep() {
  state.inFixedStep = true;
  state.fixedTime += state.fixedDeltaTime;
}

void Time::EndFixedStep() { state.inFixedStep = false; }

}  // namespace engine
