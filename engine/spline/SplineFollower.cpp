/*
 * Moves an object along a spline and keeps its last sample in result_. Jumps place it at once;
 * moves are cut into legs that run up to a clip end at most, fire the triggers passed and then
 * stop, loop or turn back. Handlers run in the middle of a move, so jumps and rebuilds raise
 * generation_, which tells the running move to give up. The transform is written by ApplyMotion
 * once the percent is settled.
 */
#include "engine/spline/SplineFollower.h"

#include <algorithm>
#include <cmath>

#include "engine/scene/Ref.h"

namespace engine {

namespace {
// A move that keeps wrapping (Loop, PingPong) stops after this many passes in one call.
constexpr int kMaxLegsPerMove = 64;
}  // namespace

void SplineFollower::SetFollowSpeed(float speed) {
  followSpeed_ = speed;
  if (speed > 0.f) direction_ = Spline::Direction::Forward;
  if (speed < 0.f) direction_ = Spline::Direction::Backward;
}

void SplineFollower::Place(double splinePercent) {
  if (SplineComputer* s = spline()) s->Evaluate(std::clamp(splinePercent, clipStart(), clipEnd()), result_);
}

void SplineFollower::JumpTo(double splinePercent, bool checkTriggers) {
  SplineComputer* s = spline();
  if (!s) return;
  ++generation_;
  // Read before Place overwrites it, as the triggers need both ends of the jump.
  const double previous = result_.percent;
  Place(splinePercent);
  ApplyMotion();
  if (checkTriggers) s->CheckTriggers(previous, result_.percent, this);
}

void SplineFollower::Restart(double startPercent) { JumpTo(UnclipPercent(startPercent), false); }

void SplineFollower::SetPercent(double percent, bool checkTriggers) { JumpTo(UnclipPercent(percent), checkTriggers); }

void SplineFollower::SetDistance(float distance, bool checkTriggers) {
  SplineComputer* s = spline();
  if (!s) return;
  JumpTo(s->Travel(clipStart(), distance, Spline::Direction::Forward), checkTriggers);
}

void SplineFollower::Move(float distance) {
  SplineComputer* s = spline();
  if (!s || distance == 0.f || !std::isfinite(distance)) return;
  // A negative distance travels against direction_ without changing it, so the facing stays.
  Spline::Direction dir = distance > 0.f ? direction_ : Spline::Opposite(direction_);
  float remaining = std::fabs(distance);
  const Ref<SplineFollower> self(this);
  const unsigned generation = generation_;
  // A handler may destroy, restart or retarget the follower, or change its spline.
  auto interrupted = [&] { return !self || generation != generation_ || spline() != s; };

  double percent = std::clamp(result_.percent, clipStart(), clipEnd());
  for (int leg = 0; leg < kMaxLegsPerMove && remaining > 0.f; ++leg) {
    const bool forward = dir == Spline::Direction::Forward;
    const double bound = forward ? clipEnd() : clipStart();
    // Already resting at the end is no new arrival, so the end event is not raised again on each
    // further move.
    const bool startsAtBound = forward ? percent >= bound : percent <= bound;
    const float room = s->CalculateLength(percent, bound);
    const double previous = percent;
    bool reached = false;
    // With 3 units of room, a move of 5 uses 3, keeps 2 and spends them on the next leg if the
    // mode wraps.
    if (remaining < room) {
      const double next = s->Travel(percent, remaining, dir);
      percent = forward ? std::min(next, bound) : std::max(next, bound);
      remaining = 0.f;
      reached = percent == bound;  // the table's rounding can land on the end from just short of it
    } else {
      percent = bound;
      remaining -= room;
      reached = true;
    }
    Place(percent);
    s->CheckTriggers(previous, percent, this);
    if (interrupted()) return;
    if (!reached) break;
    if (!startsAtBound) {
      if (forward)
        onEndReached.Invoke();
      else
        onBeginningReached.Invoke();
      if (interrupted()) return;
    }
    // A clip of no length has no room, so wrapping would repeat without using up the distance.
    if (wrapMode == Wrap::Default || CalculateLength() <= 1e-6f) break;
    if (wrapMode == Wrap::Loop) {
      percent = forward ? clipStart() : clipEnd();
      Place(percent);
    } else {
      // Both must flip: direction_ lasts after the move and sets the facing, while dir steers the
      // legs left in this one.
      direction_ = Spline::Opposite(direction_);
      dir = Spline::Opposite(dir);
    }
  }
  ApplyMotion();
}

void SplineFollower::ApplyMotion() {
  if (!spline()) return;
  Transform* t = transform();
  // Read even when position is not applied, since the rotation modifier takes it.
  const Vector3 position = motion.applyPosition ? motion.OffsetPosition(result_) : t->position();
  if (motion.applyPosition) t->SetPosition(position);
  if (!motion.applyRotation) return;
  const bool facingBack = direction_ == Spline::Direction::Backward && applyDirectionRotation;
  const Vector3 forward = facingBack ? -result_.forward : result_.forward;
  Quaternion rotation = Quaternion::LookRotation(forward, result_.up) * Quaternion::Euler(motion.rotationOffset);
  rotation = rotationModifier.Apply(rotation, position, result_.up, clipPercent());
  t->SetRotation(rotation);
}

void SplineFollower::Run(float deltaTime) {
  if (!follow || !spline() || deltaTime <= 0.f) return;
  Move(std::fabs(followSpeed_) * deltaTime);
}

void SplineFollower::OnSplineRebuilt() {
  // Stops a move that was under way when a handler caused this rebuild; its percents and lengths
  // belong to the old curve.
  ++generation_;
  if (!spline()) return;
  Place(result_.percent);
  if (enabled()) ApplyMotion();
}

}  // namespace engine
