#pragma once
// One running animation of a value over time, owned by the engine's TweenManager (or by the
// Sequence it was put into). Code holds tweens through TweenRef, a weak handle: once a tween is
// killed every call through its handle does nothing.
//
// Time line: `delay` seconds of waiting, then `loops` loops of `duration` seconds each. A loop's
// progress (0..1, reversed on the odd loops of a Yoyo) goes through the ease and then into the
// value. A tween with a target (SetTarget, set by every transform shortcut) is killed as soon as
// the target is destroyed, before it would touch it, and without callbacks.
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "engine/math/AnimationCurve.h"
#include "engine/scene/Ref.h"
#include "engine/tween/Ease.h"
#include "engine/tween/EaseFunctions.h"
#include "engine/tween/LoopType.h"
#include "engine/tween/UpdateType.h"

namespace engine {

class Sequence;
class TweenManager;

class Tween : public std::enable_shared_from_this<Tween> {
 public:
  using Callback = std::function<void()>;

  virtual ~Tween() = default;
  Tween(const Tween&) = delete;
  Tween& operator=(const Tween&) = delete;

  // --- settings (call before the tween starts; most still work later) ---
  void SetEase(Ease ease, float overshootOrAmplitude = EaseFunctions::kDefaultOvershoot, float period = 0.0f);
  // The curve's time axis is scaled to the loop (0 at the start, the last key's time at the end).
  void SetEase(const AnimationCurve& curve);
  // Seconds before the first loop. In a sequence the delay moves the tween later in the sequence.
  void SetDelay(float seconds);
  // loops: -1 endless, 0 counts as 1.
  void SetLoops(int loops, LoopType loopType = LoopType::Restart);
  // The end value is added to the start value when the tween starts.
  void SetRelative(bool relative = true);
  // Runs from the end value to the current one instead. Reads the current value and jumps to the
  // end value at once (so call SetRelative before, or pass relative here). Not for sequences.
  void From(bool relative = false);
  void SetId(int id);
  void SetId(std::string id);
  // Null clears. A tween with a target dies with it.
  void SetTarget(Object* target);
  void SetUpdate(UpdateType type, bool ignoreTimeScale = false);
  void SetUpdate(bool ignoreTimeScale) { SetUpdate(updateType_, ignoreTimeScale); }
  // The duration given at creation is then a speed (units, or degrees, per second); the real
  // duration is worked out from the distance when the tween starts. Not inside sequences.
  void SetSpeedBased(bool speedBased = true);
  // Default true: a completed tween is killed. Off, it stays, paused at the end, for Restart.
  void SetAutoKill(bool autoKill);
  void OnStart(Callback fn) { onStart_ = std::move(fn); }
  void OnUpdate(Callback fn) { onUpdate_ = std::move(fn); }
  void OnStepComplete(Callback fn) { onStepComplete_ = std::move(fn); }
  void OnComplete(Callback fn) { onComplete_ = std::move(fn); }
  void OnKill(Callback fn) { onKill_ = std::move(fn); }

  // --- control ---
  void Pause();
  void Play();
  void TogglePause() { playing_ ? Pause() : Play(); }
  // Back to the start (the delay runs again) and playing.
  void Restart();
  // Back to the start and paused.
  void Rewind();
  // With complete, first jumps to the end (OnComplete runs). OnKill runs in either case.
  void Kill(bool complete = false);
  // Jumps to the end; an endless tween ends its current loop. Autokill then kills it.
  void Complete();

  // --- queries ---
  bool IsActive() const { return active_; }
  bool IsPlaying() const;
  bool IsComplete() const { return complete_; }
  bool IsNested() const { return parent_ != nullptr; }
  bool HasStarted() const { return startupDone_; }
  // Seconds after the delay: over all loops, or within the current loop.
  float Elapsed(bool includeLoops = true) const { return includeLoops ? static_cast<float>(fullPosition_) : position_; }
  // One loop, or all loops (infinite for endless).
  float Duration(bool includeLoops = true) const;
  float Delay() const { return delay_; }
  int Loops() const { return loops_; }
  int CompletedLoops() const { return completedLoops_; }
  LoopType loopType() const { return loopType_; }
  UpdateType updateType() const { return updateType_; }
  bool ignoresTimeScale() const { return ignoreTimeScale_; }
  Object* target() const { return target_.get(); }
  bool hasIntId() const { return hasIntId_; }
  int intId() const { return intId_; }
  const std::optional<std::string>& stringId() const { return stringId_; }

 protected:
  explicit Tween(float duration);

  // Reads the start values (and works out a speed-based duration). False when the target is gone.
  virtual bool Startup() = 0;
  // Shows the state after position_ / completedLoops_ changed. Plain tweens render LoopProgress().
  virtual void Render(int previousLoops, float previousPosition, bool backwards, bool fireCallbacks) = 0;
  virtual void OnKilled() {}
  virtual bool IsSequence() const { return false; }

  // Progress through the current loop, 0..1, reversed on the odd loops of a Yoyo.
  float LoopProgress() const;
  // The loop the position lies in (the last one once complete).
  int LoopIndex() const;
  float Eased(float progress) const;
  bool TargetLost() const { return target_.WasDestroyed(); }
  // Startup and OnStart on first use. False when the tween can't run (target gone, killed).
  bool EnsureStarted(bool fireCallbacks);
  // Moves to `full` seconds after the delay and renders; runs the callbacks when asked.
  // Within kEndTolerance of the end counts as the end (float frame times add up a little short).
  void Goto(double full, bool fireCallbacks);
  // Ends the tween quietly (lost target, engine shutdown).
  void Deactivate() { active_ = false; playing_ = false; }

  static constexpr double kEndTolerance = 1e-5;

  float duration_;
  float speed_ = 0.0f;  // the creation "duration" of a speed-based tween
  bool speedBased_ = false;
  bool relative_ = false;
  bool isFrom_ = false;
  bool startupDone_ = false;

 private:
  friend class Sequence;
  friend class TweenManager;

  // One frame's step of a top-level tween.
  void Advance(float deltaTime);
  void FireKill();

  Ease ease_ = Ease::OutQuad;
  float overshoot_ = EaseFunctions::kDefaultOvershoot;
  float period_ = 0.0f;
  std::optional<AnimationCurve> easeCurve_;
  float easeCurveLength_ = 1.0f;
  float delay_ = 0.0f;
  int loops_ = 1;
  LoopType loopType_ = LoopType::Restart;
  UpdateType updateType_ = UpdateType::Normal;
  bool ignoreTimeScale_ = false;
  bool autoKill_ = true;
  Ref<Object> target_;
  bool hasIntId_ = false;
  int intId_ = 0;
  std::optional<std::string> stringId_;

  bool active_ = true;
  bool playing_ = true;
  bool complete_ = false;
  bool onStartFired_ = false;
  bool delayDone_ = false;
  // Doubles: an endless tween adds up frame times for as long as it runs.
  double delayElapsed_ = 0.0;
  double fullPosition_ = 0.0;
  float position_ = 0.0f;
  int completedLoops_ = 0;
  Sequence* parent_ = nullptr;

  Callback onStart_, onUpdate_, onStepComplete_, onComplete_, onKill_;
};

}  // namespace engine
