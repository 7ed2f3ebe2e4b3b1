/*
 * Small coroutines for delays, frame skips and waits on a condition. They take their callbacks by
 * value, so these live in the coroutine's frame for as long as it waits.
 */
#include "sdk/core/RoutinesUtility.h"

#include "engine/runtime/Engine.h"
#include "engine/time/Time.h"
#include "sdk/core/Brisvane.h"
#include "sdk/core/IAppEventsDispatcher.h"

namespace brisvane {

double RoutinesUtility::RealtimeNow() {
  engine::Engine* e = engine::Engine::Current();
  return e ? e->clock().Now() : 0.0;
}

engine::Routine RoutinesUtility::CallMethodWithDelay(float delaySeconds, std::function<void()> action) {
  co_await engine::WaitForSeconds{delaySeconds};
  if (action) action();
}

engine::Routine RoutinesUtility::WaitWhile(std::function<bool()> condition) {
  engine::WaitWhile wait{std::move(condition)};
  co_await std::move(wait);
}

engine::Routine RoutinesUtility::Skip() { co_await engine::NextFrame{}; }

engine::Routine RoutinesUtility::WaitWithoutBackgroundTime(float seconds) {
  double counted = 0.0;
  while (counted < seconds) {
    co_await engine::NextFrame{};
    auto dispatcher = Brisvane::ServiceLocator().Resolve<IAppEventsDispatcher>();
    // The frame is left out of the count: at 0.5 s a frame, a 2 s wait needs four foreground
    // frames, however many background ones lie between.
    if (dispatcher && (dispatcher->IsPaused() || !dispatcher->IsFocused())) continue;
    counted += engine::Time::unscaledDeltaTime();
  }
}

engine::Routine RoutinesUtility::WaitUntilOrTimeout(std::function<bool()> done, float timeoutSeconds, bool* timedOut) {
  const double deadline = RealtimeNow() + timeoutSeconds;
  bool expired = false;
  if (!done()) {
    // Capturing by reference works because these variables stay in the coroutine's frame while it
    // is suspended.
    engine::WaitUntil wait{[&] {
      // Tested before the clock, so work that ends in the very frame of the deadline is not
      // counted as timed out.
      if (done()) return true;
      if (timeoutSeconds > 0.f && RealtimeNow() >= deadline) expired = true;
      return expired;
    }};
    co_await std::move(wait);
  }
  if (timedOut) *timedOut = expired;
}

}  // namespace brisvane
