#include "engine/scene/Engine.h"

#include <algorithm>

#include "engine/log/Log.h"
#include "engine/time/Time.h"

namespace engine {
namespace {
Engine* currentEngine = nullptr;
}

Engine::Engine(std::unique_ptr<Clock> clock) : clock_(std::move(clock)), previous_(currentEngine) {
  Time::Reset();
  routines_ = std::make_unique<RoutineScheduler>();
  world_ = std::make_unique<World>();
  World::SetCurrent(world_.get());
  lastNow_ = clock_->Now();
  currentEngine = this;
}

Engine::~Engine() {
  // By index: a hook may create a service that adds its own shutdown hook.
  for (size_t i = 0; i < shutdownHooks_.size(); ++i) {
    auto hook = shutdownHooks_[i];
    hook();
  }
  // Services go newest first; one may still look up an older one while it goes.
  while (!services_.empty()) {
    auto last = std::move(services_.back().value);
    services_.pop_back();
    last.reset();
  }
  shuttingDown_ = true;
  routines_->StopEverything();
  world_.reset();
  routines_.reset();
  hooks_.clear();
  currentEngine = previous_;
  World::SetCurrent(previous_ ? &previous_->world() : nullptr);
}

Engine* Engine::Current() { return currentEngine; }

Engine::HookId Engine::AddHook(FramePhase phase, std::function<void()> hook, HookOrder order) {
  const HookId id = nextHook_++;
  hooks_.push_back(std::make_unique<Hook>(Hook{id, phase, order, std::move(hook)}));
  std::stable_sort(hooks_.begin(), hooks_.end(), [](const auto& a, const auto& b) {
    return a->phase != b->phase ? a->phase < b->phase : a->order < b->order;
  });
  return id;
}

void Engine::RemoveHook(HookId id) {
  // Marked only: the hook may be the one running; it leaves the list at the end of the frame.
  for (auto& hook : hooks_)
    if (hook->id == id) hook->removed = true;
}

void Engine::RunHooks(FramePhase phase) {
  // Hooks may add or remove hooks; walk by index over the list as it grows.
  for (size_t i = 0; i < hooks_.size(); ++i) {
    Hook& hook = *hooks_[i];
    if (hook.phase != phase || hook.removed || !hook.fn) continue;
    World::CallbackScope scope(*world_);
    try {
      hook.fn();
    } catch (const std::exception& e) {
      Log::Error(std::string("Engine: a frame hook threw: ") + e.what());
    }
  }
}

void Engine::RunRoutines(RoutineScheduler::Pass pass) {
  // Routines are callbacks like any other: DestroyImmediate inside one is deferred, never frees the
  // routine's own owner under it.
  World::CallbackScope scope(*world_);
  routines_->RunPass(pass);
}

void Engine::Tick() {
  inFrame_ = true;
  world_->SetInFrame(true);
  clock_->AdvanceFrame();
  const double now = clock_->Now();
  const double delta = std::max(0.0, now - lastNow_);
  lastNow_ = now;
  Time::BeginFrame(now, delta);

  accumulator_ += Time::deltaTime();
  const double step = Time::fixedDeltaTime();
  // A tiny tolerance keeps 3 steps in 3 * step of float-rounded time.
  while (accumulator_ + 1e-7 >= step) {
    accumulator_ -= step;
    Time::BeginFixedStep();
    world_->RunFixedUpdate();
    RunHooks(FramePhase::FixedUpdate);
    RunHooks(FramePhase::PhysicsStep);
    RunRoutines(RoutineScheduler::Pass::FixedStep);
    Time::EndFixedStep();
  }
  if (accumulator_ < 0.0) accumulator_ = 0.0;

  RunHooks(FramePhase::Input);
  world_->RunStarts();
  world_->RunUpdate();
  RunHooks(FramePhase::Update);
  RunRoutines(RoutineScheduler::Pass::Update);
  RunHooks(FramePhase::Animation);
  world_->RunLateUpdate();
  RunHooks(FramePhase::LateUpdate);
  RunHooks(FramePhase::Render);
  RunRoutines(RoutineScheduler::Pass::EndOfFrame);
  RunHooks(FramePhase::EndOfFrame);
  world_->FlushDestroys();
  world_->ProcessSceneLoads();
  world_->SetInFrame(false);
  inFrame_ = false;
  RunHooks(FramePhase::FrameEnd);
  std::erase_if(hooks_, [](const auto& h) { return h->removed || !h->fn; });
}

void Engine::StepFrames(int frames) {
  for (int i = 0; i < frames; ++i) Tick();
}

void Engine::Simulate(double seconds) {
  const double end = clock_->Now() + seconds - 1e-9;
  while (clock_->Now() < end) Tick();
}

}  // namespace engine
