#pragma once
// What an Animator reports about a playing state and a running cross-fade.
#include <string>
#include <string_view>

namespace engine {

struct AnimatorStateInfo {
  std::string name;  // empty: no state plays
  int shortNameHash = 0;
  // Passes through the state: the integer part counts completed loops; a non-looping state keeps
  // counting past 1 while it holds its last pose.
  float normalizedTime = 0.f;
  float length = 0.f;  // seconds at speed 1
  float speed = 1.f;   // the state's own speed
  bool loop = false;

  bool IsName(std::string_view stateName) const { return !name.empty() && name == stateName; }
};

struct AnimatorTransitionInfo {
  float normalizedTime = 0.f;  // progress of the cross-fade, [0, 1]
  float duration = 0.f;        // seconds
};

}  // namespace engine
