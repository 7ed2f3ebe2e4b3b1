#include "engine/runtime/Engine.h"

#include <algorithm>

#include "engine/anim/AnimatorSystem.h"
#include "engine/audio/AudioBackend.h"
#include "engine/input/InputSystem.h"
#include "engine/net/MainThreadQueue.h"
#include "engine/net/NetState.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/render/RenderWorld.h"
#include "engine/scene/Templates.h"
#include "engine/scene/World.h"
#include "engine/time/Time.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/UIInput.h"

namespace engine {

Engine::Engine(std::unique_ptr<Clock> clock) : clock_(std::move(clock)) {
  // Every service of the engine, in the order they are made; shutdown destroys them in reverse.
  // Those below the world outlive every scene object; the frame-loop services come after it, and
  // hooks of one phase with the same order run in this order too.
  ServiceRegistry& s = services();
  time_ = s.Emplace<Time>();
  s.Emplace<PlayerPrefs>();
  s.Emplace<Templates>();
  routines_ = s.Emplace<RoutineScheduler>();
  world_ = s.Emplace<World>();
  world_->SetRoutines(routines_);
  s.Emplace<MainThreadQueue::EngineSlot>(*this);
  s.Emplace<NetState::EngineSlot>();
  s.Emplace<InputSystem>(*this);
  s.Emplace<AudioBackend>(*this);
  s.Emplace<PhysicsWorld>(*this);
  s.Emplace<TweenManager>(*this);
  s.Emplace<AnimatorSystem>(*this);
  s.Emplace<RenderWorld>(*this);
  s.Emplace<UIInput>(*this);
  lastNow_ = clock_->Now();
}

Engine::~Engine() {
  // An engine ending out of order still tears down its own state.
  CurrentScope scope(*this);
  RunShutdownHooks();
  routines_->StopEverything();
  // Scene objects leave first, through their whole lifecycle, while every service still stands.
  world_->Shutdown();
  BeginShutdown();
  services().ShutDown();
}

void Engine::RunPhase(FramePhase phase) {
  // Hooks call into components (physics events, tween callbacks): DestroyImmediate is deferred there.
  World::CallbackScope scope(*world_);
  RunHooks(phase);
}

void Engine::RunRoutines(RoutineScheduler::Pass pass) {
  // Routines are callbacks like any other: DestroyImmediate inside one is deferred, never frees the
  // routine's own owner under it.
  World::CallbackScope scope(*world_);
  routines_->RunPass(pass);
}

void Engine::Tick() {
  CurrentScope current(*this);
  inFrame_ = true;
  world_->SetInFrame(true);
  clock_->AdvanceFrame();
  const double now = clock_->Now();
  const double delta = std::max(0.0, now - lastNow_);
  lastNow_ = now;
  time_->BeginFrame(now, delta);

  accumulator_ += Time::deltaTime();
  const double step = Time::fixedDeltaTime();
  // A tiny tolerance keeps 3 steps in 3 * step of float-rounded time.
  while (accumulator_ + 1e-7 >= step) {
    accumulator_ -= step;
    time_->BeginFixedStep();
    world_->RunFixedUpdate();
    RunPhase(FramePhase::FixedUpdate);
    RunPhase(FramePhase::PhysicsStep);
    RunRoutines(RoutineScheduler::Pass::FixedStep);
    time_->EndFixedStep();
  }
  if (accumulator_ < 0.0) accumulator_ = 0.0;

  RunPhase(FramePhase::Input);
  world_->RunStarts();
  world_->RunUpdate();
  RunPhase(FramePhase::Update);
  RunRoutines(RoutineScheduler::Pass::Update);
  RunPhase(FramePhase::Animation);
  world_->RunLateUpdate();
  RunPhase(FramePhase::LateUpdate);
  RunPhase(FramePhase::Render);
  RunRoutines(RoutineScheduler::Pass::EndOfFrame);
  RunPhase(FramePhase::EndOfFrame);
  world_->FlushDestroys();
  world_->ProcessSceneLoads();
  world_->SetInFrame(false);
  inFrame_ = false;
  RunPhase(FramePhase::FrameEnd);
  DropRemovedHooks();
}

void Engine::StepFrames(int frames) {
  for (int i = 0; i < frames; ++i) Tick();
}

void Engine::Simulate(double seconds) {
  const double end = clock_->Now() + seconds - 1e-9;
  while (clock_->Now() < end) Tick();
}

}  // namespace engine
