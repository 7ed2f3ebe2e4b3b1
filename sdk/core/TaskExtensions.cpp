/*
 * Polls the task and the token through one combined condition, then works out which of them ended
 * the wait.
 */
#include "sdk/core/TaskExtensions.h"

#include "sdk/core/Brisvane.h"
#include "sdk/core/RoutinesUtility.h"

namespace brisvane {

engine::Routine TaskExtensions::TaskWithTimeoutAndException(std::function<bool()> isCompleted, float timeoutSeconds,
                                                            CancellationToken cancellationToken, Outcome* outcome) {
  // Captures by reference are valid here because the parameters live in this coroutine's frame,
  // which outlasts the wait. An empty isCompleted counts as never finished.
  auto done = [&] { return (isCompleted && isCompleted()) || cancellationToken.IsCancellationRequested(); };
  bool timedOut = false;
  engine::Routine wait = RoutinesUtility::WaitUntilOrTimeout(done, timeoutSeconds, &timedOut);
  co_await std::move(wait);
  Outcome result;
  if (isCompleted && isCompleted()) {
    // The task ended first: its own result stands.
  } else if (cancellationToken.IsCancellationRequested()) {
    Brisvane::Logger().LogInfo("Operation was cancelled outside of a scope");
    result.exception = std::make_exception_ptr(OperationCanceledException());
  } else if (timedOut) {
    result.exception = std::make_exception_ptr(TimeoutException());
  }
  if (outcome) *outcome = result;
}

}  // namespace brisvane
