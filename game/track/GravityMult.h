#pragma once
// Extra gravity on a body: stronger while it falls, weaker while it rises, on top of the engine's.
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/Ref.h"
#include "engine/time/Time.h"

namespace quiver {

class GravityMult : public engine::Behaviour {
 public:
  float fallingSpeedMultiplier = 2.f;
  float risingSpeedMultiplier = 1.5f;
  engine::Ref<engine::Rigidbody> rb;
  bool isFalling = false;

 protected:
  void Start() override { rb = engine::Ref<engine::Rigidbody>(GetComponent<engine::Rigidbody>()); }
  void FixedUpdate() override {
    engine::Rigidbody* body = rb.get();
    if (!body) return;
    engine::Vector3 v = body->velocity();
    if (v.y == 0.f) return;
    isFalling = v.y < 0.f;
    v += engine::Physics::gravity() * ((isFalling ? fallingSpeedMultiplier : risingSpeedMultiplier) * engine::Time::fixedDeltaTime());
    body->SetVelocity(v);
  }
};

}  // namespace quiver
