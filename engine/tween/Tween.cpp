/*
 * Carries a tween along its time line, turning elapsed seconds into completed loops, a position in
 * the loop and callbacks. Advance feeds frame time through the delay into Goto, which starts the
 * tween on first use, works out the new state, has the subclass render it and then fires the
 * callbacks. Complete and Rewind jump through the same Goto. A callback may kill the tween, so
 * active_ is tested again before further work. Once a Sequence is the parent, most control calls
 * are refused because the sequence drives the time.
 */
#include "engine/tween/Tween.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/log/Log.h"
#include "engine/math/Mathf.h"
#include "engine/tween/Sequence.h"

namespace engine {
namespace {
// Loop callbacks of one step are capped: a huge step over a very short endless loop must not spin.
constexpr int kMaxStepCallbacks = 64;
}  // namespace

Tween::Tween(float duration) : duration_(duration) {
  // The test is negated so that NaN, which fails every comparison, also ends up as 0.
  if (!(duration_ >= 0.0f)) {
    Log::Warning("Tween: a negative or invalid duration counts as 0");
    duration_ = 0.0f;
  }
}

void Tween::SetEase(Ease ease, float overshootOrAmplitude, float period) {
  ease_ = ease == Ease::Unset ? Ease::OutQuad : ease;
  overshoot_ = overshootOrAmplitude;
  period_ = period;
  // Eased prefers a curve whenever one is set, so a leftover curve would hide the new ease.
  easeCurve_.reset();
}

void Tween::SetEase(const AnimationCurve& curve) {
  easeCurve_ = curve;
  // Eased multiplies progress by this time: with the last key at 2, half a loop reads the curve at
  // 1. An empty curve, or a last key not after 0, falls back to 1.
  easeCurveLength_ = curve.length() > 0 ? curve[curve.length() - 1].time : 1.0f;
  if (!(easeCurveLength_ > 0.0f)) easeCurveLength_ = 1.0f;
}

void Tween::SetDelay(float seconds) {
  if (parent_) {
    Log::Warning("Tween: the delay of a tween inside a sequence can't change");
    return;
  }
  delay_ = seconds > 0.0f ? seconds : 0.0f;
}

void Tween::SetLoops(int loops, LoopType loopType) {
  if (parent_) {
    Log::Warning("Tween: the loops of a tween inside a sequence can't change");
    return;
  }
  loops_ = loops < 0 ? -1 : (loops == 0 ? 1 : loops);
  loopType_ = loopType;
}

void Tween::SetRelative(bool relative) {
  if (startupDone_) Log::Warning("Tween: SetRelative after the tween started has no effect");
  relative_ = relative;
}

void Tween::From(bool relative) {
  if (IsSequence()) {
    Log::Warning("Tween: a sequence can't run From");
    return;
  }
  if (startupDone_) {
    Log::Warning("Tween: From after the tween started has no effect");
    return;
  }
  isFrom_ = true;
  relative_ = relative_ || relative;
  // OnStart doesn't run here: onStartFired_ stays false, so EnsureStarted still fires it on the
  // first real step. If Startup fails, startupDone_ stays false too.
  if (!active_ || TargetLost() || !Startup()) return;
  startupDone_ = true;
  Render(0, 0.0f, false, false);
}

void Tween::SetId(int id) {
  hasIntId_ = true;
  intId_ = id;
}

void Tween::SetId(std::string id) { stringId_ = std::move(id); }

void Tween::SetTarget(Object* target) { target_ = Ref<Object>(target); }

void Tween::SetUpdate(UpdateType type, bool ignoreTimeScale) {
  updateType_ = type;
  ignoreTimeScale_ = ignoreTimeScale;
}

void Tween::SetSpeedBased(bool speedBased) {
  if (parent_) {
    Log::Warning("Tween: a tween inside a sequence can't be speed based");
    return;
  }
  if (startupDone_) {
    Log::Warning("Tween: SetSpeedBased after the tween started has no effect");
    return;
  }
  // The creation value is kept in speed_ because duration_ is replaced by real seconds at the
  // start. Testing the old flag makes a repeated call with the same value change nothing.
  if (speedBased && !speedBased_) speed_ = duration_;
  if (!speedBased && speedBased_) duration_ = speed_;
  speedBased_ = speedBased;
}

void Tween::SetAutoKill(bool autoKill) { autoKill_ = autoKill; }

bool Tween::IsPlaying() const {
  if (!active_) return false;
  if (parent_) return parent_->IsPlaying();
  // A tween still waiting out its delay counts as playing.
  return playing_ && !complete_;
}

float Tween::Duration(bool includeLoops) const {
  if (!includeLoops) return duration_;
  if (loops_ < 0) return std::numeric_limits<float>::infinity();
  return duration_ * static_cast<float>(loops_);
}

void Tween::Pause() {
  if (parent_) {
    Log::Warning("Tween: a tween inside a sequence is played by the sequence");
    return;
  }
  playing_ = false;
}

void Tween::Play() {
  if (parent_) {
    Log::Warning("Tween: a tween inside a sequence is played by the sequence");
    return;
  }
  if (active_ && !complete_) playing_ = true;
}

void Tween::Rewind() {
  if (!active_ || parent_) return;
  delayElapsed_ = 0.0;
  delayDone_ = false;
  // This must come before complete_ is cleared: with a duration of 0 and finite loops, Goto marks
  // the tween complete again, which would block Play and Advance.
  if (startupDone_) Goto(0.0f, false);
  complete_ = false;
  playing_ = false;
}

void Tween::Restart() {
  if (!active_ || parent_) return;
  Rewind();
  // Rewind can end the tween when its target is gone, so active_ is checked again.
  if (active_) playing_ = true;
}

void Tween::Kill(bool complete) {
  if (!active_) return;
  if (parent_) {
    Log::Warning("Tween: a tween inside a sequence is killed with the sequence");
    return;
  }
  if (complete) {
    Complete();
    if (!active_) return;  // autokill already killed it
  }
  FireKill();
}

void Tween::FireKill() {
  if (!active_) return;
  // Done before the callbacks, so a Kill made from inside onKill_ returns at once instead of
  // recursing.
  Deactivate();
  OnKilled();
  // Keep this tween alive through the callback: it may drop the last handle the caller has.
  const auto keep = shared_from_this();
  if (onKill_) onKill_();
}

void Tween::Complete() {
  if (!active_ || complete_) return;
  if (parent_) {
    Log::Warning("Tween: a tween inside a sequence is completed by the sequence");
    return;
  }
  const auto keep = shared_from_this();
  if (TargetLost()) {
    Deactivate();
    return;
  }
  delayDone_ = true;
  if (loops_ < 0) {
    // An endless tween ends the loop it is in.
    Goto(duration_ * static_cast<float>(LoopIndex() + 1), true);
    if (!active_) return;
    // Goto never marks an endless tween complete, so the flag and OnComplete are handled here.
    if (!complete_) {
      complete_ = true;
      if (onComplete_) onComplete_();
    }
  } else {
    Goto(Duration(true), true);
  }
  if (!active_) return;
  playing_ = false;
  if (autoKill_) FireKill();
}

float Tween::LoopProgress() const {
  float t = duration_ > 0.0f ? Mathf::Clamp01(position_ / duration_) : 1.0f;
  // With a duration of 2 and 2 Yoyo loops, the end is position 2 in loop 1: progress 1 becomes 0
  // and the value finishes where it began.
  if (loopType_ == LoopType::Yoyo && LoopIndex() % 2 == 1) t = 1.0f - t;
  return t;
}

int Tween::LoopIndex() const {
  // At the very end the count already includes the loop the position lies in: 3 loops done at full
  // position gives index 2.
  return (position_ >= duration_ && completedLoops_ > 0) ? completedLoops_ - 1 : completedLoops_;
}

float Tween::Eased(float progress) const {
  if (easeCurve_) return easeCurve_->Evaluate(progress * easeCurveLength_);
  return EaseFunctions::Evaluate(ease_, progress * duration_, duration_, overshoot_, period_);
}

bool Tween::EnsureStarted(bool fireCallbacks) {
  if (!active_) return false;
  if (TargetLost()) {
    if (!parent_) Deactivate();
    return false;
  }
  if (!startupDone_) {
    if (!Startup()) return false;
    startupDone_ = true;
  }
  if (!onStartFired_) {
    // Set before the call, so a jump made inside OnStart doesn't fire it again.
    onStartFired_ = true;
    if (fireCallbacks && onStart_) onStart_();
    if (!active_) return false;
  }
  return true;
}

void Tween::Goto(double full, bool fireCallbacks) {
  // Callbacks may drop the last other owner, so this reference keeps the members valid until the
  // return.
  const auto keep = shared_from_this();
  if (!EnsureStarted(fireCallbacks)) return;
  const double total = loops_ < 0 ? std::numeric_limits<double>::infinity()
                                  : static_cast<double>(duration_) * static_cast<double>(loops_);
  if (!(full >= 0.0)) full = 0.0;
  if (full >= total - kEndTolerance) full = total;

  const int previousLoops = completedLoops_;
  const float previousPosition = position_;
  // Has to be read before fullPosition_ is overwritten.
  const bool backwards = full < fullPosition_;
  const bool wasComplete = complete_;
  fullPosition_ = full;
  if (duration_ <= 0.0f) {
    // Nothing to wait for: every loop is done at once (an endless one keeps counting).
    completedLoops_ = loops_ < 0 ? previousLoops + 1 : loops_;
    position_ = 0.0f;
    complete_ = loops_ >= 0;
  } else if (full >= total) {
    completedLoops_ = loops_;
    position_ = duration_;
    complete_ = true;
  } else {
    // With loops of 2 s, full = 5 gives 2 loops done and 1 s into the third.
    double loopsDone = std::floor(full / duration_);
    double inLoop = full - loopsDone * duration_;
    // A position a hair short of the boundary counts as the next loop's start: 1.999995 of 2 s
    // becomes one more loop at 0.
    if (inLoop >= duration_ - kEndTolerance) {
      loopsDone += 1.0;
      inLoop = 0.0;
    }
    // Casting a double beyond the int range is undefined, so the count stops at the maximum.
    completedLoops_ = loopsDone >= 2147483647.0 ? std::numeric_limits<int>::max() : static_cast<int>(loopsDone);
    position_ = Mathf::Clamp(static_cast<float>(inLoop), 0.0f, duration_);
    complete_ = false;
  }

  Render(previousLoops, previousPosition, backwards, fireCallbacks);
  if (!active_ || !fireCallbacks) return;
  if (onUpdate_) {
    onUpdate_();
    if (!active_) return;
  }
  // A sequence runs its own loop callbacks, in time line order.
  if (onStepComplete_ && !IsSequence()) {
    // A 1 s step over 0.001 s loops finishes about 1000 of them but makes 64 calls. A step
    // backwards gives a negative count and no calls.
    const int steps = std::min(completedLoops_ - previousLoops, kMaxStepCallbacks);
    for (int i = 0; i < steps && active_; ++i) onStepComplete_();
    if (!active_) return;
  }
  if (complete_ && !wasComplete && onComplete_) onComplete_();
}

void Tween::Advance(float deltaTime) {
  if (!active_ || !playing_ || complete_) return;
  if (TargetLost()) {
    Deactivate();
    return;
  }
  if (!delayDone_) {
    delayElapsed_ += deltaTime;
    if (delayElapsed_ < delay_ - kEndTolerance) return;
    // Time past the delay isn't lost: with a delay of 0.5 and 0.53 elapsed, the first loop starts
    // 0.03 s in.
    const double late = std::max(0.0, delayElapsed_ - delay_);
    delayDone_ = true;
    Goto(fullPosition_ + late, true);
  } else {
    Goto(fullPosition_ + deltaTime, true);
  }
  if (active_ && complete_) {
    playing_ = false;
    if (autoKill_) FireKill();
  }
}

}  // namespace engine
