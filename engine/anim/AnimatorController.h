#pragma once
// The states, parameters and transitions an Animator plays, loaded by name from the content file
// "anim/<name>.json":
//   { "defaultState": "Idle",
//     "parameters": { "drag": "bool", "collect": "trigger", "speed": "float", "index": "int" },
//     "states": [ { "name": "Walk", "length": 0.8, "loop": true, "speed": 1, "rootMotion": [0, 0, 1.5],
//                   "events": [ { "name": "FootStep", "normalizedTime": 0.25 } ] },
//                 { "name": "Idle", "clip": "enemies/clips/idle" },
//                 { "name": "Move", "blend": { "parameter": "Forward",
//                   "motions": [ { "clip": "enemies/clips/idle", "threshold": 0 },
//                                { "clip": "enemies/clips/walk", "threshold": 1 } ] } } ],
//     "transitions": [ { "from": "Any", "to": "Collect", "trigger": "collect", "duration": 0.05 },
//                      { "from": "Idle", "to": "Walk", "bool": "walking", "value": true },
//                      { "from": "Collect", "to": "Idle", "exitTime": 1.0 } ] }
// Lengths and durations are seconds; "rootMotion" is local units per second at speed 1. A missing
// controller is one log line and a controller that answers every asked name with a 1 s looping state.
// A state's clips (see AnimationClip.h) give an animator with a skeleton its bone pose; a blend
// mixes the two motions whose thresholds bracket the parameter. Without "length" a state with clips
// lasts as long as its first clip. A name holding a '/' is a content path of its own
// ("enemies/anim/humanoid"); other names are read from "anim/".
#include <deque>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "engine/math/Vector3.h"

namespace engine {

enum class AnimatorControllerParameterType { Float = 1, Int = 3, Bool = 4, Trigger = 9 };

struct AnimationEventSpec {
  std::string name;
  float normalizedTime = 0.f;  // within one pass of the state, [0, 1]
};

class AnimationClip;

struct AnimatorMotionSpec {
  std::shared_ptr<const AnimationClip> clip;
  float threshold = 0.f;
};

struct AnimatorStateSpec {
  std::string name;
  int hash = 0;
  float length = 1.f;  // seconds at speed 1; > 0
  bool loop = true;
  float speed = 1.f;
  Vector3 rootMotion;  // local units per second
  std::vector<AnimationEventSpec> events;  // sorted by time
  std::vector<AnimatorMotionSpec> motions;  // sorted by threshold; empty: no bone pose
  std::string blendParameter;               // float parameter choosing between motions
};

struct AnimatorTransitionSpec {
  std::string from;  // empty: any state (but never into the state already playing)
  std::string to;
  std::string trigger;   // consumed when the transition is taken
  std::string boolName;  // with boolValue
  bool boolValue = true;
  float exitTime = -1.f;  // normalised time of `from` after which it may fire; < 0: none
  float duration = 0.f;   // seconds
};

struct AnimatorParameterSpec {
  std::string name;
  AnimatorControllerParameterType type = AnimatorControllerParameterType::Float;
};

class AnimatorController {
 public:
  // Cached per engine by name; never null.
  static std::shared_ptr<AnimatorController> Load(std::string_view name);
  // Built from parsed content (tests, tools). Bad entries are logged and skipped or defaulted.
  static std::shared_ptr<AnimatorController> FromJson(std::string_view name, const nlohmann::json& json);
  static std::shared_ptr<AnimatorController> Fallback(std::string_view name);

  const std::string& name() const { return name_; }
  // Made for missing content: any state name asked of it is a 1 s looping state.
  bool isFallback() const { return fallback_; }
  const AnimatorStateSpec* defaultState() const;
  const AnimatorStateSpec* FindState(std::string_view stateName) const;
  const AnimatorStateSpec* FindState(int hash) const;
  // FindState, and for a fallback controller a new 1 s looping state when none has the name.
  const AnimatorStateSpec* StateFor(std::string_view stateName);
  const std::vector<AnimatorTransitionSpec>& transitions() const { return transitions_; }
  const std::vector<AnimatorParameterSpec>& parameters() const { return parameters_; }

 private:
  std::string name_;
  bool fallback_ = false;
  std::string defaultStateName_;
  std::deque<AnimatorStateSpec> states_;  // a deque: state pointers stay valid as fallback states are added
  std::vector<AnimatorTransitionSpec> transitions_;
  std::vector<AnimatorParameterSpec> parameters_;
};

}  // namespace engine
