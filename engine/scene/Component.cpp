/*
 * Forwards a component's questions to its GameObject and its enabled changes to the world.
 * Behaviour's routine calls go to the scheduler of the object's own world, while the singleton
 * helpers look up a world through World::Find at each call. Whatever reads gameObject_ needs the
 * component to be attached first, so a constructor can't use it.
 */
#include "engine/scene/Component.h"

#include "engine/log/Log.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/World.h"
#include "engine/time/RoutineScheduler.h"

namespace engine {

Component::~Component() = default;

Transform* Component::transform() const { return gameObject_->transform(); }
const std::string& Component::name() const { return gameObject_->name(); }
const std::string& Component::tag() const { return gameObject_->tag(); }
bool Component::CompareTag(std::string_view tag) const { return gameObject_->CompareTag(tag); }

// A dying object counts as inactive here even while its activeInHierarchy flag is still set.
// enabled_ starts true, so a component without a switch follows its object alone.
bool Component::isActiveAndEnabled() const { return enabled_ && gameObject_->activeInHierarchy() && !gameObject_->dying_; }

void Component::ChangeEnabled(bool enabled) { gameObject_->world().ChangeEnabled(*this, enabled); }

size_t Component::NewSingletonKey() { return World::NewSingletonKey(); }

Component* Component::RunningSingleton(size_t key) {
  World* world = World::Find();
  return world ? world->Singleton(key) : nullptr;
}

void Component::SetRunningSingleton(size_t key, Component* instance) {
  if (World* world = World::Find()) world->SetSingleton(key, instance);
}

Behaviour::~Behaviour() = default;

// Runs in the constructor, so the flag is set before Attach hands the component to the world.
void Behaviour::MarkBehaviour() { isBehaviour_ = true; }

RoutineHandle Behaviour::StartRoutine(Routine routine, std::string label) {
  RoutineScheduler* scheduler = gameObject()->world().routines();
  if (!scheduler) {
    Log::Error("Routine on '" + name() + "' cannot start: no engine is running");
    return {};
  }
  if (!gameObject()->activeInHierarchy() || gameObject()->dying_ || !IsAlive()) {
    Log::Warning("Routine on '" + name() + "' couldn't be started because the object is inactive");
    return {};
  }
  // The first step runs inside this call, under the callback guard like every later step.
  World::CallbackScope scope(gameObject()->world());
  // `this` is the owner key: StopAllRoutines and RunningRoutineCount pass the same pointer to find
  // the routine.
  return scheduler->Start(this, std::move(routine), std::move(label));
}

void Behaviour::StopRoutine(RoutineHandle handle) {
  if (auto* scheduler = gameObject()->world().routines()) scheduler->Stop(handle);
}

void Behaviour::StopAllRoutines() {
  if (auto* scheduler = gameObject()->world().routines()) scheduler->StopAll(this);
}

size_t Behaviour::RunningRoutineCount() const {
  auto* scheduler = gameObject()->world().routines();
  return scheduler ? scheduler->RunningCount(this) : 0;
}

}  // namespace engine
