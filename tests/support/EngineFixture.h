#pragma once
// The one way a test owns an engine: every per-engine thing (world, time, routines, templates,
// preference store, services, the clients' current instances) starts fresh with the fixture and
// goes with it, so no test resets anything by hand.
#include <gtest/gtest.h>

#include <memory>

#include "engine/prefs/PlayerPrefs.h"
#include "engine/runtime/Engine.h"

namespace testing_support {

class EngineFixture : public ::testing::Test {
 protected:
  EngineFixture() = default;
  // With another clock (a virtual clock of another frame length, say).
  explicit EngineFixture(std::unique_ptr<engine::Clock> clock) : engine(std::move(clock)) {}

  // The engine's own in-memory preference store (or the one given with PlayerPrefs::Use).
  engine::PreferenceStore& prefs() { return engine::PlayerPrefs::Store(); }

  engine::Engine engine;
};

}  // namespace testing_support
