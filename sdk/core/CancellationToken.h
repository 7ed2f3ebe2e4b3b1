#pragma once
// A caller's request to stop waiting. Copies share one flag: cancelling any copy cancels them all.
// Main thread only.
#include <memory>

namespace brisvane {

class CancellationToken {
 public:
  CancellationToken() : cancelled_(std::make_shared<bool>(false)) {}
  // A token nobody can cancel.
  static CancellationToken None() { return CancellationToken(nullptr); }

  void Cancel() {
    if (cancelled_) *cancelled_ = true;
  }
  bool IsCancellationRequested() const { return cancelled_ && *cancelled_; }

 private:
  explicit CancellationToken(std::nullptr_t) {}
  std::shared_ptr<bool> cancelled_;
};

}  // namespace brisvane
