#pragma once
// Per-engine service state: one T for the running engine, made on first use and torn down at that
// engine's shutdown (before its world), so each fresh Engine starts with a fresh T. With no engine
// running, a process-wide T stands in.
//
// The engine is recognised by its address and by a token owned by a hook stored inside it: once
// the engine is gone the token expires, so a later engine built at the same address never sees the
// old state.
#include <memory>

#include "engine/scene/Engine.h"

namespace engine {

template <class T>
class PerEngine {
 public:
  // T is constructed with the engine it serves (null for the process-wide stand-in).
  static T& Get() {
    Engine* engine = Engine::Current();
    if (!engine) {
      static std::unique_ptr<T> standIn = std::make_unique<T>(nullptr);
      return *standIn;
    }
    Slot& s = slot();
    if (s.value && s.engine == engine && !s.token.expired()) return *s.value;
    auto token = std::make_shared<int>(0);
    s.value.reset();
    s.engine = engine;
    s.token = token;
    s.value = std::make_unique<T>(engine);
    engine->AddShutdownHook([token, engine] {
      Slot& current = slot();
      if (current.engine == engine && current.token.lock() == token) {
        current.value.reset();
        current.engine = nullptr;
        current.token.reset();
      }
    });
    return *s.value;
  }

  // The running engine's T if it exists; never creates one (for unregistering during teardown).
  static T* Find() {
    Engine* engine = Engine::Current();
    Slot& s = slot();
    if (!engine || s.engine != engine || s.token.expired()) return nullptr;
    return s.value.get();
  }

 private:
  struct Slot {
    Engine* engine = nullptr;
    std::weak_ptr<int> token;
    std::unique_ptr<T> value;
  };
  static Slot& slot() {
    static Slot s;
    return s;
  }
};

}  // namespace engine
