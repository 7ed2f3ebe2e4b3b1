#pragma once
// The frame loop: an engine context with its services registered in a fixed order (see the
// constructor), running one frame per Tick in the order written in FramePhase.h. Making an engine
// makes it current; engines may nest (one made inside another's lifetime), each with its own state.
#include <memory>

#include "engine/context/EngineContext.h"
#include "engine/time/Clock.h"
#include "engine/time/RoutineScheduler.h"

namespace engine {

class Time;
class World;

class Engine : public EngineContext {
 public:
  // Headless by default: a virtual clock of 60 frames per second.
  explicit Engine(std::unique_ptr<Clock> clock = std::make_unique<VirtualClock>());
  ~Engine();

  // The running engine; null when none runs.
  static Engine* Current() { return static_cast<Engine*>(EngineContext::Current()); }

  World& world() { return *world_; }
  RoutineScheduler& routines() { return *routines_; }
  Clock& clock() { return *clock_; }

  void Tick();
  void StepFrames(int frames);
  // Runs frames until `seconds` of clock time have passed.
  void Simulate(double seconds);
  bool InFrame() const { return inFrame_; }

 private:
  void RunPhase(FramePhase phase);
  void RunRoutines(RoutineScheduler::Pass pass);

  std::unique_ptr<Clock> clock_;
  Time* time_ = nullptr;
  RoutineScheduler* routines_ = nullptr;
  World* world_ = nullptr;
  double lastNow_ = 0.0;
  double accumulator_ = 0.0;
  bool inFrame_ = false;
};

}  // namespace engine
