#pragma once
// Eases the global time scale (slow motion and back) in real time, keeping the physics step in
// proportion so the physics takes the same number of steps per real second.
#include <functional>
#include <memory>

#include "core/base/Singleton.h"
#include "engine/math/AnimationCurve.h"
#include "engine/scene/Ref.h"
#include "engine/time/Routine.h"

namespace quiver {

class TimeController : public Singleton<TimeController> {
 public:
  struct TimeChangeProperties {
    TimeChangeProperties() = default;
    TimeChangeProperties(float target, float duration, engine::AnimationCurve curve)
        : targetTime(target), changeDuration(duration), tChangeCurve(std::move(curve)) {}
    float targetTime = -1.f;      // time scale to reach; negative: the operation's own default
    float changeDuration = -1.f;  // real seconds; negative: defaultTimeChangeDuration
    engine::AnimationCurve tChangeCurve;  // easing over [0, 1]
  };
  using Callback = std::function<void()>;

  float slowTime = 0.05f;
  float defaultTimeChangeDuration = 1.f;  // real seconds
  engine::AnimationCurve timeChangeCurve;  // easing when no properties are given
  TimeChangeProperties failTime;
  float changeTimeDelay = 0.5f;  // scaled seconds between two accepted ChangeTime calls
  float normalTimeScale = 1.f;   // the time scale found when first active
  float fixedDeltaTime = 0.02f;  // the physics step found when first active
  engine::RoutineHandle timeChangeRoutine;
  float lastTime = 0.f;  // scaled time of the last accepted ChangeTime

  // Rate-limited; a target of 0 or more, else the normal scale. `props` is required.
  void ChangeTime(const TimeChangeProperties* props, Callback onEnd = {});
  // Either argument may be none.
  void SlowTime(const TimeChangeProperties* props = nullptr, Callback onEnd = {});
  void NormalTime(const TimeChangeProperties* props = nullptr, Callback onEnd = {});
  // At once back to the normal scale and step. Also ends a running change (which would otherwise
  // overwrite the reset on its next frame); that change's onEnd does not run.
  void ResetTime();
  // normalTimeScale / the current time scale.
  float GetTimeMultiplier() const;

 protected:
  void Awake() override;

 private:
  void StartChange(float to, const TimeChangeProperties* props, Callback onEnd);
  static engine::Routine ChangeRoutine(engine::Ref<TimeController> self, float target, TimeChangeProperties props,
                                       Callback onEnd);
};

}  // namespace quiver
