#pragma once
// The per-engine simulation behind Rigidbody, Collider, Joint and Physics: a service of each engine. Each engine physics step it: pushes kinematic, moved and
// static poses into the simulation, steps once by Time::fixedDeltaTime(), writes dynamic bodies'
// poses back to their Transforms, then delivers trigger and collision events (all after the step,
// at one point, so a handler may destroy what it touched).
#include <memory>

namespace engine {

class EngineContext;
struct PhysicsWorldImpl;

class PhysicsWorld {
 public:
  explicit PhysicsWorld(EngineContext& engine);
  ~PhysicsWorld();
  PhysicsWorld(const PhysicsWorld&) = delete;
  PhysicsWorld& operator=(const PhysicsWorld&) = delete;

  // The running engine's world; null without an engine and once it has gone at shutdown.
  static PhysicsWorld* Current();

  // One physics step of `seconds` (the engine calls it with the fixed step).
  void Step(float seconds);
  int bodyCount() const;
  int colliderCount() const;

  PhysicsWorldImpl& impl() { return *impl_; }

 private:
  std::unique_ptr<PhysicsWorldImpl> impl_;
};

}  // namespace engine
