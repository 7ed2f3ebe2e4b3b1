#pragma once
// Moves its object along a spline at `followSpeed` units a second (world distance, so the speed
// is the same on long and short segments), within its clip range.
//
// Speed is signed: setting a negative speed turns the follower backward, a positive one forward
// (0 keeps the direction); each frame it moves |speed| × deltaTime in `direction`. At an end of
// its range: Default stops there, Loop jumps to the other end and goes on, PingPong turns round.
// onEndReached / onBeginningReached fire once per arrival (resting at the end fires nothing more;
// leaving and coming back fires again). Triggers of the spline are checked between the previous
// and the new percent of every move. Handlers may restart, retarget or disable the follower:
// the rest of that move is then dropped.
#include "engine/scene/Event.h"
#include "engine/spline/RotationModifier.h"
#include "engine/spline/Spline.h"
#include "engine/spline/SplineMotion.h"
#include "engine/spline/SplineSample.h"
#include "engine/spline/SplineUser.h"

namespace engine {

class SplineFollower : public SplineUser {
 public:
  enum class Wrap { Default, Loop, PingPong };

  Wrap wrapMode = Wrap::Default;
  // Moves each frame while set (and the behaviour is enabled).
  bool follow = true;
  // Face backward while moving backward; off keeps facing the spline's forward.
  bool applyDirectionRotation = true;
  SplineMotion motion;
  RotationModifier rotationModifier;
  Event<> onEndReached;
  Event<> onBeginningReached;

  float followSpeed() const { return followSpeed_; }
  void SetFollowSpeed(float speed);
  Spline::Direction direction() const { return direction_; }
  void SetDirection(Spline::Direction direction) { direction_ = direction; }

  // The sample the follower stands on (spline percent in result().percent).
  const SplineSample& result() const { return result_; }
  // Position within the clip range, 0..1.
  double clipPercent() const { return ClipPercent(result_.percent); }

  // Jumps to `startPercent` of the clip range (0 = its start) without triggers or end events.
  void Restart(double startPercent = 0.0);
  // Jumps to a clip percent; with checkTriggers the triggers between old and new positions fire.
  void SetPercent(double clipPercent, bool checkTriggers = false);
  // Jumps to `distance` world units from the start of the clip range.
  void SetDistance(float distance, bool checkTriggers = false);
  // Moves `distance` units in `direction` (a negative distance goes the other way), with
  // triggers, end events and wrapping. Does nothing without a spline.
  void Move(float distance);
  // Writes the pose for result() into the transform (as motion allows).
  void ApplyMotion();

 protected:
  void Run(float deltaTime) override;
  void OnSplineRebuilt() override;

 private:
  void Place(double splinePercent);
  void JumpTo(double splinePercent, bool checkTriggers);

  float followSpeed_ = 1.f;
  Spline::Direction direction_ = Spline::Direction::Forward;
  SplineSample result_;
  unsigned generation_ = 0;  // bumped by every jump and rebuild, so a running move can tell
};

}  // namespace engine
