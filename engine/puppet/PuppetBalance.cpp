/*
 * Decides when a puppet falls and how it gets up again, by steering the puppet's state and its
 * muscles' pin multipliers. FixedUpdate runs a cycle: Puppet until Knocked reports a fall,
 * Unpinned until the body has lain still long enough, GetUp while the pins return, then Puppet
 * again. timer_ is shared by the last two phases and set to 0 on entering each. Start forwards the
 * puppet's collision events to this component's own event.
 */
#include "engine/puppet/PuppetBalance.h"

#include <algorithm>

#include "engine/puppet/Puppet.h"
#include "engine/scene/Transform.h"
#include "engine/time/Time.h"

namespace engine {

PuppetBalance::PuppetBalance(Puppet* owner) : puppet(owner) {}

void PuppetBalance::Start() {
  // The flag prevents a second subscription, which would forward each contact twice. It stays
  // false without a puppet, so a later Start can still subscribe.
  if (!puppet || subscribed_) return;
  subscribed_ = true;
  const Ref<PuppetBalance> self(this);
  puppet->onMuscleCollision.Add(this, [self](const MuscleCollision& c) {
    if (self) self->onMuscleCollision.Invoke(c);
  });
}

bool PuppetBalance::Knocked() const {
  const float scale = puppet->targetAnimator ? puppet->targetAnimator->transform()->lossyScale().x : 1.f;
  for (const Muscle& m : puppet->muscles) {
    if (m.isDisconnected || !m.rigidbody) continue;
    if (m.group != MuscleGroup::Hips && m.group != MuscleGroup::Head) continue;
    if (m.group == MuscleGroup::Hips && m.pinWeightMlp < knockOutPin) return true;
    // The allowed distance grows with the target: at scale 2 it doubles. The caller must have
    // checked `puppet`.
    if (Vector3::Distance(m.rigidbody->position(), puppet->TargetPose(m.index).position) > knockOutDistance * scale)
      return true;
  }
  return false;
}

void PuppetBalance::LoseBalance() {
  // Works from State::Puppet only, so a call during a fall or while getting up changes nothing.
  if (!puppet || state_ != State::Puppet || puppet->state() == PuppetState::Dead) return;
  state_ = State::Unpinned;
  timer_ = 0.f;
  puppet->SetState(PuppetState::Unpinned);
  onLoseBalance.Invoke();
}

void PuppetBalance::GetUp() {
  const Muscle* hips = nullptr;
  for (const Muscle& m : puppet->muscles)
    if (!m.isDisconnected && m.rigidbody && (m.parent < 0 || m.group == MuscleGroup::Hips)) {
      hips = &m;
      break;
    }
  state_ = State::GetUp;
  timer_ = 0.f;
  if (hips && puppet->targetAnimator) {
    // Stand up where the body lies, facing the way it lies, at the target's own height.
    Transform* root = puppet->targetAnimator->transform();
    Vector3 at = hips->rigidbody->position();
    at.y = root->position().y;
    Vector3 facing = hips->rigidbody->rotation() * Vector3::forward();
    facing.y = 0.f;
    // If the hips' forward axis points almost straight up or down, nothing usable is left once it
    // is flattened, so the root keeps its rotation.
    const Quaternion turn = facing.sqrMagnitude() > 1e-6f ? Quaternion::LookRotation(facing.normalized()) : root->rotation();
    if (Rigidbody* body = root->GetComponent<Rigidbody>()) {
      body->SetPosition(at);
      body->SetRotation(turn);
    } else {
      root->SetPosition(at);
      root->SetRotation(turn);
    }
  }
  // Zeroed before the state turns Alive, which switches the pins back on; at full weight they
  // would yank the body upright.
  for (Muscle& m : puppet->muscles)
    if (!m.isDisconnected) m.pinWeightMlp = 0.f;
  puppet->SetState(PuppetState::Alive);
  onGetUp.Invoke();
}

void PuppetBalance::FixedUpdate() {
  if (!puppet) return;
  const float dt = Time::fixedDeltaTime();
  if (puppet->state() == PuppetState::Dead) return;  // a dead puppet neither falls nor gets up
  switch (state_) {
    case State::Puppet:
      // Recovery comes before the knock test, so the test sees the regained value.
      for (Muscle& m : puppet->muscles)
        if (!m.isDisconnected) m.pinWeightMlp = std::min(1.f, m.pinWeightMlp + regainPinSpeed * dt);
      if (Knocked()) LoseBalance();
      break;
    case State::Unpinned: {
      const Muscle* root = nullptr;
      for (const Muscle& m : puppet->muscles)
        if (!m.isDisconnected && m.rigidbody) {
          root = &m;
          break;
        }
      const bool still = !root || root->rigidbody->velocity().magnitude() < maxGetUpVelocity;
      // Any movement restarts the count: a delay of 1 s at 0.02 s steps needs about 50 still steps
      // in a row. It also runs while canGetUp is false, so setting that later can take effect at
      // once.
      timer_ = still ? timer_ + dt : 0.f;
      if (canGetUp && timer_ >= getUpDelay) GetUp();
      break;
    }
    case State::GetUp: {
      timer_ += dt;
      const float pin = getUpTime > 0.f ? std::min(1.f, timer_ / getUpTime) : 1.f;
      for (Muscle& m : puppet->muscles)
        if (!m.isDisconnected) m.pinWeightMlp = std::max(m.pinWeightMlp, pin);
      if (pin >= 1.f) {
        state_ = State::Puppet;
        onRegainBalance.Invoke();
      }
      break;
    }
  }
}

}  // namespace engine
