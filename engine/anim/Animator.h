#pragma once
// Plays the named states of a controller (see AnimatorController.h) on one object: play or
// cross-fade by name, parameters that drive the controller's transitions, animation events at
// normalised times, and a root-motion delta. Advanced once a frame at FramePhase::Animation by
// Time::deltaTime() (or the unscaled delta) times `speed`; a disabled animator holds its state.
//
// Only layer 0 exists; calls that name another layer (other than -1, "the layer that has it") are
// refused with a warning. Unknown state names are a warning once per name and leave the animator
// as it is.
#include <map>
#include <memory>
#include <set>
#include <string>
#include <string_view>

#include "engine/anim/AnimatorController.h"
#include "engine/anim/AnimatorStateInfo.h"
#include "engine/anim/Skeleton.h"
#include "engine/anim/SkeletonPose.h"
#include "engine/math/Vector3.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/Event.h"

namespace engine {

enum class AnimatorUpdateMode { Normal = 0, UnscaledTime = 2 };

class Animator : public Behaviour {
 public:
  // `controller`: the content name ("anim/<controller>.json"); empty: none until SetController.
  explicit Animator(std::string controller = {});

  // Stable 32-bit hash of a state or parameter name.
  static int StringToHash(std::string_view name);

  // Loads the controller and enters its default state; parameters take their defaults.
  void SetController(std::string controller);
  const std::string& controllerName() const { return controllerName_; }
  bool HasState(int layer, int stateHash) const;

  // Jumps to the state at `normalizedTime`, ending any cross-fade.
  void Play(std::string_view stateName, int layer = 0, float normalizedTime = 0.f);
  void Play(int stateHash, int layer = 0, float normalizedTime = 0.f);
  // Fades from the playing state to `stateName` over `normalizedDuration` passes of the playing
  // state. The target starts at `normalizedTimeOffset`. A fade to the state already being faded to
  // is ignored, so calling it every frame does not hold the fade at its start.
  void CrossFade(std::string_view stateName, float normalizedDuration, int layer = -1, float normalizedTimeOffset = 0.f);
  void CrossFade(int stateHash, float normalizedDuration, int layer = -1, float normalizedTimeOffset = 0.f);
  // The same with the duration and the target's start in seconds.
  void CrossFadeInFixedTime(std::string_view stateName, float seconds, int layer = -1, float fixedTimeOffset = 0.f);
  void CrossFadeInFixedTime(int stateHash, float seconds, int layer = -1, float fixedTimeOffset = 0.f);

  // Parameters are made on first use when the controller does not declare them; a set of another
  // type than the parameter's is a warning and ignored. A get of a missing parameter reads 0/false.
  void SetBool(std::string_view name, bool value);
  bool GetBool(std::string_view name) const;
  void SetFloat(std::string_view name, float value);
  float GetFloat(std::string_view name) const;
  void SetInteger(std::string_view name, int value);
  int GetInteger(std::string_view name) const;
  // A trigger stays set until a transition takes it (once) or ResetTrigger.
  void SetTrigger(std::string_view name);
  void ResetTrigger(std::string_view name);

  // While cross-fading the current state is the one faded from and the next the one faded to.
  AnimatorStateInfo GetCurrentAnimatorStateInfo(int layer) const;
  AnimatorStateInfo GetNextAnimatorStateInfo(int layer) const;
  AnimatorTransitionInfo GetAnimatorTransitionInfo(int layer) const;
  bool IsInTransition(int layer) const;

  float speed() const { return speed_; }
  void SetSpeed(float speed);
  AnimatorUpdateMode updateMode() const { return updateMode_; }
  void SetUpdateMode(AnimatorUpdateMode mode) { updateMode_ = mode; }

  // Root motion: the world-space movement of the last update (the playing states' "rootMotion",
  // blended through a cross-fade, turned by the object's rotation). With applyRootMotion the
  // object is moved by it.
  bool applyRootMotion = false;
  Vector3 deltaPosition() const { return deltaPosition_; }

  // Bone poses: with a skeleton the animator samples the clips of the playing states (cross-faded
  // by the fade's weight) after every update, so a pose exists from SetSkeleton on. States without
  // clips give the rest pose.
  void SetSkeleton(std::shared_ptr<const Skeleton> skeleton);
  const std::shared_ptr<const Skeleton>& skeleton() const { return skeleton_; }
  const SkeletonPose& pose() const { return pose_; }
  // Samples the playing states now (after Play or CrossFade, without waiting for the update).
  void SamplePose();

  // Raised with the event's name when a playing state passes it: once per pass of a looping
  // state, once for a non-looping one. Raised after the update, so handlers may play states.
  Event<std::string> onAnimationEvent;

 protected:
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;

 private:
  friend class AnimatorSystem;

  struct Playing {
    const AnimatorStateSpec* state = nullptr;
    float normalizedTime = 0.f;
  };
  struct Parameter {
    AnimatorControllerParameterType type;
    float f = 0.f;
    int i = 0;
    bool b = false;
  };

  void Advance(float deltaTime);
  void AdvanceState(Playing& playing, float deltaTime, std::vector<std::string>& events) const;
  void TakeTransition();
  void StartFade(const AnimatorStateSpec* target, float seconds, float targetNormalizedTime);
  const AnimatorStateSpec* Resolve(std::string_view stateName, const char* call);
  const AnimatorStateSpec* Resolve(int stateHash, const char* call);
  bool LayerOk(int layer, const char* call) const;
  Parameter* Param(std::string_view name, AnimatorControllerParameterType type);
  const Parameter* FindParam(std::string_view name) const;
  static AnimatorStateInfo Info(const Playing& playing);
  void SampleState(const Playing& playing, SkeletonPose& out);

  std::string controllerName_;
  std::shared_ptr<AnimatorController> controller_;
  Playing current_;
  Playing next_;
  bool inTransition_ = false;
  float fadeElapsed_ = 0.f;
  float fadeDuration_ = 0.f;
  float speed_ = 1.f;
  AnimatorUpdateMode updateMode_ = AnimatorUpdateMode::Normal;
  Vector3 deltaPosition_;
  std::shared_ptr<const Skeleton> skeleton_;
  SkeletonPose pose_;
  SkeletonPose scratch_[2];
  std::map<std::string, Parameter, std::less<>> parameters_;
  mutable std::set<std::string, std::less<>> warned_;
};

}  // namespace engine
