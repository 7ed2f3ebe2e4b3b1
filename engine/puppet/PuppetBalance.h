#pragma once
// The balance of a living puppet: it loses its balance when hits have unpinned its hips or its
// hips or head are knocked too far from their targets, lies unpinned, and gets up once it has
// lain still for getUpDelay (while canGetUp): the target is moved to where the body lies, the pins
// come back over getUpTime and it stands again. Re-raises the puppet's muscle collisions.
#include "engine/puppet/MuscleCollision.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/Event.h"
#include "engine/scene/Ref.h"

namespace engine {

class Puppet;

class PuppetBalance : public Behaviour {
 public:
  enum class State { Puppet = 0, Unpinned = 1, GetUp = 2 };

  explicit PuppetBalance(Puppet* puppet = nullptr);

  Ref<Puppet> puppet;
  bool canGetUp = true;         // the get-up switch
  float knockOutDistance = 0.6f;  // metres (times the target's scale) of hips or head from target
  float knockOutPin = 0.25f;      // hips pin multiplier below which balance is lost
  float regainPinSpeed = 1.f;     // pin multiplier regained per second while standing
  float getUpDelay = 1.f;         // seconds lying still before getting up
  float maxGetUpVelocity = 0.5f;  // hips speed below which it counts as lying still
  float getUpTime = 0.5f;         // seconds of the pins coming back

  State state() const { return state_; }
  bool unpinned() const { return state_ != State::Puppet; }

  Event<> onLoseBalance;
  Event<> onGetUp;
  Event<> onRegainBalance;
  Event<const MuscleCollision&> onMuscleCollision;

  // Now, whatever the hits: falls (Puppet state only).
  void LoseBalance();

 protected:
  void Start() override;
  void FixedUpdate() override;

 private:
  void GetUp();
  bool Knocked() const;

  State state_ = State::Puppet;
  float timer_ = 0.f;
  bool subscribed_ = false;
};

}  // namespace engine
