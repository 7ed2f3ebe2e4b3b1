#pragma once
// Walks a character body by its input: the move vector (world, horizontal; its length is the share
// of full speed), a look position to turn to, the leg multiplier and crawl value that the
// animation reads, and a knock-back flag. Each physics step it sets the body's horizontal velocity
// (gravity keeps the vertical part) and turns the body; with fullRootMotion and isKnockBack set it
// leaves the velocity to whoever pushes. With rootMotion the speed comes from the animator's root
// motion instead of moveSpeed. Each frame it writes the animator floats "Forward" (forward motion
// times legMlp, doubled while crawling at 0.5 or more), "Right" and, with crawlSwitch, "Crawling".
// While its balance reports unpinned the body stops and follows the fallen puppet.
#include "engine/math/Vector3.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/Ref.h"

namespace engine {

class Animator;
class PuppetBalance;
class Rigidbody;

struct WalkInput {
  Vector3 move;
  Vector3 lookPos;
  bool hasLookPos = false;
  float legMlp = 1.f;
  float crawling = 0.f;
  bool isKnockBack = false;
};

class WalkToTargetController : public Behaviour {
 public:
  Ref<Rigidbody> body;
  Ref<Animator> animator;
  Ref<PuppetBalance> balance;
  WalkInput input;
  float moveSpeed = 1.5f;   // m/s at a move of length 1
  float turnSpeed = 360.f;  // degrees per second
  bool rootMotion = false;
  bool fullRootMotion = false;
  bool crawlSwitch = false;
  float crawlSpeedMlp = 0.4f;  // speed share while crawling

  // The horizontal velocity the last step asked for.
  Vector3 lastVelocity() const { return lastVelocity_; }

 protected:
  void Awake() override;
  void Update() override;
  void FixedUpdate() override;

 private:
  Vector3 lastVelocity_;
  float rootSpeed_ = 0.f;
};

// The straight-line stand-in for a path navigator: the next step towards a target is the
// horizontal direction to it, while seeking.
class StraightLineNavigator {
 public:
  bool seeking = false;
  // The normalised horizontal step from `from` to `to`; zero when they meet.
  Vector3 Step(Vector3 from, Vector3 to) const;
};

}  // namespace engine
