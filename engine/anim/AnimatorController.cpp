/*
 * Turns controller content into the states, parameters and transitions that Animator plays, and
 * looks states up by name or hash. Load tries the running system's controllers first, then the
 * JSON content, and ends with a fallback that invents states on request. FromJson logs bad entries
 * and then skips or corrects them, so playback can rely on positive lengths, sorted motions and
 * events, and transitions whose states exist. States are read before the default state and the
 * transitions, because both are checked against them.
 */
#include "engine/anim/AnimatorController.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>

#include "engine/anim/AnimationClip.h"
#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorSystem.h"
#include "engine/log/Log.h"
#include "engine/resources/JsonRead.h"
#include "engine/resources/Resources.h"

namespace engine {
namespace {

// The hash is taken before the name is moved away. It has to come from StringToHash, since callers
// compare against hashes made there.
AnimatorStateSpec MakeState(std::string name) {
  AnimatorStateSpec state;
  state.hash = Animator::StringToHash(name);
  state.name = std::move(name);
  return state;
}

// Returns false for an unknown word and leaves type untouched.
bool ParseType(const std::string& text, AnimatorControllerParameterType& type) {
  if (text == "float") type = AnimatorControllerParameterType::Float;
  else if (text == "int") type = AnimatorControllerParameterType::Int;
  else if (text == "bool") type = AnimatorControllerParameterType::Bool;
  else if (text == "trigger") type = AnimatorControllerParameterType::Trigger;
  else return false;
  return true;
}

// Takes the vector whole or not at all: one element that is not a number gives zero motion on
// every axis.
Vector3 ReadVector(const nlohmann::json& json, const std::string& where) {
  if (json.is_array() && json.size() == 3 &&
      std::all_of(json.begin(), json.end(), [](const nlohmann::json& v) { return v.is_number(); }))
    return {json[0].get<float>(), json[1].get<float>(), json[2].get<float>()};
  Log::Warning("AnimatorController: " + where + " \"rootMotion\" is not three numbers; no root motion");
  return {};
}

// Fills the motions from "clip", then lets a usable "blend" replace them. A malformed "blend"
// leaves the single clip in place. With neither, the list stays empty and the state shows the rest
// pose.
void ReadMotions(const nlohmann::json& s, AnimatorStateSpec& state, const std::string& where) {
  if (auto clip = s.find("clip"); clip != s.end()) {
    if (clip->is_string())
      state.motions.push_back({AnimationClip::Load(clip->get<std::string>()), 0.f});
    else
      Log::Warning("AnimatorController: " + where + " state \"" + state.name + "\" \"clip\" is not a name; no pose");
  }
  auto blend = s.find("blend");
  if (blend == s.end()) return;
  if (!blend->is_object() || !blend->contains("motions") || !(*blend)["motions"].is_array()) {
    Log::Warning("AnimatorController: " + where + " state \"" + state.name + "\" \"blend\" needs \"motions\"; no blend");
    return;
  }
  // Dropped only once the blend is known to have a motions array. If every motion in it is then
  // skipped, the state ends up with no motions.
  state.motions.clear();
  // With an empty parameter name Animator samples just the first motion, the one with the lowest
  // threshold.
  state.blendParameter = JsonRead::Get(*blend, "parameter", "");
  for (const nlohmann::json& m : (*blend)["motions"]) {
    const std::string clip = JsonRead::Get(m, "clip", "");
    if (clip.empty()) {
      Log::Warning("AnimatorController: " + where + " state \"" + state.name + "\" has a motion without a clip; skipped");
      continue;
    }
    state.motions.push_back({AnimationClip::Load(clip), JsonRead::Get(m, "threshold", 0.f)});
  }
  // Animator's search for the two neighbouring motions needs ascending thresholds. The stable sort
  // keeps file order among equal ones.
  std::stable_sort(state.motions.begin(), state.motions.end(),
                   [](const AnimatorMotionSpec& a, const AnimatorMotionSpec& b) { return a.threshold < b.threshold; });
}

}  // namespace

// Returns a controller in every case, so callers need no null check. Without a running system
// nothing is looked up or kept, and each call builds a new controller.
std::shared_ptr<AnimatorController> AnimatorController::Load(std::string_view name) {
  AnimatorSystem* system = AnimatorSystem::Current();
  if (system)
    if (auto cached = system->FindController(name)) return cached;
  // A name containing a slash is used as the full content path; a plain one such as "hero" becomes
  // "anim/hero".
  const std::string asset = name.find('/') != std::string_view::npos ? std::string(name) : "anim/" + std::string(name);
  std::shared_ptr<AnimatorController> controller;
  // Missing, refused and malformed files all read as an empty object (Resources logs which).
  const nlohmann::json json = name.empty() ? nlohmann::json::object() : Resources::LoadJson(asset);
  if (!json.is_object() || json.empty()) {
    Log::Warning("Animator: no controller \"" + std::string(name) + "\" (content " + asset +
                 ".json); every state asked of it is a 1 s looping state");
    controller = Fallback(name);
  } else {
    controller = FromJson(name, json);
  }
  // Fallbacks are handed over as well, so animators given the same one also share the states that
  // StateFor adds to it.
  if (system) system->KeepController(controller);
  return controller;
}

// Starts without states; the flag is what allows StateFor to create them.
std::shared_ptr<AnimatorController> AnimatorController::Fallback(std::string_view name) {
  auto controller = std::make_shared<AnimatorController>();
  controller->name_ = std::string(name);
  controller->fallback_ = true;
  return controller;
}

std::shared_ptr<AnimatorController> AnimatorController::FromJson(std::string_view name, const nlohmann::json& json) {
  auto controller = std::make_shared<AnimatorController>();
  AnimatorController& c = *controller;
  c.name_ = std::string(name);
  const std::string where = "controller \"" + c.name_ + "\"";
  JsonRead::AssetScope scope(c.name_);
  if (!json.is_object()) {
    Log::Warning("AnimatorController: " + where + " is not a JSON object; it has no states");
    return controller;
  }
  c.defaultStateName_ = JsonRead::Get(json, "defaultState", "");

  const nlohmann::json& params = JsonRead::Section(json, "parameters");
  for (auto it = params.begin(); it != params.end(); ++it) {
    // Float is just a starting value: the entry is stored only if ParseType has set the real type.
    AnimatorParameterSpec p{it.key(), AnimatorControllerParameterType::Float};
    if (!it.value().is_string() || !ParseType(it.value().get<std::string>(), p.type)) {
      Log::Warning("AnimatorController: " + where + " parameter \"" + p.name +
                   "\" has no type float/int/bool/trigger; skipped");
      continue;
    }
    c.parameters_.push_back(std::move(p));
  }

  auto states = json.find("states");
  if (states != json.end() && states->is_array()) {
    for (const nlohmann::json& s : *states) {
      const std::string stateName = JsonRead::Get(s, "name", "");
      // FindState sees the states accepted so far, so the first of several states with the same
      // name is kept.
      if (stateName.empty() || c.FindState(stateName)) {
        Log::Warning("AnimatorController: " + where + " has a state without a name or with a repeated name \"" +
                     stateName + "\"; skipped");
        continue;
      }
      AnimatorStateSpec state = MakeState(stateName);
      ReadMotions(s, state, where);
      // Needs ReadMotions to have run. For a blend this is the clip with the lowest threshold, not
      // the first in the file: clips of 1 s at threshold 2 and 2.5 s at threshold 0 give a default
      // length of 2.5 s.
      const float clipLength = state.motions.empty() ? 1.f : state.motions.front().clip->length();
      state.length = JsonRead::Get(s, "length", clipLength);
      // Written as a negated comparison so that NaN is caught too. Animator divides by the length,
      // so zero must not get through.
      if (!(state.length > 0.f) || !std::isfinite(state.length)) {
        Log::Warning("AnimatorController: " + where + " state \"" + stateName + "\" length must be positive; 1 s");
        state.length = 1.f;
      }
      state.loop = JsonRead::Get(s, "loop", true);
      state.speed = JsonRead::Get(s, "speed", 1.f);
      if (!std::isfinite(state.speed)) state.speed = 1.f;
      if (auto rm = s.find("rootMotion"); rm != s.end()) state.rootMotion = ReadVector(*rm, where);
      if (auto events = s.find("events"); events != s.end() && events->is_array()) {
        for (const nlohmann::json& e : *events) {
          AnimationEventSpec event{JsonRead::Get(e, "name", ""), JsonRead::Get(e, "normalizedTime", 0.f)};
          if (event.name.empty()) {
            Log::Warning("AnimatorController: " + where + " state \"" + stateName + "\" has an event without a name; skipped");
            continue;
          }
          // The negated range test also catches NaN. An event at 1.5 is moved to 1, while a
          // non-finite time becomes 0.
          if (!(event.normalizedTime >= 0.f && event.normalizedTime <= 1.f)) {
            Log::Warning("AnimatorController: " + where + " event \"" + event.name +
                         "\" normalizedTime is outside [0, 1]; clamped");
            event.normalizedTime = std::isfinite(event.normalizedTime) ? std::clamp(event.normalizedTime, 0.f, 1.f) : 0.f;
          }
          state.events.push_back(std::move(event));
        }
        // Animator walks this list in order within a pass, so sorting makes handlers hear events
        // in time order.
        std::stable_sort(state.events.begin(), state.events.end(),
                         [](const AnimationEventSpec& a, const AnimationEventSpec& b) { return a.normalizedTime < b.normalizedTime; });
      }
      c.states_.push_back(std::move(state));
    }
  } else {
    Log::Warning("AnimatorController: " + where + " has no \"states\" list");
  }
  if (!c.defaultStateName_.empty() && !c.FindState(c.defaultStateName_)) {
    Log::Warning("AnimatorController: " + where + " default state \"" + c.defaultStateName_ +
                 "\" does not exist; the first state is the default");
    // Clearing the name makes defaultState() choose the first state, the same as when no default
    // was given.
    c.defaultStateName_.clear();
  }

  auto transitions = json.find("transitions");
  if (transitions != json.end() && transitions->is_array()) {
    for (const nlohmann::json& t : *transitions) {
      AnimatorTransitionSpec rule;
      // A missing "from" counts as "Any", stored as an empty string, which TakeTransition treats
      // as matching every state but the target.
      rule.from = JsonRead::Get(t, "from", "Any");
      if (rule.from == "Any") rule.from.clear();
      rule.to = JsonRead::Get(t, "to", "");
      rule.trigger = JsonRead::Get(t, "trigger", "");
      rule.boolName = JsonRead::Get(t, "bool", "");
      rule.boolValue = JsonRead::Get(t, "value", true);
      rule.exitTime = JsonRead::Get(t, "exitTime", -1.f);
      // A duration of 0 makes StartFade switch at once instead of fading, so negative durations
      // turn into a jump.
      rule.duration = std::max(0.f, JsonRead::Get(t, "duration", 0.f));
      if (!std::isfinite(rule.duration)) rule.duration = 0.f;
      // TakeTransition hands the result of FindState(to) to StartFade without a null check, so a
      // rule with an unknown target must not be stored.
      const bool known = c.FindState(rule.to) && (rule.from.empty() || c.FindState(rule.from));
      // A transition without a condition would fire every frame.
      const bool conditioned = !rule.trigger.empty() || !rule.boolName.empty() || rule.exitTime >= 0.f;
      if (!known || !conditioned) {
        Log::Warning("AnimatorController: " + where + " transition \"" + (rule.from.empty() ? "Any" : rule.from) +
                     "\" -> \"" + rule.to + "\" names a missing state or has no trigger, bool or exitTime; skipped");
        continue;
      }
      c.transitions_.push_back(std::move(rule));
    }
  }
  return controller;
}

// A name still set after loading is known to exist. A fallback returns null even once it has
// states, because those were requested by some animator and say nothing about a default.
const AnimatorStateSpec* AnimatorController::defaultState() const {
  if (!defaultStateName_.empty()) return FindState(defaultStateName_);
  return states_.empty() || fallback_ ? nullptr : &states_.front();
}

const AnimatorStateSpec* AnimatorController::FindState(std::string_view stateName) const {
  for (const auto& s : states_)
    if (s.name == stateName) return &s;
  return nullptr;
}

// A linear search, so if two names shared a hash the earlier state would be found.
const AnimatorStateSpec* AnimatorController::FindState(int hash) const {
  for (const auto& s : states_)
    if (s.hash == hash) return &s;
  return nullptr;
}

// Not const, because a fallback gets a new state for each unknown non-empty name. Animators hold
// pointers to the states, so states_ has to keep its elements in place when one is appended. A
// controller read from JSON returns null for an unknown name.
const AnimatorStateSpec* AnimatorController::StateFor(std::string_view stateName) {
  if (const AnimatorStateSpec* found = FindState(stateName)) return found;
  if (!fallback_ || stateName.empty()) return nullptr;
  states_.push_back(MakeState(std::string(stateName)));
  return &states_.back();
}

}  // namespace engine
