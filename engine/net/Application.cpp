/*
 * Static facade over the current engine's NetState, plus forwarding to Reachability and UrlOpener.
 * Each access fetches the shared state, then holds its mutex while copying a value in or out.
 */
#include "engine/net/Application.h"

#include "engine/net/NetState.h"
#include "engine/net/Reachability.h"
#include "engine/net/UrlOpener.h"

namespace engine {

RuntimePlatform Application::platform() {
  auto state = NetState::Current();
  // Without an engine, a temporary NetState supplies the build's default platform.
  if (!state) return NetState().platform;
  std::lock_guard lock(state->mutex);
  return state->platform;
}

void Application::SetPlatform(RuntimePlatform platform) {
  // With no engine running the value is dropped, not remembered for a later one.
  if (auto state = NetState::Current()) {
    std::lock_guard lock(state->mutex);
    state->platform = platform;
  }
}

bool Application::isMobilePlatform() {
  const RuntimePlatform p = platform();
  return p == RuntimePlatform::Android || p == RuntimePlatform::IPhonePlayer;
}

std::string Application::version() {
  auto state = NetState::Current();
  if (!state) return NetState().version;
  std::lock_guard lock(state->mutex);
  // The returned copy is made before the lock is released.
  return state->version;
}

void Application::SetVersion(std::string version) {
  if (auto state = NetState::Current()) {
    std::lock_guard lock(state->mutex);
    state->version = std::move(version);
  }
}

NetworkReachability Application::internetReachability() { return Reachability::internetReachability(); }

bool Application::OpenURL(std::string_view url) { return UrlOpener::Open(url); }

}  // namespace engine
