#pragma once
// A tween of one value read through a getter and written through a setter. The getter runs once,
// when the tween starts (or at From); the setter on every step. With a target set, neither runs
// once the target is destroyed.
#include <functional>
#include <utility>

#include "engine/log/Log.h"
#include "engine/tween/Tween.h"
#include "engine/tween/TweenValue.h"

namespace engine {

template <Tweenable T>
class ValueTweener final : public Tween {
 public:
  using Getter = std::function<T()>;
  using Setter = std::function<void(T)>;

  ValueTweener(Getter getter, Setter setter, T endValue, float duration)
      : Tween(duration), getter_(std::move(getter)), setter_(std::move(setter)), endInput_(endValue) {}

  // Valid once started.
  T startValue() const { return start_; }
  T endValue() const { return end_; }
  // Before the start: a new end value (the tween is not moved).
  void ChangeEndValue(T endValue) {
    endInput_ = endValue;
    if (startupDone_) {
      end_ = relative_ ? TweenValue<T>::Add(start_, endValue) : endValue;
      change_ = TweenValue<T>::Change(start_, end_);
    }
  }

 protected:
  bool Startup() override {
    if (!getter_ || !setter_) {
      Log::Warning("Tween: a value tween needs both a getter and a setter");
      Deactivate();
      return false;
    }
    const T current = getter_();
    const T given = relative_ ? TweenValue<T>::Add(current, endInput_) : endInput_;
    if (isFrom_) {
      start_ = given;
      end_ = current;
    } else {
      start_ = current;
      end_ = given;
    }
    change_ = TweenValue<T>::Change(start_, end_);
    if (speedBased_) duration_ = speed_ > 0.0f ? TweenValue<T>::Distance(change_) / speed_ : 0.0f;
    return true;
  }

  void Render(int, float, bool, bool) override {
    if (TargetLost()) return;
    const int increments = loopType() == LoopType::Incremental ? LoopIndex() : 0;
    setter_(TweenValue<T>::At(start_, change_, Eased(LoopProgress()), increments));
  }

 private:
  Getter getter_;
  Setter setter_;
  T endInput_;
  T start_{};
  T end_{};
  T change_{};
};

}  // namespace engine
