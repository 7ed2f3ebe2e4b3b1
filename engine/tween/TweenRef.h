#pragma once
// The handle to a tween returned by every factory of Tweens (see TweenHandle for its rules).
#include "engine/tween/TweenHandle.h"

namespace engine {

class TweenRef : public TweenHandle<TweenRef> {
 public:
  TweenRef() = default;
  explicit TweenRef(std::weak_ptr<Tween> tween) : TweenHandle(std::move(tween)) {}
  friend bool operator==(const TweenRef& a, const TweenRef& b) { return !a.tween_.owner_before(b.tween_) && !b.tween_.owner_before(a.tween_); }
};

}  // namespace engine
