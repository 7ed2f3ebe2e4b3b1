#pragma once
// The fluent, weak handle to a tween (base of TweenRef and SequenceRef). Every call on the handle
// of a killed (or never made) tween does nothing and every query answers as for a dead tween, so
// handles may be kept freely in components that outlive their tweens.
#include <memory>
#include <string>

#include "engine/tween/Tween.h"

namespace engine {

template <class Self>
class TweenHandle {
 public:
  TweenHandle() = default;
  explicit TweenHandle(std::weak_ptr<Tween> tween) : tween_(std::move(tween)) {}

  Self& SetEase(Ease ease, float overshootOrAmplitude = EaseFunctions::kDefaultOvershoot, float period = 0.0f) {
    return Do([&](Tween& t) { t.SetEase(ease, overshootOrAmplitude, period); });
  }
  Self& SetEase(const AnimationCurve& curve) {
    return Do([&](Tween& t) { t.SetEase(curve); });
  }
  Self& SetDelay(float seconds) { return Do([&](Tween& t) { t.SetDelay(seconds); }); }
  Self& SetLoops(int loops, LoopType loopType = LoopType::Restart) {
    return Do([&](Tween& t) { t.SetLoops(loops, loopType); });
  }
  Self& SetRelative(bool relative = true) { return Do([&](Tween& t) { t.SetRelative(relative); }); }
  Self& From(bool relative = false) { return Do([&](Tween& t) { t.From(relative); }); }
  Self& SetId(int id) { return Do([&](Tween& t) { t.SetId(id); }); }
  Self& SetId(std::string id) { return Do([&](Tween& t) { t.SetId(std::move(id)); }); }
  Self& SetTarget(Object* target) { return Do([&](Tween& t) { t.SetTarget(target); }); }
  Self& SetUpdate(UpdateType type, bool ignoreTimeScale = false) {
    return Do([&](Tween& t) { t.SetUpdate(type, ignoreTimeScale); });
  }
  Self& SetUpdate(bool ignoreTimeScale) { return Do([&](Tween& t) { t.SetUpdate(ignoreTimeScale); }); }
  Self& SetSpeedBased(bool speedBased = true) { return Do([&](Tween& t) { t.SetSpeedBased(speedBased); }); }
  Self& SetAutoKill(bool autoKill) { return Do([&](Tween& t) { t.SetAutoKill(autoKill); }); }
  Self& OnStart(Tween::Callback fn) { return Do([&](Tween& t) { t.OnStart(std::move(fn)); }); }
  Self& OnUpdate(Tween::Callback fn) { return Do([&](Tween& t) { t.OnUpdate(std::move(fn)); }); }
  Self& OnStepComplete(Tween::Callback fn) { return Do([&](Tween& t) { t.OnStepComplete(std::move(fn)); }); }
  Self& OnComplete(Tween::Callback fn) { return Do([&](Tween& t) { t.OnComplete(std::move(fn)); }); }
  Self& OnKill(Tween::Callback fn) { return Do([&](Tween& t) { t.OnKill(std::move(fn)); }); }

  Self& Pause() { return Do([](Tween& t) { t.Pause(); }); }
  Self& Play() { return Do([](Tween& t) { t.Play(); }); }
  Self& TogglePause() { return Do([](Tween& t) { t.TogglePause(); }); }
  Self& Restart() { return Do([](Tween& t) { t.Restart(); }); }
  Self& Rewind() { return Do([](Tween& t) { t.Rewind(); }); }
  void Kill(bool complete = false) {
    if (auto t = lock()) t->Kill(complete);
  }
  void Complete() {
    if (auto t = lock()) t->Complete();
  }

  bool IsActive() const { return lock() != nullptr; }
  bool IsPlaying() const {
    auto t = lock();
    return t && t->IsPlaying();
  }
  bool IsComplete() const {
    auto t = lock();
    return t && t->IsComplete();
  }
  float Elapsed(bool includeLoops = true) const {
    auto t = lock();
    return t ? t->Elapsed(includeLoops) : 0.0f;
  }
  float Duration(bool includeLoops = true) const {
    auto t = lock();
    return t ? t->Duration(includeLoops) : 0.0f;
  }
  int CompletedLoops() const {
    auto t = lock();
    return t ? t->CompletedLoops() : 0;
  }

  // The tween while it is active, else null. Don't keep the pointer: that keeps a killed tween's
  // memory (not its activity) alive.
  std::shared_ptr<Tween> lock() const {
    auto t = tween_.lock();
    return t && t->IsActive() ? t : nullptr;
  }
  explicit operator bool() const { return IsActive(); }
  void Reset() { tween_.reset(); }

 protected:
  template <class Fn>
  Self& Do(Fn&& fn) {
    if (auto t = lock()) fn(*t);
    return static_cast<Self&>(*this);
  }

  std::weak_ptr<Tween> tween_;
};

}  // namespace engine
