/*
 * Drives the body in two halves: Update runs each frame, feeds the animator and measures its root
 * motion, while FixedUpdate runs each physics step and turns the input into movement and rotation.
 * They meet in rootSpeed_, so with rootMotion on a physics step uses the speed measured by the
 * latest Update.
 */
#include "engine/puppet/WalkToTargetController.h"

#include <cmath>

#include "engine/anim/Animator.h"
#include "engine/physics/Rigidbody.h"
#include "engine/puppet/Puppet.h"
#include "engine/puppet/PuppetBalance.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/time/Time.h"

namespace engine {
namespace {

Vector3 Flat(Vector3 v) { return {v.x, 0.f, v.z}; }

}  // namespace

Vector3 StraightLineNavigator::Step(Vector3 from, Vector3 to) const {
  const Vector3 d = Flat(to - from);
  return d.magnitude() > 1e-5f ? d.normalized() : Vector3::zero();
}

void WalkToTargetController::Awake() {
  // Only empty references are looked up, so ones assigned before Awake are kept.
  if (!body) body = Ref<Rigidbody>(GetComponent<Rigidbody>());
  if (!animator) animator = Ref<Animator>(GetComponent<Animator>());
}

void WalkToTargetController::Update() {
  if (!animator) return;
  const float frame = Time::deltaTime();
  // 0.03 m in a frame of 0.02 s gives 1.5 m/s; a frame of no length gives 0 instead of dividing by
  // zero.
  rootSpeed_ = frame > 0.f ? animator->deltaPosition().magnitude() / frame : 0.f;
  const Vector3 forward = transform()->forward();
  const Vector3 right = transform()->right();
  const Vector3 move = Flat(input.move);
  const float crawlMlp = input.crawling >= 0.5f ? 2.f : 1.f;
  animator->SetFloat("Forward", Vector3::Dot(move, forward) * input.legMlp * crawlMlp);
  animator->SetFloat("Right", Vector3::Dot(move, right));
  if (crawlSwitch) animator->SetFloat("Crawling", input.crawling);
}

void WalkToTargetController::FixedUpdate() {
  Rigidbody* rb = body.get();
  if (!rb) return;
  const float dt = Time::fixedDeltaTime();
  if (balance && balance->unpinned()) {
    // Fallen: the character waits over the body instead of walking away from it.
    lastVelocity_ = Vector3::zero();
    if (!rb->isKinematic()) rb->SetVelocity(Vector3(0.f, rb->velocity().y, 0.f));
    return;
  }
  // Returning here skips the turn as well, and lastVelocity_ keeps its earlier value.
  if (input.isKnockBack && fullRootMotion) return;
  Vector3 move = Flat(input.move);
  // NaN or infinity in the input means standing still, so it never reaches the body's velocity.
  if (!std::isfinite(move.x) || !std::isfinite(move.z)) move = Vector3::zero();
  float speed = moveSpeed;
  if (rootMotion && animator) speed = rootSpeed_;
  if (input.crawling >= 0.5f) speed *= crawlSpeedMlp;
  lastVelocity_ = move * speed;
  if (!rb->isKinematic()) rb->SetVelocity(Vector3(lastVelocity_.x, rb->velocity().y, lastVelocity_.z));
  else rb->MovePosition(rb->position() + lastVelocity_ * dt);
  Vector3 look = input.hasLookPos ? Flat(input.lookPos - rb->position()) : move;
  // The length is squared: under 0.0001 there is no usable heading, and the body keeps its facing.
  if (look.sqrMagnitude() > 1e-8f) {
    const Quaternion to = Quaternion::LookRotation(look.normalized());
    // At 360 degrees per second and a step of 0.02 s the body turns at most 7.2 degrees.
    rb->MoveRotation(Quaternion::RotateTowards(rb->rotation(), to, turnSpeed * dt));
  }
}

}  // namespace engine
