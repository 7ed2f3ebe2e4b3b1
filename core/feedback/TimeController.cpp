#include "core/feedback/TimeController.h"

#include <cmath>

#include "engine/log/Log.h"
#include "engine/math/Mathf.h"
#include "engine/time/Time.h"

using namespace engine;

namespace quiver {

namespace {
bool SameScale(float a, float b) { return std::fabs(a - b) <= Mathf::Epsilon; }

// The physics step in proportion to the time scale. At a time scale of 0 no step is taken at all,
// so the (refused) zero step is not asked for.
void SetStepFor(float scale, float normalScale, float normalStep) {
  if (normalScale <= 0.f) return;
  const float step = normalStep * (scale / normalScale);
  if (step > 0.f) Time::SetFixedDeltaTime(step);
}
}  // namespace

void TimeController::Awake() {
  normalTimeScale = Time::timeScale();
  fixedDeltaTime = Time::fixedDeltaTime();
}

void TimeController::ResetTime() {
  if (timeChangeRoutine.IsRunning()) StopRoutine(timeChangeRoutine);
  timeChangeRoutine = {};
  Time::SetTimeScale(normalTimeScale);
  if (fixedDeltaTime > 0.f) Time::SetFixedDeltaTime(fixedDeltaTime);
}

float TimeController::GetTimeMultiplier() const {
  const float scale = Time::timeScale();
  if (scale <= 0.f) {
    // Time stands still: no finite multiplier exists.
    return Mathf::Infinity;
  }
  return normalTimeScale / scale;
}

void TimeController::ChangeTime(const TimeChangeProperties* props, Callback onEnd) {
  if (!props) {
    Log::Error("TimeController.ChangeTime: no properties given; nothing changed");
    return;
  }
  if (Time::time() - lastTime <= changeTimeDelay) return;
  const float to = props->targetTime >= 0.f ? props->targetTime : normalTimeScale;
  if (SameScale(Time::timeScale(), to)) return;
  lastTime = Time::time();
  StartChange(to, props, std::move(onEnd));
}

void TimeController::SlowTime(const TimeChangeProperties* props, Callback onEnd) {
  const float to = props && props->targetTime >= 0.f ? props->targetTime : slowTime;
  if (SameScale(Time::timeScale(), to)) return;
  StartChange(to, props, std::move(onEnd));
}

void TimeController::NormalTime(const TimeChangeProperties* props, Callback onEnd) {
  const float to = props && props->targetTime >= 0.f ? props->targetTime : normalTimeScale;
  if (SameScale(Time::timeScale(), to)) return;
  StartChange(to, props, std::move(onEnd));
}

void TimeController::StartChange(float to, const TimeChangeProperties* props, Callback onEnd) {
  if (timeChangeRoutine.IsRunning()) StopRoutine(timeChangeRoutine);
  // The properties are copied into the routine: the caller's record may not outlive the change.
  TimeChangeProperties used = props ? *props : TimeChangeProperties(to, defaultTimeChangeDuration, timeChangeCurve);
  if (!props) used.targetTime = to;
  timeChangeRoutine = StartRoutine(ChangeRoutine(Ref<TimeController>(this), to, std::move(used), std::move(onEnd)),
                                   "TimeChange");
}

Routine TimeController::ChangeRoutine(Ref<TimeController> self, float target, TimeChangeProperties props,
                                      Callback onEnd) {
  if (!self) co_return;
  float dur = self->defaultTimeChangeDuration;
  if (props.changeDuration >= 0.f) dur = props.changeDuration;
  if (props.targetTime >= 0.f) target = props.targetTime;

  float timer = 0.f;
  const float start = Time::timeScale();
  while (timer < dur) {
    const float e = props.tChangeCurve.Evaluate(Mathf::Clamp01(timer / dur));
    const float scale = start + (target - start) * Mathf::Clamp01(e);
    Time::SetTimeScale(scale);
    SetStepFor(scale, self->normalTimeScale, self->fixedDeltaTime);
    // One frame of real time: the wait and the timer both run unscaled, so the change is not
    // slowed by the slow motion it produces.
    co_await NextFrame{};
    if (!self) co_return;
    timer += Time::unscaledDeltaTime();
  }
  Time::SetTimeScale(target);
  SetStepFor(target, self->normalTimeScale, self->fixedDeltaTime);
  if (onEnd) onEnd();
}

}  // namespace quiver
