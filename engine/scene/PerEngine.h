#pragma once
// Per-engine service state over Engine::Service: one T for the running engine, made on first use and
// torn down at that engine's shutdown, so each fresh Engine starts with a fresh T. With no engine
// running (or one shutting down), a process-wide T stands in for Get(), built as T(nullptr) or T().
#include <memory>
#include <type_traits>

#include "engine/scene/Engine.h"

namespace engine {

template <class T>
class PerEngine {
 public:
  static T& Get() {
    if (Engine* engine = Engine::Current())
      if (T* service = engine->Service<T>()) return *service;
    static std::unique_ptr<T> standIn = [] {
      if constexpr (std::is_constructible_v<T, Engine*>)
        return std::make_unique<T>(nullptr);
      else
        return std::make_unique<T>();
    }();
    return *standIn;
  }

  // The running engine's T if it exists; never creates one (for unregistering during teardown).
  static T* Find() {
    Engine* engine = Engine::Current();
    return engine ? engine->FindService<T>() : nullptr;
  }
};

}  // namespace engine
