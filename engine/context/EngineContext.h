#pragma once
// Everything one engine owns (its services, frame hooks and shutdown hooks), reached through the
// one process-wide pointer to the engine that runs now. Making an engine makes it current; when it
// ends, the engine that was current before is current again, with its own state untouched.
// Main thread only.
#include <cstdint>
#include <functional>
#include <memory>
#include <string_view>
#include <vector>

#include "engine/context/FramePhase.h"
#include "engine/context/HookOrder.h"
#include "engine/context/ServiceRegistry.h"

namespace engine {

class EngineContext {
 public:
  using HookId = uint64_t;

  EngineContext(const EngineContext&) = delete;
  EngineContext& operator=(const EngineContext&) = delete;

  // The running engine's context; null when no engine runs.
  static EngineContext* Current();
  // The running engine's context. Stops the process with a message naming `user` when none runs:
  // scene objects and engine services do not exist outside an engine.
  static EngineContext& Require(std::string_view user);
  // Stops the process after logging "<user>: <why>" (state that must exist is missing).
  [[noreturn]] static void Stop(std::string_view user, std::string_view why);
  // The running engine's T; null without an engine, when none was registered or once it is gone.
  template <class T>
  static T* Find() {
    EngineContext* context = Current();
    return context ? context->services_.template Find<T>() : nullptr;
  }

  ServiceRegistry& services() { return services_; }
  const ServiceRegistry& services() const { return services_; }

  // Services hook into the frame; a lower `order` runs first within a phase, equal orders in the
  // order added. A hook may add or remove hooks, itself included.
  HookId AddHook(FramePhase phase, std::function<void()> hook, HookOrder order = HookOrder::Default);
  void RemoveHook(HookId id);
  // Runs once when the engine shuts down, before its scene objects and services go.
  void AddShutdownHook(std::function<void()> hook) { shutdownHooks_.push_back(std::move(hook)); }
  bool ShuttingDown() const { return shuttingDown_; }

 protected:
  EngineContext();
  ~EngineContext();

  // Makes this context current for the scope (a frame of an outer engine while an inner one lives).
  class CurrentScope {
   public:
    explicit CurrentScope(EngineContext& context);
    ~CurrentScope();
    CurrentScope(const CurrentScope&) = delete;
    CurrentScope& operator=(const CurrentScope&) = delete;

   private:
    EngineContext* saved_;
  };

  // Calls the hooks of `phase` in order; a hook that throws is logged and the rest still run.
  void RunHooks(FramePhase phase);
  // Drops removed hooks; outside RunHooks only.
  void DropRemovedHooks();
  void RunShutdownHooks();
  void BeginShutdown() { shuttingDown_ = true; }

 private:
  struct Hook {
    HookId id;
    FramePhase phase;
    HookOrder order;
    std::function<void()> fn;
    bool removed = false;
  };

  ServiceRegistry services_;
  // Each hook stays where it is while the list grows, so a running hook is called in place.
  std::vector<std::unique_ptr<Hook>> hooks_;
  std::vector<std::function<void()>> shutdownHooks_;
  HookId nextHook_ = 1;
  bool shuttingDown_ = false;
  EngineContext* previous_ = nullptr;
  int pinned_ = 0;  // current scopes that will restore this context
};

}  // namespace engine
