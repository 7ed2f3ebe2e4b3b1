/*
 * Finds the running engine's network state through its slot and gives new states their
 * compile-time platform.
 */
#include "engine/net/NetState.h"

#include "engine/context/EngineContext.h"

namespace engine {
namespace {

constexpr RuntimePlatform BuildPlatform() {
#if defined(__ANDROID__)
  return RuntimePlatform::Android;
#elif defined(__APPLE__)
  return RuntimePlatform::OSXPlayer;
#elif defined(_WIN32)
  return RuntimePlatform::WindowsPlayer;
#else
  // Any target not matched above is reported as Linux.
  return RuntimePlatform::LinuxPlayer;
#endif
}

}  // namespace

NetState::NetState() : platform(BuildPlatform()) {}

std::shared_ptr<NetState> NetState::Current() {
  auto* slot = EngineContext::Find<EngineSlot>();
  // The shared pointer keeps the state alive for its holder even after the slot is gone.
  return slot ? slot->state : nullptr;
}

}  // namespace engine
