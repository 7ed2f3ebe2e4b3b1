/*
 * Spends a fixed angle, angleLeft, using speed supplied by stuck arrows. Stick only adds to the
 * speed; FixedUpdate does the turning, then informs the plates and the subscribers, then lets the
 * speed decay. Start must run first, since it hands the pole to its plates and hides the finish
 * objects.
 */
#include "game/track/StickableRotatingPole.h"

#include <algorithm>
#include <limits>

#include "engine/math/Quaternion.h"
#include "engine/physics/Rigidbody.h"
#include "engine/time/Time.h"
#include "game/runner/BulletInGame.h"
#include "game/runner/BulletInMagazine.h"
#include "game/track/StickableRotatingPoleTarget.h"

namespace quiver {

void StickableRotatingPole::Start() {
  angleLeft = lastAngle;
  for (const auto& target : poleTargets)
    if (target) target->Init(this);
  for (const auto& object : maxObjs)
    if (object) object->SetActive(false);
}

void StickableRotatingPole::AddSubscriber(IPercentageSubscriber* subscriber) {
  if (!subscriber) return;
  // A subscriber that is not a component is kept as a bare pointer, so it must outlive the pole's
  // updates.
  auto* component = dynamic_cast<engine::Component*>(subscriber);
  subscribers_.push_back({engine::Ref<engine::Component>(component), component != nullptr, subscriber});
}

void StickableRotatingPole::Stick(BulletInGame* arrow, engine::Rigidbody* stuckRb, engine::Vector3, engine::Vector3) {
  const float momentum = arrow && arrow->BulletTemplate() ? arrow->BulletTemplate()->GetMomentum() : 0.f;
  if (stuckRb)
    if (StickableRotatingPoleTarget* target = stuckRb->gameObject()->GetComponent<StickableRotatingPoleTarget>())
      if (engine::GameObject* particle = target->hitParticle.get()) {
        particle->SetActive(false);
        particle->SetActive(true);
      }
  currentAngularVelocity += momentum * oneUnitMomentumAngularVelocity;
}

void StickableRotatingPole::FixedUpdate() {
  if (didFinish_) return;
  // When turning uses up the angle, the finish comes one step later, after plates and subscribers
  // have been updated with the final share of 1.
  if (angleLeft <= std::numeric_limits<float>::denorm_min()) {
    didFinish_ = true;
    onFinish.Invoke();
    for (const auto& object : maxObjs)
      if (object) {
        object->SetActive(false);
        object->SetActive(true);
      }
    if (AsymmetricalBump* bump = maxBump.get()) bump->Activate();
    return;
  }
  const float dt = engine::Time::fixedDeltaTime();
  if (currentAngularVelocity > 0.f) {
    float step = currentAngularVelocity * dt;
    // The last step is cut to what is left: at speed 90 and 0.02 seconds a step is 1.8 degrees,
    // but with 1 degree left it turns 1 and the speed drops to 0.
    if (angleLeft < step) {
      step = angleLeft;
      currentAngularVelocity = 0.f;
    }
    angleLeft -= step;
    if (engine::Transform* turning = turningTransform.get())
      turning->SetLocalRotation(engine::Quaternion::AngleAxis(step, axis) * turning->localRotation());
  }
  for (const auto& target : poleTargets)
    if (target) target->RotationUpdated();
  const float p = GetPercentage();
  // A subscriber that went away is dropped rather than called.
  subscribers_.erase(std::remove_if(subscribers_.begin(), subscribers_.end(),
                                    [](const Subscriber& s) { return s.owned && !s.owner; }),
                     subscribers_.end());
  // Callbacks run over a copy, so one that adds a subscriber cannot disturb the loop. The handle
  // is tested again because an earlier callback may have destroyed a later component.
  const std::vector<Subscriber> subscribers = subscribers_;
  for (const Subscriber& s : subscribers)
    if (!s.owned || s.owner) s.subscriber->UpdateSubscriber(p);
  currentAngularVelocity = std::max(currentAngularVelocity - angularVelocityDecreaseEverySecond * dt, 0.f);
}

}  // namespace quiver
