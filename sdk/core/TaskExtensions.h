#pragma once
// Bounded waits on outside work: the work (a "task", seen through whether it has ended) against a
// time-out and the caller's cancellation, whichever comes first. Routines cannot throw across
// their waits, so the failure is handed back as the exception the caller may rethrow.
#include <exception>
#include <functional>
#include <stdexcept>

#include "engine/time/Routine.h"
#include "sdk/core/CancellationToken.h"

namespace brisvane {

// The task did not end within its time.
class TimeoutException : public std::runtime_error {
 public:
  TimeoutException() : std::runtime_error("The operation has timed out.") {}
};

// The caller cancelled the wait.
class OperationCanceledException : public std::runtime_error {
 public:
  OperationCanceledException() : std::runtime_error("The operation was canceled.") {}
};

class TaskExtensions {
 public:
  // How the wait ended: no exception when the task ended first (its result is the task's own),
  // else a TimeoutException or an OperationCanceledException.
  struct Outcome {
    std::exception_ptr exception;
    bool IsFaulted() const { return static_cast<bool>(exception); }
    void Rethrow() const {
      if (exception) std::rethrow_exception(exception);
    }
  };

  // Waits until `isCompleted()` or `timeoutSeconds` of real time have passed or `cancellationToken`
  // is cancelled, whichever comes first (a task that has ended wins a tie), and writes how it ended
  // to `*outcome`. A time-out of 0 or less waits without a limit. A cancellation is logged as
  // "Operation was cancelled outside of a scope" and passed on.
  static engine::Routine TaskWithTimeoutAndException(std::function<bool()> isCompleted, float timeoutSeconds,
                                                     CancellationToken cancellationToken, Outcome* outcome);
};

}  // namespace brisvane
