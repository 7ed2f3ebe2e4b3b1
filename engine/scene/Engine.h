#pragma once
// The frame loop: owns the world, the routines and the clock, and runs one frame per Tick in the
// order written in FramePhase.h. One engine runs at a time; creating one makes it current.
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "engine/scene/FramePhase.h"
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

  // Services hook into the frame; lower `order` runs first within a phase.
  HookId AddHook(FramePhase phase, std::function<void()> hook, int order = 0);
  void RemoveHook(HookId id);
  // Runs once when the engine shuts down, before the world is torn down.
  void AddShutdownHook(std::function<void()> hook) { shutdownHooks_.push_back(std::move(hook)); }

 private:
  struct Hook {
    HookId id;
    FramePhase phase;
    int order;
    std::function<void()> fn;
  };
  void RunHooks(FramePhase phase);

  std::unique_ptr<Clock> clock_;
  std::unique_ptr<RoutineScheduler> routines_;
  std::unique_ptr<World> world_;
  std::vector<Hook> hooks_;
  std::vector<std::function<void()>> shutdownHooks_;
  HookId nextHook_ = 1;
  double lastNow_ = 0.0;
  double accumulator_ = 0.0;
  bool inFrame_ = false;
  Engine* previous_ = nullptr;
};

}  // namespace engine
