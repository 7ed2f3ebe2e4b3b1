#pragma once
// The handle to a Sequence (see Sequence for the time line and TweenHandle for the handle rules).
// The builders return the handle for chaining; a refused tween is reported by a warning line.
#include <memory>

#include "engine/tween/Sequence.h"
#include "engine/tween/TweenRef.h"

namespace engine {

class SequenceRef : public TweenHandle<SequenceRef> {
 public:
  SequenceRef() = default;
  explicit SequenceRef(const std::shared_ptr<Sequence>& sequence) : TweenHandle(sequence) {}

  SequenceRef& Append(const TweenRef& tween) { return Build([&](Sequence& s) { s.Append(tween.lock()); }); }
  SequenceRef& Join(const TweenRef& tween) { return Build([&](Sequence& s) { s.Join(tween.lock()); }); }
  SequenceRef& Prepend(const TweenRef& tween) { return Build([&](Sequence& s) { s.Prepend(tween.lock()); }); }
  SequenceRef& Insert(float atTime, const TweenRef& tween) {
    return Build([&](Sequence& s) { s.Insert(atTime, tween.lock()); });
  }
  SequenceRef& Append(const SequenceRef& sequence) { return Build([&](Sequence& s) { s.Append(sequence.lock()); }); }
  SequenceRef& Join(const SequenceRef& sequence) { return Build([&](Sequence& s) { s.Join(sequence.lock()); }); }
  SequenceRef& Insert(float atTime, const SequenceRef& sequence) {
    return Build([&](Sequence& s) { s.Insert(atTime, sequence.lock()); });
  }
  SequenceRef& AppendInterval(float seconds) { return Build([&](Sequence& s) { s.AppendInterval(seconds); }); }
  SequenceRef& PrependInterval(float seconds) { return Build([&](Sequence& s) { s.PrependInterval(seconds); }); }
  SequenceRef& AppendCallback(Tween::Callback fn) {
    return Build([&](Sequence& s) { s.AppendCallback(std::move(fn)); });
  }
  SequenceRef& PrependCallback(Tween::Callback fn) {
    return Build([&](Sequence& s) { s.PrependCallback(std::move(fn)); });
  }
  SequenceRef& InsertCallback(float atTime, Tween::Callback fn) {
    return Build([&](Sequence& s) { s.InsertCallback(atTime, std::move(fn)); });
  }

  // The sequence as a plain tween handle (for nesting or storing with other tweens).
  TweenRef AsTween() const { return TweenRef(tween_); }
  operator TweenRef() const { return AsTween(); }

 private:
  template <class Fn>
  SequenceRef& Build(Fn&& fn) {
    if (auto t = lock()) fn(static_cast<Sequence&>(*t));
    return *this;
  }
};

}  // namespace engine
