/*
 * Builds a ragdoll from a rig and, each physics step, pushes its bodies towards the pose of a
 * target animator. Build fills `muscles` so that a muscle's index is its slot and a parent comes
 * before its children. ComputeTargets turns the animator's pose into world poses; FixedUpdate
 * compares the bodies with them and adds velocity changes scaled by the weights. Hits lower those
 * weights, and cuts mark muscles as disconnected, which the drive then skips. The target velocity
 * comes from the previous step's positions, which ResetToTarget and Teleport mark as unusable.
 */
#include "engine/puppet/Puppet.h"

#include <algorithm>
#include <cmath>

#include "engine/log/Log.h"
#include "engine/math/Mathf.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Physics.h"
#include "engine/puppet/MuscleCollisionBroadcaster.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/time/Time.h"

namespace engine {
namespace {

// The rotation `q` as an axis times its angle in radians, the short way round.
Vector3 RotationVector(Quaternion q) {
  // q and -q are the same rotation, but w < 0 describes the long way. A turn of 270 degrees has w
  // = -0.71; negated, it becomes 90 degrees about the opposite axis.
  if (q.w < 0.f) q = {-q.x, -q.y, -q.z, -q.w};
  const float s = std::sqrt(q.x * q.x + q.y * q.y + q.z * q.z);
  // Near identity the axis is undefined, and angle / s would divide by zero.
  if (s < 1e-7f) return Vector3::zero();
  const float angle = 2.f * std::atan2(s, q.w);
  return Vector3(q.x, q.y, q.z) * (angle / s);
}

// The velocity change of an implicit (backward Euler) spring and damper over one step: stable for
// any stiffness k and damping c.
Vector3 SpringStep(Vector3 error, Vector3 relativeVelocity, float k, float c, float dt) {
  // Comes from solving dv = dt * (k * (error - dt * (v + dv)) - c * (v + dv)) for dv. With k =
  // 400, c = 40, dt = 0.02, an error of 0.1 and no relative velocity: the denominator is 1 + 0.8 +
  // 0.16 = 1.96 and dv = 0.8 / 1.96, about 0.41.
  const float denominator = 1.f + c * dt + k * dt * dt;
  return (error * (k * dt) - relativeVelocity * (c * dt + k * dt * dt)) / denominator;
}

// NaN and both infinities become 0, so a broken weight switches a drive off instead of spreading
// into the velocities.
float Clamp01(float v) { return std::isfinite(v) ? std::clamp(v, 0.f, 1.f) : 0.f; }

}  // namespace

Puppet* Puppet::Build(GameObject& puppetObject, const PuppetRig& rig, Animator* target, int layer) {
  auto* puppet = puppetObject.AddComponent<Puppet>();
  puppet->targetAnimator = Ref<Animator>(target);
  // Has to precede ComputeTargets: without a skeleton there are no poses, and the bodies would
  // start on a default BonePose. The rig's bone numbers index the target's poses, so a target that
  // brings its own skeleton must number its bones as the rig does.
  if (target && !target->skeleton() && rig.skeleton) target->SetSkeleton(rig.skeleton);
  std::vector<BonePose> poses;
  puppet->ComputeTargets(poses);
  // Maps a bone to its muscle, -1 for none. Without a rig skeleton the map is empty, so the loop
  // skips every definition and the puppet has no muscles.
  std::vector<int> muscleOfBone(rig.skeleton ? static_cast<size_t>(rig.skeleton->boneCount()) : 0u, -1);
  for (const MuscleDef& def : rig.muscles) {
    if (def.bone < 0 || static_cast<size_t>(def.bone) >= muscleOfBone.size()) continue;
    Muscle m;
    m.index = static_cast<int>(puppet->muscles.size());
    m.bone = def.bone;
    m.name = rig.skeleton->bone(def.bone).name;
    m.group = def.group;
    // Climbs past bones without a muscle to the nearest ancestor that has one. Only muscles
    // already made are found, so the rig must list parents before children; a muscle listed too
    // early attaches higher up or becomes a root.
    for (int b = rig.skeleton->bone(def.bone).parent; b >= 0; b = rig.skeleton->bone(b).parent)
      if (muscleOfBone[static_cast<size_t>(b)] >= 0) {
        m.parent = muscleOfBone[static_cast<size_t>(b)];
        break;
      }
    muscleOfBone[static_cast<size_t>(def.bone)] = m.index;

    GameObject* go = GameObject::Create(m.name, puppetObject.transform());
    go->SetLayer(layer);
    const BonePose pose = static_cast<size_t>(def.bone) < poses.size() ? poses[static_cast<size_t>(def.bone)] : BonePose{};
    // Posed before the body and joint are added, so both begin at the target pose.
    go->transform()->SetPosition(pose.position);
    go->transform()->SetRotation(pose.rotation);
    auto* rb = go->AddComponent<Rigidbody>();
    rb->SetMass(def.mass);
    rb->SetMaxAngularVelocity(50.f);
    rb->SetAngularDrag(0.5f);
    m.rigidbody = Ref<Rigidbody>(rb);
    if (def.box) {
      auto* box = go->AddComponent<BoxCollider>();
      box->SetSize(def.size);
      box->SetCenter(def.center);
      m.collider = Ref<Collider>(box);
    } else {
      auto* capsule = go->AddComponent<CapsuleCollider>();
      capsule->SetRadius(def.radius);
      capsule->SetHeight(def.height);
      capsule->SetDirection(def.direction);
      capsule->SetCenter(def.center);
      m.collider = Ref<Collider>(capsule);
    }
    if (m.parent >= 0) {
      auto* joint = go->AddComponent<ConfigurableJoint>();
      joint->SetConnectedBody(puppet->muscles[static_cast<size_t>(m.parent)].rigidbody.get());
      joint->SetXMotion(ConfigurableJointMotion::Locked);
      joint->SetYMotion(ConfigurableJointMotion::Locked);
      joint->SetZMotion(ConfigurableJointMotion::Locked);
      // A limit of 0 or less locks the joint's rotation; 30 allows -30 to 30 on each axis. Only X
      // takes separate low and high limits, so Y and Z get the positive value alone.
      const auto angular = def.limit <= 0.f ? ConfigurableJointMotion::Locked : ConfigurableJointMotion::Limited;
      joint->SetAngularXMotion(angular);
      joint->SetAngularYMotion(angular);
      joint->SetAngularZMotion(angular);
      joint->SetLowAngularXLimit({-def.limit});
      joint->SetHighAngularXLimit({def.limit});
      joint->SetAngularYLimit({def.limit});
      joint->SetAngularZLimit({def.limit});
      m.joint = Ref<ConfigurableJoint>(joint);
      // The parent already sits in `muscles`, while this muscle is appended at the end of the
      // loop; its index was taken from the size beforehand and stays right because nothing is
      // appended in between.
      puppet->muscles[static_cast<size_t>(m.parent)].children.push_back(m.index);
    }
    go->AddComponent<MuscleCollisionBroadcaster>(puppet, m.index);
    puppet->muscles.push_back(std::move(m));
  }
  // The body parts of one puppet pass through each other; only the world stops them.
  for (size_t i = 0; i < puppet->muscles.size(); ++i)
    for (size_t j = i + 1; j < puppet->muscles.size(); ++j)
      Physics::IgnoreCollision(puppet->muscles[i].collider.get(), puppet->muscles[j].collider.get());
  return puppet;
}

int Puppet::FindMuscle(std::string_view muscleName) const {
  // The first match wins. Disconnected muscles are found too, since they keep their slots.
  for (const Muscle& m : muscles)
    if (m.name == muscleName) return m.index;
  return -1;
}

std::vector<int> Puppet::MusclesOfGroup(MuscleGroup group) const {
  std::vector<int> out;
  for (const Muscle& m : muscles)
    if (m.group == group) out.push_back(m.index);
  return out;
}

// ---------------------------------------------------------------- targets

void Puppet::ComputeTargets(std::vector<BonePose>& out) const {
  const Animator* animator = targetAnimator.get();
  const Transform* root = animator ? animator->transform() : transform();
  const std::shared_ptr<const Skeleton>& skeleton = animator ? animator->skeleton() : nullptr;
  if (!skeleton) {
    out.clear();
    return;
  }
  // Scratch memory kept between calls to save an allocation per step. It is written although the
  // method is const, so two threads must not call this on the same puppet at once.
  std::vector<BonePose>& local = rootSpace_;
  skeleton->ToRootSpace(animator->pose(), local);
  const Vector3 origin = root->position();
  const Quaternion turn = root->rotation();
  // The x scale serves all three axes, so the target root is expected to be scaled uniformly. With
  // the root at (10, 0, 0), unrotated, at scale 2, a bone at (0, 1, 0) lands at (10, 2, 0).
  const float scale = root->lossyScale().x;
  out.resize(local.size());
  for (size_t i = 0; i < local.size(); ++i) {
    out[i].position = origin + turn * (local[i].position * scale);
    out[i].rotation = Quaternion::Normalize(turn * local[i].rotation);
  }
}

BonePose Puppet::TargetPose(int index) const {
  if (!IsValidMuscle(index)) return {};
  const Muscle& m = muscles[static_cast<size_t>(index)];
  if (m.isDisconnected || !m.rigidbody) {
    BonePose pose;
    if (m.rigidbody) pose = {m.rigidbody->position(), m.rigidbody->rotation()};
    return pose;
  }
  // Computes the poses of the whole skeleton for one muscle and allocates for it; costly when
  // called for many muscles per step.
  std::vector<BonePose> poses;
  ComputeTargets(poses);
  return static_cast<size_t>(m.bone) < poses.size() ? poses[static_cast<size_t>(m.bone)] : BonePose{};
}

// ---------------------------------------------------------------- state and mode

float Puppet::StateMuscleTarget() const {
  switch (state_) {
    case PuppetState::Alive: return 1.f;
    case PuppetState::Dead: return deadMuscleWeight;
    case PuppetState::Unpinned: return unpinnedMuscleWeight;
  }
  return 1.f;
}

// Takes effect in FixedUpdate: pins switch on or off at the next active step, while the muscle
// strength fades to the new level.
void Puppet::SetState(PuppetState state) { state_ = state; }

void Puppet::ApplyModeToMuscle(const Muscle& m) const {
  if (!m.rigidbody) return;
  // A cut-off muscle ignores the mode and stays a dynamic, colliding body even when the puppet is
  // kinematic or disabled. The setters run only on a real change.
  const bool off = m.isDisconnected ? false : mode_ == PuppetMode::Disabled;
  const bool kinematic = m.isDisconnected ? false : mode_ != PuppetMode::Active;
  if (m.rigidbody->isKinematic() != kinematic) m.rigidbody->SetIsKinematic(kinematic);
  if (m.collider && m.collider->enabled() == off) m.collider->SetEnabled(!off);
}

void Puppet::SetMode(PuppetMode mode) {
  if (mode == mode_) return;
  mode_ = mode;
  for (const Muscle& m : muscles) ApplyModeToMuscle(m);
  // Runs after the bodies have turned dynamic, so the springs start from rest.
  if (mode_ == PuppetMode::Active)
    for (const Muscle& m : muscles)
      if (!m.isDisconnected) m.ClearVelocities();
}

// ---------------------------------------------------------------- stepping

void Puppet::OnEnable() {
  // Coming back (or first start): the muscles start on the pose, not where they were left.
  ResetToTarget();
  // Jumps straight to the state's level, so enabling starts no fade.
  stateMuscleWeight_ = StateMuscleTarget();
}

void Puppet::ResetToTarget() {
  std::vector<BonePose> poses;
  ComputeTargets(poses);
  for (Muscle& m : muscles) {
    if (m.isDisconnected || !m.rigidbody) continue;
    // Restored before the pose check, so a muscle whose bone has no pose still gets its weights
    // back.
    m.pinWeightMlp = 1.f;
    m.muscleWeightMlp = 1.f;
    if (static_cast<size_t>(m.bone) >= poses.size()) continue;
    m.rigidbody->SetPosition(poses[static_cast<size_t>(m.bone)].position);
    m.rigidbody->SetRotation(poses[static_cast<size_t>(m.bone)].rotation);
    m.ClearVelocities();
    ApplyModeToMuscle(m);
  }
  // The bodies have jumped, so the next active step takes the target as standing still.
  havePrevious_ = false;
}

void Puppet::Teleport(Vector3 position, Quaternion rotation) {
  Transform* root = targetAnimator ? targetAnimator->transform() : transform();
  const Vector3 fromPos = root->position();
  // The turn from the old rotation to the new one. It and fromPos must be read before the root
  // moves below, or the muscles would get no turn and a wrong offset.
  const Quaternion turn = Quaternion::Normalize(rotation * Quaternion::Inverse(root->rotation()));
  if (Rigidbody* body = root->GetComponent<Rigidbody>()) {
    body->SetPosition(position);
    body->SetRotation(rotation);
    body->SetVelocity(Vector3::zero());
  } else {
    root->SetPosition(position);
    root->SetRotation(rotation);
  }
  for (Muscle& m : muscles) {
    if (m.isDisconnected || !m.rigidbody) continue;
    // Keeps each body's offset from the root: with no turn, a body at (10, 1, 0) and a root going
    // from (10, 0, 0) to (0, 0, 5) ends at (0, 1, 5). Disconnected pieces stay where they lie.
    m.rigidbody->SetPosition(position + turn * (m.rigidbody->position() - fromPos));
    m.rigidbody->SetRotation(Quaternion::Normalize(turn * m.rigidbody->rotation()));
    m.ClearVelocities();
  }
  // Otherwise a jump of 10 units in a 0.02 s step would read as a target velocity of 500.
  havePrevious_ = false;
}

void Puppet::FixedUpdate() {
  if (muscles.empty() || mode_ == PuppetMode::Disabled) return;
  const float dt = Time::fixedDeltaTime();
  // Written so that NaN fails too; dt is a divisor further down.
  if (!(dt > 0.f)) return;
  ComputeTargets(targets_);
  if (targets_.empty()) return;

  // The fade of the muscle strength between states.
  const float goal = StateMuscleTarget();
  // The transition time covers a change of 1, so smaller fades end sooner. At 0.5 s and dt = 0.02
  // the rate is 0.04: going from 1 to 0.5 takes 13 steps. min and max land exactly on the goal,
  // which isBlending needs for its plain comparison.
  const float rate = stateTransitionTime > 0.f ? dt / stateTransitionTime : 1.f;
  stateMuscleWeight_ = stateMuscleWeight_ < goal ? std::min(goal, stateMuscleWeight_ + rate)
                                                 : std::max(goal, stateMuscleWeight_ - rate);

  if (mode_ == PuppetMode::Kinematic) {
    for (const Muscle& m : muscles) {
      if (m.isDisconnected || !m.rigidbody || static_cast<size_t>(m.bone) >= targets_.size()) continue;
      m.rigidbody->MovePosition(targets_[static_cast<size_t>(m.bone)].position);
      m.rigidbody->MoveRotation(targets_[static_cast<size_t>(m.bone)].rotation);
    }
    // Positions are not recorded in this mode, so the first active step afterwards must not derive
    // a velocity from old ones.
    havePrevious_ = false;
    return;
  }

  // A skeleton with another bone count makes the stored positions unusable, and indexing them
  // could run past the end.
  if (previousTargets_.size() != targets_.size()) havePrevious_ = false;
  const float statePin = state_ == PuppetState::Alive ? 1.f : 0.f;
  // Summed here first, because a body receives its own turn and the reactions of all its children.
  std::vector<Vector3> angularChange(muscles.size(), Vector3::zero());
  for (const Muscle& m : muscles) {
    if (m.isDisconnected || !m.rigidbody || static_cast<size_t>(m.bone) >= targets_.size()) continue;
    const BonePose& target = targets_[static_cast<size_t>(m.bone)];
    // Damping against the target's own velocity lets a pinned body keep up with a walking target
    // instead of being braked towards rest.
    const Vector3 targetVelocity =
        havePrevious_ ? (target.position - previousTargets_[static_cast<size_t>(m.bone)]) / dt : Vector3::zero();
    const float pw = Clamp01(pinWeight) * Clamp01(m.pinWeight) * Clamp01(m.pinWeightMlp) * statePin;
    if (pw > 0.f) {
      const Vector3 dv = SpringStep(target.position - m.rigidbody->position(), m.rigidbody->velocity() - targetVelocity,
                                    pinSpring * pw, pinDamper * pw, dt);
      m.rigidbody->AddForce(dv, ForceMode::VelocityChange);
    }
    const float mw = Clamp01(muscleWeight) * Clamp01(m.muscleWeight) * Clamp01(m.muscleWeightMlp) * stateMuscleWeight_;
    if (!(mw > 0.f)) continue;
    const Muscle* parent = IsValidMuscle(m.parent) ? &muscles[static_cast<size_t>(m.parent)] : nullptr;
    // A parent without a body or target pose cannot be turned against; the muscle is then handled
    // like a root.
    if (parent && (!parent->rigidbody || static_cast<size_t>(parent->bone) >= targets_.size())) parent = nullptr;
    if (parent) {
      // The bone's rotation relative to its parent bone, held by the body relative to the parent body.
      const Quaternion relative =
          Quaternion::Inverse(targets_[static_cast<size_t>(parent->bone)].rotation) * target.rotation;
      const Quaternion desired = parent->rigidbody->rotation() * relative;
      const Vector3 dw = SpringStep(RotationVector(desired * Quaternion::Inverse(m.rigidbody->rotation())),
                                    m.rigidbody->angularVelocity() - parent->rigidbody->angularVelocity(),
                                    muscleSpring * mw, muscleDamper * mw, dt);
      const float mc = m.rigidbody->mass();
      const float mp = parent->rigidbody->mass();
      // The change is shared by mass, the lighter body turning more. With masses 1 (child) and 3
      // (parent) the child gets 0.75 dw and the parent -0.25 dw: together the full relative dw,
      // with the mass-weighted sum at zero.
      angularChange[static_cast<size_t>(m.index)] += dw * (mp / (mc + mp));
      angularChange[static_cast<size_t>(parent->index)] -= dw * (mc / (mc + mp));
    } else if (pw > 0.f) {
      // The root muscle has nothing to turn against: it holds its world rotation while pinned.
      const Vector3 dw = SpringStep(RotationVector(target.rotation * Quaternion::Inverse(m.rigidbody->rotation())),
                                    m.rigidbody->angularVelocity(), muscleSpring * mw * pw, muscleDamper * mw * pw, dt);
      // Scaled by the pin weight as well, so an unpinned or dead puppet gets no torque from the
      // world and can topple.
      angularChange[static_cast<size_t>(m.index)] += dw;
    }
  }
  for (const Muscle& m : muscles)
    if (m.rigidbody && !m.isDisconnected && angularChange[static_cast<size_t>(m.index)] != Vector3::zero())
      m.rigidbody->AddTorque(angularChange[static_cast<size_t>(m.index)], ForceMode::VelocityChange);

  previousTargets_.resize(targets_.size());
  // Stored for all bones, with or without a muscle, so bone numbers index it directly.
  for (size_t i = 0; i < targets_.size(); ++i) previousTargets_[i] = targets_[i].position;
  havePrevious_ = true;
}

// ---------------------------------------------------------------- hits, collisions, cuts

void Puppet::Hit(int muscleIndex, float unpin, Vector3 force, Vector3 position) {
  if (!IsValidMuscle(muscleIndex)) return;
  Muscle& m = muscles[static_cast<size_t>(muscleIndex)];
  if (!m.rigidbody) return;
  // A negative or non-finite unpin counts as 0, but the push below still happens. With unpin = 2
  // and the default scale and shares, u is 0.4: the struck muscle drops from 1 to 0.6, its parent
  // and children to 0.8.
  const float u = std::isfinite(unpin) ? std::max(0.f, unpin) * hitUnpinScale : 0.f;
  // A cut-off muscle has no pins to weaken, yet its body still takes the force.
  if (!m.isDisconnected) {
    m.pinWeightMlp = Clamp01(m.pinWeightMlp - u);
    if (IsValidMuscle(m.parent)) {
      Muscle& p = muscles[static_cast<size_t>(m.parent)];
      p.pinWeightMlp = Clamp01(p.pinWeightMlp - u * unpinParents);
    }
    for (int c : m.children) {
      Muscle& child = muscles[static_cast<size_t>(c)];
      if (!child.isDisconnected) child.pinWeightMlp = Clamp01(child.pinWeightMlp - u * unpinChildren);
    }
  }
  if (std::isfinite(force.x) && std::isfinite(force.y) && std::isfinite(force.z))
    m.rigidbody->AddForceAtPosition(force, position, ForceMode::Force);
}

void Puppet::ReportCollision(int muscleIndex, const Collision& collision, bool stay) {
  if (!IsValidMuscle(muscleIndex)) return;
  onMuscleCollision.Invoke(MuscleCollision{muscleIndex, &collision, stay});
}

void Puppet::CollectSubtree(int index, std::vector<int>& out) const {
  const Muscle& m = muscles[static_cast<size_t>(index)];
  // A disconnected muscle had its whole subtree cut with it, so the walk can stop here.
  if (m.isDisconnected) return;
  // Added before its children, which gives the events their parent-first order. The index is not
  // checked here; Cut does that.
  out.push_back(index);
  for (int c : m.children) CollectSubtree(c, out);
}

void Puppet::Cut(int index, MuscleDisconnectMode mode, bool remove) {
  if (!IsValidMuscle(index)) return;
  std::vector<int> cut;
  CollectSubtree(index, cut);
  if (cut.empty()) return;
  // A handler may destroy the puppet, so this reference is tested before each event and before
  // `muscles` is touched again.
  const Ref<Puppet> self(this);
  // Every change first, then the events: a handler sees the puppet as it now is and may cut more.
  for (int i : cut) {
    Muscle& m = muscles[static_cast<size_t>(i)];
    m.isDisconnected = true;
    m.isRemoved = m.isRemoved || remove;
    m.pinWeightMlp = 0.f;
    m.muscleWeightMlp = 0.f;
    // Sever frees just the top joint, Explode all of them. Cutting an arm of three muscles at the
    // top gives one hanging chain with Sever, three loose bodies with Explode.
    const bool breakJoint = i == index || mode == MuscleDisconnectMode::Explode;
    if (breakJoint && m.joint) {
      ConfigurableJoint* joint = m.joint.get();
      // Freeing the axes stops the joint from holding the body while the joint object is still
      // there for the handlers.
      for (auto set : {&ConfigurableJoint::SetXMotion, &ConfigurableJoint::SetYMotion, &ConfigurableJoint::SetZMotion,
                       &ConfigurableJoint::SetAngularXMotion, &ConfigurableJoint::SetAngularYMotion,
                       &ConfigurableJoint::SetAngularZMotion})
        (joint->*set)(ConfigurableJointMotion::Free);
      Object::Destroy(joint);
    }
    // Must follow isDisconnected = true, which is what makes the body dynamic and colliding in any
    // mode.
    ApplyModeToMuscle(m);
  }
  // The broken joints stay readable during the events, so a handler can tell which joint went.
  for (int i : cut) {
    if (!self) return;
    const Muscle& m = muscles[static_cast<size_t>(i)];
    if (remove)
      onMuscleRemoved.Invoke(m);
    else
      onMuscleDisconnected.Invoke(m);
  }
  if (!self) return;
  // Repeats the test of breakJoint, so the joints inside a severed limb keep their references.
  for (int i : cut) {
    Muscle& m = muscles[static_cast<size_t>(i)];
    if (i == index || mode == MuscleDisconnectMode::Explode) m.joint = {};
  }
}

void Puppet::DisconnectMuscleRecursive(int index, MuscleDisconnectMode mode) { Cut(index, mode, false); }

void Puppet::RemoveMuscleRecursive(int index) { Cut(index, MuscleDisconnectMode::Sever, true); }

}  // namespace engine
