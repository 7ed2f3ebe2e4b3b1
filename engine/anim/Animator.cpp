/*
 * Plays a controller's states on one object and turns them into a root-motion delta, events and a
 * bone pose. Play and the CrossFade calls check the layer, resolve the state, then set current_
 * directly or go through StartFade, which fills next_ and the fade timer. Advance drives a frame
 * in fixed order: state times and fade, root motion, TakeTransition, SamplePose, then event
 * handlers. Playing entries point into controller_'s states, so controller_ must outlive them, and
 * inTransition_ implies a next_ state and a positive fadeDuration_. Problems are logged once per
 * key in warned_.
 */
#include "engine/anim/Animator.h"

#include <cmath>
#include <cstdint>

#include "engine/anim/AnimationClip.h"
#include "engine/anim/AnimatorSystem.h"
#include "engine/log/Log.h"
#include "engine/scene/Transform.h"

namespace engine {
namespace {

// Loops crossed in one update beyond which events of further loops are dropped (a tiny state
// length with a long frame must not flood the handlers).
constexpr int kMaxLoopsPerUpdate = 64;

// Replaces NaN and infinity by the fallback, because one such value in a normalised time, fade or
// speed would carry into later frames.
float Finite(float value, float fallback) { return std::isfinite(value) ? value : fallback; }

const char* TypeName(AnimatorControllerParameterType type) {
  switch (type) {
    case AnimatorControllerParameterType::Float: return "float";
    case AnimatorControllerParameterType::Int: return "int";
    case AnimatorControllerParameterType::Bool: return "bool";
    case AnimatorControllerParameterType::Trigger: return "trigger";
  }
  return "?";
}

}  // namespace

Animator::Animator(std::string controller) : controllerName_(std::move(controller)) {}

// Runs in wrapping 32-bit arithmetic, so the result may be a negative int. Bytes are read as
// unsigned char so that characters above 127 are not sign-extended before the xor.
int Animator::StringToHash(std::string_view name) {
  uint32_t hash = 2166136261u;  // FNV-1a
  for (unsigned char c : name) {
    hash ^= c;
    hash *= 16777619u;
  }
  return static_cast<int>(hash);
}

// Skips the load when an earlier Play or CrossFade already pulled the controller in through
// Resolve. Loading again would throw away the state that call started.
void Animator::Awake() {
  if (!controller_ && !controllerName_.empty()) SetController(controllerName_);
}

void Animator::OnEnable() {
  if (AnimatorSystem* system = AnimatorSystem::Current()) system->Add(this);
}

void Animator::OnDisable() {
  // Null while the engine tears down: nothing left to unregister from.
  if (AnimatorSystem* system = AnimatorSystem::Current()) system->Remove(this);
}

void Animator::SetController(std::string controller) {
  controllerName_ = std::move(controller);
  // Load gives back a fallback controller when the content is missing, so the pointer can be
  // dereferenced below without a check.
  controller_ = AnimatorController::Load(controllerName_);
  parameters_.clear();
  for (const auto& p : controller_->parameters()) parameters_.emplace(p.name, Parameter{p.type});
  inTransition_ = false;
  next_ = {};
  // Both Playing entries are rewritten here because their old pointers belonged to the previous
  // controller. The default state can be null, in which case nothing plays until a state is asked
  // for.
  current_ = {controller_->defaultState(), 0.f};
  deltaPosition_ = {};
}

bool Animator::HasState(int layer, int stateHash) const {
  return (layer == 0 || layer == -1) && controller_ && controller_->FindState(stateHash);
}

// Accepts 0 and -1. The warning key holds the layer but not the call, so a second method using the
// same bad layer is refused silently. warned_ is mutable so that the const getters can use this
// too.
bool Animator::LayerOk(int layer, const char* call) const {
  if (layer == 0 || layer == -1) return true;
  const std::string key = std::string("layer:") + std::to_string(layer);
  if (warned_.insert(key).second)
    Log::Warning(std::string("Animator: ") + call + " on \"" + name() + "\" names layer " + std::to_string(layer) +
                 "; only layer 0 exists");
  return false;
}

// Loads the controller on demand, so states can be played before Awake. StateFor may add the state
// when the controller is a fallback, which is why lookup by name can succeed where lookup by hash
// fails.
const AnimatorStateSpec* Animator::Resolve(std::string_view stateName, const char* call) {
  if (!controller_) {
    if (controllerName_.empty()) {
      if (warned_.insert("nocontroller").second)
        Log::Warning(std::string("Animator: ") + call + " on \"" + name() + "\" without a controller");
      return nullptr;
    }
    SetController(controllerName_);
  }
  if (const AnimatorStateSpec* state = controller_->StateFor(stateName)) return state;
  if (warned_.insert("state:" + std::string(stateName)).second)
    Log::Warning(std::string("Animator: ") + call + " on \"" + name() + "\": controller \"" + controllerName_ +
                 "\" has no state \"" + std::string(stateName) + "\"");
  return nullptr;
}

// Uses FindState because a hash gives no name to create a state from. With a fallback controller
// it finds just the states already requested by name.
const AnimatorStateSpec* Animator::Resolve(int stateHash, const char* call) {
  if (!controller_ && !controllerName_.empty()) SetController(controllerName_);
  if (controller_)
    if (const AnimatorStateSpec* state = controller_->FindState(stateHash)) return state;
  if (warned_.insert("hash:" + std::to_string(stateHash)).second)
    Log::Warning(std::string("Animator: ") + call + " on \"" + name() + "\": no state with hash " +
                 std::to_string(stateHash) + " in controller \"" + controllerName_ + "\"");
  return nullptr;
}

// Restarts the state even if it is already playing. Negative or non-finite start times become 0.
void Animator::Play(std::string_view stateName, int layer, float normalizedTime) {
  if (!LayerOk(layer, "Play")) return;
  if (const AnimatorStateSpec* state = Resolve(stateName, "Play")) {
    inTransition_ = false;
    next_ = {};
    current_ = {state, std::max(0.f, Finite(normalizedTime, 0.f))};
  }
}

void Animator::Play(int stateHash, int layer, float normalizedTime) {
  if (!LayerOk(layer, "Play")) return;
  if (const AnimatorStateSpec* state = Resolve(stateHash, "Play")) {
    inTransition_ = false;
    next_ = {};
    current_ = {state, std::max(0.f, Finite(normalizedTime, 0.f))};
  }
}

// Common end of the CrossFade calls and TakeTransition. Expects a non-null target, since Advance
// dereferences next_.state during a fade.
void Animator::StartFade(const AnimatorStateSpec* target, float seconds, float targetNormalizedTime) {
  if (inTransition_ && next_.state == target) return;
  targetNormalizedTime = std::max(0.f, Finite(targetNormalizedTime, 0.f));
  seconds = Finite(seconds, 0.f);
  // With nothing to fade from, or no positive duration, the target starts at once. This also keeps
  // fadeDuration_ above zero during a fade, which the divisions by it rely on.
  if (!current_.state || !(seconds > 0.f)) {
    inTransition_ = false;
    next_ = {};
    current_ = {target, targetNormalizedTime};
    return;
  }
  // A fade that interrupts another fades from the state being faded to.
  if (inTransition_) current_ = next_;
  next_ = {target, targetNormalizedTime};
  inTransition_ = true;
  fadeElapsed_ = 0.f;
  fadeDuration_ = seconds;
}

void Animator::CrossFade(std::string_view stateName, float normalizedDuration, int layer, float normalizedTimeOffset) {
  if (!LayerOk(layer, "CrossFade")) return;
  if (const AnimatorStateSpec* state = Resolve(stateName, "CrossFade")) {
    // Converts passes to seconds: 0.25 of a 0.8 s state is a 0.2 s fade. With no current state the
    // length is 0 and StartFade jumps straight to the target.
    const float sourceLength = current_.state ? current_.state->length : 0.f;
    StartFade(state, Finite(normalizedDuration, 0.f) * sourceLength, normalizedTimeOffset);
  }
}

void Animator::CrossFade(int stateHash, float normalizedDuration, int layer, float normalizedTimeOffset) {
  if (!LayerOk(layer, "CrossFade")) return;
  if (const AnimatorStateSpec* state = Resolve(stateHash, "CrossFade")) {
    const float sourceLength = current_.state ? current_.state->length : 0.f;
    StartFade(state, Finite(normalizedDuration, 0.f) * sourceLength, normalizedTimeOffset);
  }
}

// The duration is already in seconds, but the offset is divided by the target's length to get a
// normalised time: 0.2 s into a 0.8 s state starts it at 0.25.
void Animator::CrossFadeInFixedTime(std::string_view stateName, float seconds, int layer, float fixedTimeOffset) {
  if (!LayerOk(layer, "CrossFadeInFixedTime")) return;
  if (const AnimatorStateSpec* state = Resolve(stateName, "CrossFadeInFixedTime"))
    StartFade(state, seconds, Finite(fixedTimeOffset, 0.f) / state->length);
}

void Animator::CrossFadeInFixedTime(int stateHash, float seconds, int layer, float fixedTimeOffset) {
  if (!LayerOk(layer, "CrossFadeInFixedTime")) return;
  if (const AnimatorStateSpec* state = Resolve(stateHash, "CrossFadeInFixedTime"))
    StartFade(state, seconds, Finite(fixedTimeOffset, 0.f) / state->length);
}

// Finds or creates a parameter for the setters. The type is fixed by the controller or by the
// first set, so SetFloat followed by SetInteger on the same new name leaves the float unchanged
// and returns null here.
Animator::Parameter* Animator::Param(std::string_view name, AnimatorControllerParameterType type) {
  auto it = parameters_.find(name);
  if (it == parameters_.end()) it = parameters_.emplace(std::string(name), Parameter{type}).first;
  if (it->second.type != type) {
    if (warned_.insert("param:" + std::string(name)).second)
      Log::Warning("Animator: parameter \"" + std::string(name) + "\" on \"" + this->name() + "\" is a " +
                   TypeName(it->second.type) + ", not a " + TypeName(type) + "; ignored");
    return nullptr;
  }
  return &it->second;
}

// Does no type check. Each getter reads its own field, so GetInteger on a float parameter gives 0,
// while GetBool on a trigger tells whether it is still set.
const Animator::Parameter* Animator::FindParam(std::string_view name) const {
  auto it = parameters_.find(name);
  return it == parameters_.end() ? nullptr : &it->second;
}

void Animator::SetBool(std::string_view name, bool value) {
  if (Parameter* p = Param(name, AnimatorControllerParameterType::Bool)) p->b = value;
}
bool Animator::GetBool(std::string_view name) const {
  const Parameter* p = FindParam(name);
  return p && p->b;
}
void Animator::SetFloat(std::string_view name, float value) {
  if (Parameter* p = Param(name, AnimatorControllerParameterType::Float)) p->f = value;
}
float Animator::GetFloat(std::string_view name) const {
  const Parameter* p = FindParam(name);
  return p ? p->f : 0.f;
}
void Animator::SetInteger(std::string_view name, int value) {
  if (Parameter* p = Param(name, AnimatorControllerParameterType::Int)) p->i = value;
}
int Animator::GetInteger(std::string_view name) const {
  const Parameter* p = FindParam(name);
  return p ? p->i : 0;
}
void Animator::SetTrigger(std::string_view name) {
  if (Parameter* p = Param(name, AnimatorControllerParameterType::Trigger)) p->b = true;
}
void Animator::ResetTrigger(std::string_view name) {
  if (Parameter* p = Param(name, AnimatorControllerParameterType::Trigger)) p->b = false;
}

void Animator::SetSpeed(float speed) { speed_ = Finite(speed, 1.f); }

// Gives a default-constructed info when no state is playing. normalizedTime is passed on
// unwrapped, so 2.3 means 30% into the third pass of a looping state.
AnimatorStateInfo Animator::Info(const Playing& playing) {
  AnimatorStateInfo info;
  if (!playing.state) return info;
  info.name = playing.state->name;
  info.shortNameHash = playing.state->hash;
  info.normalizedTime = playing.normalizedTime;
  info.length = playing.state->length;
  info.speed = playing.state->speed;
  info.loop = playing.state->loop;
  return info;
}

AnimatorStateInfo Animator::GetCurrentAnimatorStateInfo(int layer) const {
  return LayerOk(layer, "GetCurrentAnimatorStateInfo") ? Info(current_) : AnimatorStateInfo{};
}

AnimatorStateInfo Animator::GetNextAnimatorStateInfo(int layer) const {
  return LayerOk(layer, "GetNextAnimatorStateInfo") && inTransition_ ? Info(next_) : AnimatorStateInfo{};
}

AnimatorTransitionInfo Animator::GetAnimatorTransitionInfo(int layer) const {
  if (!LayerOk(layer, "GetAnimatorTransitionInfo") || !inTransition_) return {};
  // The division is sound because StartFade sets inTransition_ only with a positive duration.
  return {std::clamp(fadeElapsed_ / fadeDuration_, 0.f, 1.f), fadeDuration_};
}

bool Animator::IsInTransition(int layer) const { return LayerOk(layer, "IsInTransition") && inTransition_; }

// Moves one state's time and collects the events it passed. Time counts passes and is not capped
// at 1, even without looping. Running backwards stops at 0 and raises no events.
void Animator::AdvanceState(Playing& playing, float deltaTime, std::vector<std::string>& events) const {
  const AnimatorStateSpec& s = *playing.state;
  const float from = playing.normalizedTime;
  const float to = std::max(0.f, from + deltaTime * s.speed / s.length);
  playing.normalizedTime = to;
  if (!(to > from) || s.events.empty()) return;
  // An event at time t of pass k fires when the pass crosses k + t: from <= k + t < to.
  const float lastPass = s.loop ? std::floor(to) : 0.f;
  // Going from 0.9 to 1.3 in a looping state checks passes 0 and 1. An event at 0.25 gives 0.25,
  // which is before 0.9, and then 1.25, which fires. A non-looping state checks pass 0 alone, so
  // its events do not repeat as time runs past 1.
  float pass = s.loop ? std::floor(from) : 0.f;
  for (int loops = 0; pass <= lastPass && loops < kMaxLoopsPerUpdate; pass += 1.f, ++loops)
    for (const AnimationEventSpec& e : s.events) {
      const float at = pass + e.normalizedTime;
      if (at >= from && at < to) events.push_back(e.name);
    }
}

void Animator::Advance(float deltaTime) {
  deltaPosition_ = {};
  if (!current_.state) return;
  const float dt = Finite(deltaTime, 0.f) * speed_;
  std::vector<std::string> events;

  // Read before the states advance, because the end of a fade replaces current_ below.
  Vector3 velocity = current_.state->rootMotion * current_.state->speed;
  AdvanceState(current_, dt, events);
  if (inTransition_) {
    AdvanceState(next_, dt, events);
    // Uses the absolute step so that a fade also finishes when the animator plays backwards. At
    // speed 0 the fade stands still.
    fadeElapsed_ += std::fabs(dt);
    const float weight = std::clamp(fadeElapsed_ / fadeDuration_, 0.f, 1.f);
    velocity = velocity * (1.f - weight) + next_.state->rootMotion * next_.state->speed * weight;
    // The small tolerance lets a fade end on its expected frame even when the summed steps fall
    // just short of the duration through rounding.
    if (fadeElapsed_ >= fadeDuration_ - 1e-6f) {
      current_ = next_;
      next_ = {};
      inTransition_ = false;
    }
  }
  // Computed even when applyRootMotion is off, so that callers can read deltaPosition() and move
  // the object themselves.
  deltaPosition_ = transform()->rotation() * (velocity * dt);
  if (applyRootMotion) transform()->SetPosition(transform()->position() + deltaPosition_);

  // Runs after the times have moved, so exit times see this frame's value, and before SamplePose,
  // so a transition without duration shows its new state in the same frame.
  TakeTransition();
  SamplePose();

  if (events.empty()) return;
  // Handlers come last and read from a local list, so they can play other states without
  // disturbing this update.
  const Ref<Animator> self(this);
  for (const std::string& e : events) {
    if (!self) return;  // a handler destroyed the animator
    onAnimationEvent.Invoke(e);
  }
}

// Sets the rest pose first because SamplePose returns early when no state is playing. A null
// skeleton leaves an empty pose.
void Animator::SetSkeleton(std::shared_ptr<const Skeleton> skeleton) {
  skeleton_ = std::move(skeleton);
  pose_ = skeleton_ ? skeleton_->RestPose() : SkeletonPose{};
  SamplePose();
}

void Animator::SampleState(const Playing& playing, SkeletonPose& out) {
  const AnimatorStateSpec& s = *playing.state;
  if (s.motions.empty()) {
    out = skeleton_->RestPose();
    return;
  }
  // The pass's fraction of the state, in each clip's own seconds.
  const float n = s.loop ? playing.normalizedTime - std::floor(playing.normalizedTime) : std::min(playing.normalizedTime, 1.f);
  auto sample = [&](const AnimatorMotionSpec& m, SkeletonPose& into) { m.clip->Sample(*skeleton_, n * m.clip->length(), into); };
  if (s.motions.size() == 1 || s.blendParameter.empty()) {
    sample(s.motions.front(), out);
    return;
  }
  const float v = GetFloat(s.blendParameter);
  // Finds the first motion whose threshold is not below v, which relies on the ascending order
  // made by ReadMotions. With thresholds 0, 2 and 6 and v = 3, hi is 2 and the weight is (3 - 2) /
  // 4 = 0.25.
  size_t hi = 0;
  while (hi < s.motions.size() && s.motions[hi].threshold < v) ++hi;
  // Values outside the thresholds use the nearest end motion unblended.
  if (hi == 0 || hi == s.motions.size()) {
    sample(s.motions[hi == 0 ? 0 : hi - 1], out);
    return;
  }
  const AnimatorMotionSpec& a = s.motions[hi - 1];
  const AnimatorMotionSpec& b = s.motions[hi];
  sample(a, out);
  SkeletonPose other;
  sample(b, other);
  const float span = b.threshold - a.threshold;
  out.BlendTowards(other, span > 0.f ? (v - a.threshold) / span : 1.f);
}

void Animator::SamplePose() {
  // Without a skeleton or a current state the previous pose stays as it is.
  if (!skeleton_ || !current_.state) return;
  SampleState(current_, scratch_[0]);
  if (inTransition_ && next_.state) {
    SampleState(next_, scratch_[1]);
    scratch_[0].BlendTowards(scratch_[1], fadeDuration_ > 0.f ? fadeElapsed_ / fadeDuration_ : 1.f);
  }
  pose_ = scratch_[0];
}

// Takes the first rule in file order whose conditions hold, and none while a fade is running.
void Animator::TakeTransition() {
  if (inTransition_ || !controller_ || !current_.state) return;
  for (const AnimatorTransitionSpec& t : controller_->transitions()) {
    // An empty from matches every state except the target itself. Otherwise a rule whose bool
    // stays true would restart its target again and again.
    if (t.from.empty() ? t.to == current_.state->name : t.from != current_.state->name) continue;
    // Compared with the unwrapped time, so an exitTime of 1.5 on a looping state waits until
    // halfway through the second pass. A negative exitTime means no such condition.
    if (t.exitTime >= 0.f && current_.normalizedTime < t.exitTime) continue;
    if (!t.boolName.empty() && GetBool(t.boolName) != t.boolValue) continue;
    Parameter* trigger = nullptr;
    if (!t.trigger.empty()) {
      auto it = parameters_.find(t.trigger);
      if (it == parameters_.end() || it->second.type != AnimatorControllerParameterType::Trigger || !it->second.b) continue;
      trigger = &it->second;
    }
    // Cleared after the other conditions have passed, so a trigger set too early stays set until
    // its rule can be taken.
    if (trigger) trigger->b = false;  // taken once
    StartFade(controller_->FindState(t.to), t.duration, 0.f);
    return;
  }
}

}  // namespace engine
