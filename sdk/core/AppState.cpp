/*
 * Adds up the time spent in the background and raises foreground and background events. The
 * dispatcher's pause signal drives both notify methods, which share one static state. Going to the
 * background notes a start time; coming back adds the elapsed span to the total that the duration
 * queries use.
 */
#include "sdk/core/AppState.h"

#include <optional>

#include "engine/scene/Event.h"
#include "sdk/core/IAppEventsDispatcher.h"
#include "sdk/core/RoutinesUtility.h"

namespace brisvane {
namespace {
struct State {
  engine::Event<> foreground;
  engine::Event<> background;
  std::optional<double> backgroundSince;
  double totalBackground = 0.0;
  IAppEventsDispatcher* dispatcher = nullptr;
  engine::Connection pauseConnection;
  engine::Connection destroyConnection;
};
State& S() {
  static State state;
  return state;
}
}  // namespace

engine::Event<>& AppState::OnForeground() { return S().foreground; }
engine::Event<>& AppState::OnBackground() { return S().background; }

void AppState::Start(IAppEventsDispatcher& dispatcher) {
  // Drops an earlier subscription, so starting twice does not deliver each pause signal twice.
  Stop();
  S().dispatcher = &dispatcher;
  S().pauseConnection = dispatcher.OnApplicationPause.Add([](bool paused) {
    if (paused) NotifyBackground();
    else NotifyForeground();
  });
  S().destroyConnection = dispatcher.OnDispatcherDestroyed.Add([] {
    // The dispatcher is going away: forget it without touching it again.
    S().dispatcher = nullptr;
    S().pauseConnection.Disconnect();
    S().destroyConnection.Disconnect();
  });
}

void AppState::Stop() {
  S().pauseConnection.Disconnect();
  S().destroyConnection.Disconnect();
  S().dispatcher = nullptr;
}

void AppState::NotifyBackground() {
  // Keeps the earliest start when the signal repeats. Background at 10 s and again at 12 s, then
  // foreground at 15 s, adds 5 s rather than 3.
  if (!S().backgroundSince) S().backgroundSince = RoutinesUtility::RealtimeNow();
  S().background.Invoke();
}

void AppState::NotifyForeground() {
  if (S().backgroundSince) {
    const double away = RoutinesUtility::RealtimeNow() - *S().backgroundSince;
    if (away > 0.0) S().totalBackground += away;
    // Cleared so that a second foreground signal cannot add the same span again. The total is
    // settled before the event, so listeners read the new value.
    S().backgroundSince.reset();
  }
  S().foreground.Invoke();
}

double AppState::BackgroundSeconds() { return S().totalBackground; }

// With 100 s on the clock and 30 s in the total, the answer is 70.
double AppState::RealtimeSinceStartupWithoutBackground() { return RoutinesUtility::RealtimeNow() - S().totalBackground; }

void AppState::Reset() {
  Stop();
  S().foreground.Clear();
  S().background.Clear();
  S().backgroundSince.reset();
  S().totalBackground = 0.0;
}

}  // namespace brisvane
