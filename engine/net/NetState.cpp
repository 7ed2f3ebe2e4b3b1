#include "engine/net/NetState.h"

#include "engine/scene/Engine.h"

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
  return RuntimePlatform::LinuxPlayer;
#endif
}

// One state per engine. The token lives in the engine's shutdown hook, so it expires only when
// that engine is gone: a later engine at the same address still gets a fresh state.
struct Slot {
  std::mutex mutex;
  Engine* owner = nullptr;
  std::weak_ptr<char> token;
  std::shared_ptr<NetState> state;
};
Slot& slot() {
  static Slot* s = new Slot();  // never destroyed: workers may still ask at exit
  return *s;
}

}  // namespace

NetState::NetState() : platform(BuildPlatform()) {}

std::shared_ptr<NetState> NetState::Current() {
  Engine* engine = Engine::Current();
  if (!engine) return nullptr;
  Slot& s = slot();
  std::lock_guard lock(s.mutex);
  if (engine != s.owner || s.token.expired()) {
    auto token = std::make_shared<char>();
    s.owner = engine;
    s.token = token;
    s.state = std::make_shared<NetState>();
    // Shutdown hooks run on the main thread, where engines are made: adding one here is safe as
    // long as the first use of a new engine's state is on the main thread too.
    engine->AddShutdownHook([token] {
      Slot& now = slot();
      std::lock_guard lock(now.mutex);
      if (now.token.lock() == token) now.state.reset();
    });
  }
  return s.state;
}

}  // namespace engine
