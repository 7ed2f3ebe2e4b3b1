/*
 * Keeps the frame and physics-step times of an engine and answers static reads from the running
 * engine's instance, or from constant defaults when there is none. Setters without an engine log a
 * warning and change nothing. BeginFrame advances the frame clocks; between BeginFixedStep and
 * EndFixedStep, deltaTime, unscaledDeltaTime, time and timeAsDouble answer with physics-step
 * values, so the same calling code works in both places.
 */
#include "engine/time/Time.h"

#include <algorithm>
#include <string>

#include "engine/context/EngineContext.h"
#include "engine/log/Log.h"

namespace engine {

const Time& Time::Read() {
  static const Time defaults;
  const Time* time = EngineContext::Find<Time>();
  return time ? *time : defaults;
}

Time* Time::Write() {
  Time* time = EngineContext::Find<Time>();
  if (!time) Log::Warning("Time: no engine is running; the setting is ignored");
  return time;
}

float Time::deltaTime() {
  const Time& t = Read();
  return t.inFixedStep_ ? t.fixedDeltaTime_ : t.deltaTime_;
}
float Time::unscaledDeltaTime() {
  const Time& t = Read();
  return t.inFixedStep_ ? t.fixedDeltaTime_ : t.unscaledDeltaTime_;
}
float Time::smoothDeltaTime() { return Read().smoothDeltaTime_; }
float Time::fixedDeltaTime() { return Read().fixedDeltaTime_; }
void Time::SetFixedDeltaTime(float seconds) {
  Time* t = Write();
  if (!t) return;
  // The negated comparison also refuses NaN, along with zero and negative lengths.
  if (!(seconds > 0.f)) {
    Log::Warning("Time: a physics step length must be positive; kept " + std::to_string(t->fixedDeltaTime_));
    return;
  }
  t->fixedDeltaTime_ = seconds;
}
float Time::maximumDeltaTime() { return Read().maximumDeltaTime_; }
void Time::SetMaximumDeltaTime(float seconds) {
  // Raised to the current physics step length if smaller: with a step of 0.02, a request for 0.01
  // stores 0.02.
  if (Time* t = Write()) t->maximumDeltaTime_ = std::max(seconds, t->fixedDeltaTime_);
}
float Time::timeScale() { return Read().timeScale_; }
void Time::SetTimeScale(float scale) {
  Time* t = Write();
  if (!t) return;
  // NaN fails this comparison too and becomes 0.
  if (!(scale >= 0.f)) {
    Log::Warning("Time: time scale must not be negative; set to 0");
    scale = 0.f;
  }
  t->timeScale_ = scale;
}
float Time::time() {
  const Time& t = Read();
  return static_cast<float>(t.inFixedStep_ ? t.fixedTime_ : t.time_);
}
double Time::timeAsDouble() {
  const Time& t = Read();
  return t.inFixedStep_ ? t.fixedTime_ : t.time_;
}
float Time::unscaledTime() { return static_cast<float>(Read().unscaledTime_); }
float Time::fixedTime() { return static_cast<float>(Read().fixedTime_); }
float Time::realtimeSinceStartup() { return static_cast<float>(Read().realtime_); }
int Time::frameCount() { return Read().frameCount_; }
bool Time::inFixedTimeStep() { return Read().inFixedStep_; }
int Time::targetFrameRate() { return Read().targetFrameRate_; }
void Time::SetTargetFrameRate(int fps) {
  if (Time* t = Write()) t->targetFrameRate_ = fps;
}
int Time::vSyncCount() { return Read().vSyncCount_; }
void Time::SetVSyncCount(int count) {
  if (Time* t = Write()) t->vSyncCount_ = std::clamp(count, 0, 4);
}

void Time::BeginFrame(double realNow, double unscaledDelta) {
  frameCount_++;
  realtime_ = realNow;
  const float unscaled = static_cast<float>(unscaledDelta);
  unscaledDeltaTime_ = unscaled;
  unscaledTime_ += unscaledDelta;
  // A long stall is clamped so the physics catch-up stays bounded.
  deltaTime_ = std::min(unscaled, maximumDeltaTime_) * timeScale_;
  // With a cap of 0.1 and a scale of 0.5, a 2 second stall adds 0.05 here but the full 2 to
  // unscaledTime_.
  time_ += deltaTime_;
  // The first frame seeds the average; later ones move it a fifth of the way, so 0.010 followed by
  // 0.020 gives 0.012.
  smoothDeltaTime_ = frameCount_ == 1 ? deltaTime_ : smoothDeltaTime_ + (deltaTime_ - smoothDeltaTime_) * 0.2f;
}

void Time::BeginFixedStep() {
  inFixedStep_ = true;
  fixedTime_ += fixedDeltaTime_;
}

void Time::EndFixedStep() { inFixedStep_ = false; }

}  // namespace engine
