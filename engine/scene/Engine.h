#pragma once
// The frame loop: owns the world, the routines and the clock, and runs one frame per Tick in the
// order written in FramePhase.h. One engine runs at a time; creating one makes it current.
#include <cstdint>
#include <functional>
#include <memory>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/scene/FramePhase.h"
#include "engine/scene/HookOrder.h"
#include "engine/scene/World.h"
#include "engine/time/Clock.h"
#include "engine/time/RoutineScheduler.h"

namespace engine {

class Engine {
 public:
  using HookId = uint64_t;

  // Headless by default: a virtual clock of 60 frames per second.
  explicit Engine(std::unique_ptr<Clock> clock = std::make_unique<VirtualClock>());
  ~Engine();
  Engine(const Engine&) = delete;
  Engine& operator=(const Engine&) = delete;

  static Engine* Current();

  World& world() { return *world_; }
  RoutineScheduler& routines() { return *routines_; }
  Clock& clock() { return *clock_; }

  void Tick();
  void StepFrames(int frames);
  // Runs frames until `seconds` of clock time have passed.
  void Simulate(double seconds);
  bool InFrame() const { return inFrame_; }

  // Services hook into the frame; a lower `order` runs first within a phase.
  HookId AddHook(FramePhase phase, std::function<void()> hook, HookOrder order = HookOrder::Default);
  void RemoveHook(HookId id);
  // Runs once when the engine shuts down, before the world is torn down.
  void AddShutdownHook(std::function<void()> hook) { shutdownHooks_.push_back(std::move(hook)); }

  // The engine's one T (a physics world, a tween manager, ...), made on first use from the engine
  // (T(Engine&), T(Engine*) or T()) and destroyed at shutdown, newest first, before the world goes.
  // Null once shutdown has begun, so a component leaving during teardown never revives a service.
  template <class T>
  T* Service() {
    if (T* found = FindService<T>()) return found;
    if (shuttingDown_) return nullptr;
    std::shared_ptr<T> made;
    if constexpr (std::is_constructible_v<T, Engine&>)
      made = std::make_shared<T>(*this);
    else if constexpr (std::is_constructible_v<T, Engine*>)
      made = std::make_shared<T>(this);
    else
      made = std::make_shared<T>();
    T* raw = made.get();
    services_.push_back({&ServiceKey<T>, std::move(made)});
    return raw;
  }
  // The engine's T if it has been made and the engine is not shutting down.
  template <class T>
  T* FindService() const {
    if (shuttingDown_) return nullptr;
    for (const auto& s : services_)
      if (s.key == &ServiceKey<T>) return static_cast<T*>(s.value.get());
    return nullptr;
  }

 private:
  template <class T>
  static constexpr char ServiceKey = 0;
  struct ServiceSlot {
    const void* key;
    std::shared_ptr<void> value;
  };
  struct Hook {
    HookId id;
    FramePhase phase;
    HookOrder order;
    std::function<void()> fn;
    bool removed = false;
  };
  void RunHooks(FramePhase phase);
  void RunRoutines(RoutineScheduler::Pass pass);

  std::unique_ptr<Clock> clock_;
  std::unique_ptr<RoutineScheduler> routines_;
  std::unique_ptr<World> world_;
  // Each hook stays where it is while the list grows, so a running hook is called in place.
  std::vector<std::unique_ptr<Hook>> hooks_;
  std::vector<std::function<void()>> shutdownHooks_;
  std::vector<ServiceSlot> services_;
  bool shuttingDown_ = false;
  HookId nextHook_ = 1;
  double lastNow_ = 0.0;
  double accumulator_ = 0.0;
  bool inFrame_ = false;
  Engine* previous_ = nullptr;
};

}  // namespace engine
