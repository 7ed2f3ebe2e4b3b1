#pragma once
// The no-argument callback of delayed calls. Multicast: targets run in the order they were added.
// A target bound to an owner object is skipped once that object is destroyed, so a call that
// outlives its caller never reaches freed memory.
#include <cstddef>
#include <functional>
#include <memory>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/scene/Object.h"
#include "engine/scene/Ref.h"

namespace quiver {

class CustomDelegate {
 public:
  CustomDelegate() = default;
  CustomDelegate(std::nullptr_t) {}
  template <class F, class = std::enable_if_t<std::is_invocable_v<F&> &&
                                              !std::is_same_v<std::decay_t<F>, CustomDelegate> &&
                                              !std::is_same_v<std::decay_t<F>, std::nullptr_t>>>
  CustomDelegate(F fn) {
    Add(nullptr, std::function<void()>(std::move(fn)));
  }
  // Runs `fn` only while `owner` is alive.
  CustomDelegate(const engine::Object* owner, std::function<void()> fn) { Add(owner, std::move(fn)); }

  CustomDelegate& operator+=(const CustomDelegate& other) {
    targets_.insert(targets_.end(), other.targets_.begin(), other.targets_.end());
    return *this;
  }
  friend CustomDelegate operator+(CustomDelegate a, const CustomDelegate& b) { return a += b; }

  // False for none (no target at all).
  explicit operator bool() const { return !targets_.empty(); }
  size_t TargetCount() const { return targets_.size(); }

  void Invoke() const {
    const auto targets = targets_;  // a target may change the delegate it was called through
    for (const auto& t : targets) {
      if (t.bound && !t.owner) continue;
      t.fn();
    }
  }
  void operator()() const { Invoke(); }

 private:
  struct Target {
    std::function<void()> fn;
    engine::Ref<engine::Object> owner;
    bool bound = false;
  };
  void Add(const engine::Object* owner, std::function<void()> fn) {
    if (!fn) return;
    Target t{std::move(fn), engine::Ref<engine::Object>(const_cast<engine::Object*>(owner)), owner != nullptr};
    targets_.push_back(std::move(t));
  }

  std::vector<Target> targets_;
};

}  // namespace quiver
