#pragma once
// An active ragdoll: one muscle (rigid body and joint) per bone of a target skeleton, driven each
// physics step towards the pose that the target animator samples. Pins pull each body towards its
// bone's world position; muscles turn each body towards its bone's rotation relative to its parent
// muscle. Both are implicit springs with dampers, stable for any strength. Weights: the puppet's
// pinWeight and muscleWeight times each muscle's own and its hit multipliers.
//
// The muscle bodies live under the puppet's own object, which must not be moved (moving a dynamic
// body's parent teleports it); the target (the animator's object) is what walks. Muscle indices
// stay valid for the puppet's life: a disconnected muscle keeps its slot.
#include <memory>
#include <string_view>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/puppet/Muscle.h"
#include "engine/puppet/MuscleCollision.h"
#include "engine/puppet/PuppetRig.h"
#include "engine/puppet/PuppetTypes.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/Event.h"

namespace engine {

class Puppet : public Behaviour {
 public:
  // Makes a muscle object under `puppetObject` for every muscle of `rig`, posed on `target`'s
  // current pose (its skeleton is set to the rig's when it has none), on `layer`, and the Puppet.
  static Puppet* Build(GameObject& puppetObject, const PuppetRig& rig, Animator* target, int layer);

  Ref<Animator> targetAnimator;  // its object is the target root; its skeleton names the bones
  std::vector<Muscle> muscles;

  float pinWeight = 1.f;     // 0..1
  float muscleWeight = 1.f;  // 0..1
  float muscleSpring = 100.f;  // angular stiffness per unit weight (1/s^2)
  float muscleDamper = 20.f;   // angular damping per unit weight (1/s)
  float pinSpring = 400.f;     // positional stiffness per unit weight (1/s^2)
  float pinDamper = 40.f;      // positional damping per unit weight (1/s)
  float deadMuscleWeight = 0.02f;      // what the muscles fade to when dead
  float unpinnedMuscleWeight = 0.5f;   // ... and when unpinned
  float stateTransitionTime = 0.5f;    // seconds of the fade
  // A hit lowers the struck muscle's pin multiplier by unpin * hitUnpinScale, its parent's and
  // children's by the share below of that.
  float hitUnpinScale = 0.2f;
  float unpinParents = 0.5f;
  float unpinChildren = 0.5f;

  PuppetState state() const { return state_; }
  void SetState(PuppetState state);
  PuppetMode mode() const { return mode_; }
  void SetMode(PuppetMode mode);
  // True while the muscle strength still fades towards the state's level.
  bool isBlending() const { return stateMuscleWeight_ != StateMuscleTarget(); }
  bool isAlive() const { return state_ == PuppetState::Alive; }

  int FindMuscle(std::string_view name) const;
  std::vector<int> MusclesOfGroup(MuscleGroup group) const;
  bool IsValidMuscle(int index) const { return index >= 0 && index < static_cast<int>(muscles.size()); }
  // The world pose the muscle is driven to (its body's pose for a disconnected muscle).
  BonePose TargetPose(int index) const;

  // Unpins the muscle (and less its neighbours) and pushes its body with `force` at `position`
  // for one step. Ignored for an unknown or disconnected muscle.
  void Hit(int muscleIndex, float unpin, Vector3 force, Vector3 position);
  // Cuts the muscle and every muscle below it off the puppet; onMuscleDisconnected is raised for
  // each, parent before children, after all of them are cut. Already cut muscles are skipped.
  void DisconnectMuscleRecursive(int index, MuscleDisconnectMode mode = MuscleDisconnectMode::Sever);
  // As a disconnect, for good; raises onMuscleRemoved.
  void RemoveMuscleRecursive(int index);

  // Moves the target root and every connected muscle by the same rigid move; velocities 0.
  void Teleport(Vector3 position, Quaternion rotation);
  // Puts every connected muscle on its target pose at rest and restores the hit multipliers.
  void ResetToTarget();

  Event<const Muscle&> onMuscleDisconnected;
  Event<const Muscle&> onMuscleRemoved;
  Event<const MuscleCollision&> onMuscleCollision;

  // From the muscles' broadcasters.
  void ReportCollision(int muscleIndex, const Collision& collision, bool stay);

 protected:
  void OnEnable() override;
  void FixedUpdate() override;

 private:
  float StateMuscleTarget() const;
  void ComputeTargets(std::vector<BonePose>& out) const;
  void ApplyModeToMuscle(const Muscle& m) const;
  void CollectSubtree(int index, std::vector<int>& out) const;
  void Cut(int index, MuscleDisconnectMode mode, bool remove);

  PuppetState state_ = PuppetState::Alive;
  PuppetMode mode_ = PuppetMode::Active;
  float stateMuscleWeight_ = 1.f;
  std::vector<BonePose> targets_;
  std::vector<Vector3> previousTargets_;
  bool havePrevious_ = false;
  mutable std::vector<BonePose> rootSpace_;
};

}  // namespace engine
