#pragma once
// Shared fixture: a fresh engine (60 frames per second on the virtual clock) per test.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/math/Random.h"
#include "engine/runtime/Engine.h"
#include "engine/scene/GameObject.h"
#include "engine/time/Time.h"
#include "engine/tween/Tweens.h"

namespace tween_test {

class TweenTest : public ::testing::Test {
 protected:
  std::vector<std::string> journal;  // declared before the engine: teardown may still write
  engine::Engine engine;

  // Runs whole frames of 1/60 s until `seconds` have passed.
  void Run(double seconds) { engine.StepFrames(static_cast<int>(std::lround(seconds * 60.0))); }
  engine::Transform* MakeTransform(const std::string& name = "obj") {
    return engine::GameObject::Create(name)->transform();
  }
  std::vector<std::string> Take() { return std::exchange(journal, {}); }
  engine::Tween::Callback Note(std::string what) {
    return [this, what] { journal.push_back(what); };
  }
};

}  // namespace tween_test
