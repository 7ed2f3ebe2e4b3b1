/*
 * Turns pause and focus reports into events, raised only on a change. The field is updated first,
 * so listeners that query the dispatcher see the new state.
 */
#include "sdk/core/AppEventsDispatcher.h"

namespace brisvane {

void AppEventsDispatcher::SetPaused(bool paused) {
  if (paused_ == paused) return;
  paused_ = paused;
  OnApplicationPause.Invoke(paused);
}

void AppEventsDispatcher::SetFocused(bool focused) {
  if (focused_ == focused) return;
  focused_ = focused;
  OnApplicationFocus.Invoke(focused);
}

void AppEventsDispatcher::OnDestroy() { OnDispatcherDestroyed.Invoke(); }

}  // namespace brisvane
