/*
 * Drives a glove and its spring from the percentage a rotating pole reports. Start records the
 * resting and compressed poses and then subscribes; UpdateSubscriber blends between them until the
 * turn is full, when it hands the movement to the Release routine. From then on isReleasing shuts
 * out further percentages, so the two never move the glove against each other.
 */
#include "game/track/PercentageSubsciberPunchingGlove.h"

#include <algorithm>
#include <limits>

#include "engine/time/Time.h"
#include "game/track/StickableRotatingPole.h"

namespace quiver {

engine::Transform* PercentageSubsciberPunchingGlove::Glove() const {
  return punchingGlove ? punchingGlove->transform() : nullptr;
}

void PercentageSubsciberPunchingGlove::Start() {
  engine::Transform* glove = Glove();
  if (!glove) return;
  initialGlovePosition = glove->position();
  // Without a compressed position both poses are the same, and the glove stays in place while the
  // pole turns.
  compressedGlovePosition = maxCompressedPosition ? maxCompressedPosition->position() : initialGlovePosition;
  if (springTransform) initialSpringScale = springTransform->localScale();
  compressedSpringScale = initialSpringScale;
  const engine::Vector3 polePosition = poleTransform ? poleTransform->position() : engine::Vector3::zero();
  const float initialLength = (initialGlovePosition - polePosition).magnitude();
  // A glove standing on the pole cannot shorten its spring by a ratio.
  if (initialLength > 0.00001f)
    compressedSpringScale.y *= (compressedGlovePosition - polePosition).magnitude() / initialLength;
  if (punchingGlove) punchingGlove->EndRelease();
  if (StickableRotatingPole* p = pole.get()) p->AddSubscriber(this);
}

void PercentageSubsciberPunchingGlove::UpdateSubscriber(float percentage) {
  if (isReleasing) return;
  engine::Transform* glove = Glove();
  if (!glove) return;
  const float poleX = poleTransform ? poleTransform->position().x : glove->position().x;
  // One minus the smallest denormal rounds back to 1 in float, so this asks for a full 1; 0.999
  // still takes the blend below.
  if (percentage >= 1.f - std::numeric_limits<float>::denorm_min()) {
    glove->SetPosition(compressedGlovePosition);
    if (engine::Transform* spring = springTransform.get()) {
      spring->SetLocalScale(compressedSpringScale);
      engine::Vector3 p = spring->position();
      p.x = (poleX + glove->position().x) / 2.f;
      spring->SetPosition(p);
    }
    // Set before the routine starts, so a percentage arriving during the punch returns at the top.
    isReleasing = true;
    if (punchingGlove) punchingGlove->StartRelease();
    if (releaseRoutine_.IsRunning()) StopRoutine(releaseRoutine_);
    releaseRoutine_ = StartRoutine(Release(), "PercentageSubsciberPunchingGlove.Release");
    return;
  }
  const float p = std::clamp(percentage, 0.f, 1.f);
  // Blending from the recorded ends rather than the current position lets a falling percentage
  // move the glove back; 0.25 puts it a quarter of the way.
  glove->SetPosition(initialGlovePosition + (compressedGlovePosition - initialGlovePosition) * p);
  if (engine::Transform* spring = springTransform.get()) {
    spring->SetLocalScale(initialSpringScale + (compressedSpringScale - initialSpringScale) * p);
    engine::Vector3 position = spring->position();
    const float mid = (poleX + glove->position().x) / 2.f;
    position.x += (mid - position.x) * p;
    spring->SetPosition(position);
  }
}

engine::Routine PercentageSubsciberPunchingGlove::Release() {
  engine::Transform* glove = Glove();
  if (!glove) co_return;
  const engine::Vector3 start = glove->position();
  const engine::Vector3 end = releaseTargetPosition ? releaseTargetPosition->position() : start;
  const engine::Vector3 polePosition = poleTransform ? poleTransform->position() : start;
  const engine::Vector3 startScale = springTransform ? springTransform->localScale() : engine::Vector3::one();
  const float startLength = (start - polePosition).magnitude();
  // Keeps the spring centred between pole and glove and stretches it by the change in length: a
  // start length of 1 grown to 4 gives four times the starting y scale. The captured locals live
  // in the coroutine frame, so they last across the waits.
  auto placeSpring = [&](engine::Vector3 glovePosition) {
    engine::Transform* spring = springTransform.get();
    if (!spring) return;
    spring->SetPosition((polePosition + glovePosition) / 2.f);
    engine::Vector3 scale = startScale;
    if (startLength > 0.00001f) scale.y *= (glovePosition - polePosition).magnitude() / startLength;
    spring->SetLocalScale(scale);
  };
  float elapsed = 0.f;
  while (elapsed <= releaseDuration) {
    // A duration of 0 still makes one pass, reading the curve at 1 instead of dividing by zero.
    const float a = releaseAnimationCurve.Evaluate(releaseDuration > 0.f ? elapsed / releaseDuration : 1.f);
    // The raw glove pointer was taken before the waits, so the Ref is checked again each time
    // before it is used.
    if (!punchingGlove) co_return;
    glove->SetPosition(start + (end - start) * a);
    placeSpring(glove->position());
    co_await engine::WaitForFixedUpdate{};
    elapsed += engine::Time::fixedDeltaTime();
  }
  if (!punchingGlove) co_return;
  placeSpring(end);
  // Steps rarely land exactly on the duration, so the end pose is set outright before EndRelease.
  glove->SetPosition(end);
  punchingGlove->EndRelease();
}

}  // namespace quiver
