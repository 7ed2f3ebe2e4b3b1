/*
 * Sets a particle system's start lifetime from the straight-line distance between this object and
 * a target, once at start and again on each call of Adjust.
 */
#pragma once
// Stretches the belt particle's lifetime so that its particles reach the door station.
#include "engine/render/ParticleSystem.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/Ref.h"
#include "engine/scene/Transform.h"

namespace quiver {

class ConveyorBeltParticleAutoAdjust : public engine::Behaviour {
 public:
  engine::Ref<engine::ParticleSystem> beltParticle;
  engine::Ref<engine::Transform> targetToReach;

  void Adjust() {
    engine::ParticleSystem* particle = beltParticle.get();
    engine::Transform* target = targetToReach.get();
    // The speed test also guards the division below against zero.
    if (!particle || !target || particle->main().startSpeed <= 0.f) return;
    const float distance = (target->position() - transform()->position()).magnitude();
    // Travel time stretched by 2.2: 10 units at speed 5 take 2 s, so the lifetime becomes 4.4 s.
    particle->main().startLifetime = distance / particle->main().startSpeed * 2.2f;
  }

 protected:
  void Start() override { Adjust(); }
};

}  // namespace quiver
