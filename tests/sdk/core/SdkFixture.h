#pragma once
// A fresh engine and a fresh SDK per test; the SDK is reset before the engine goes.
#include <gtest/gtest.h>

#include "engine/prefs/PlayerPrefs.h"
#include "engine/runtime/Engine.h"
#include "sdk/core/Brisvane.h"
#include "support/LogCapture.h"

namespace sdk_testing {

class SdkFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    brisvane::Brisvane::Reset();
    engine::PlayerPrefs::DeleteAll();
  }
  void TearDown() override {
    brisvane::Brisvane::Reset();
    engine::PlayerPrefs::DeleteAll();
  }

  testing_support::LogCapture log;
  engine::Engine engine;
};

}  // namespace sdk_testing
