// Counts and numbers of the game's content that become objects, shifts and products are bounded:
// one number set to the largest int once built millions of objects, shifted by a negative count or
// overflowed a payout. Out of bounds, the field keeps its default and one line names its file.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <functional>

#include <nlohmann/json.hpp>

#include "engine/resources/Resources.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/SceneManager.h"
#include "engine/prefs/PlayerPrefs.h"
#include "game/common/GameVariablesController.h"
#include "game/rewards/MinBowUpgradeRewardedOfferSpecifics.h"
#include "game/rewards/MoneyMultiplierRewardManager.h"
#include "game/rewards/MoneyMultiplierRewardPart.h"
#include "game/rewards/TripleGateUpgradeRewardedOfferSpecifics.h"
#include "game/runner/ObjectPoolerBullet.h"
#include "game/scenes/GameScene.h"
#include "support/EngineFixture.h"
#include "support/LogCapture.h"

using namespace quiver;
using namespace engine;

namespace {

// Works on a scratch copy of the shipped content, so a test can spoil numbers without touching the
// real files. Call Change before BuildScene, because the scene reads the content while it is being
// built.
class ContentBounds : public testing_support::EngineFixture {
 protected:
  void SetUp() override {
    shipped_ = Resources::ContentRoot();
    std::string pattern = (std::filesystem::temp_directory_path() / "quiver-bounds-XXXXXX").string();
    // mkdtemp writes the directory's final name over the six X characters, so it needs a buffer it
    // can modify.
    scratch_ = mkdtemp(pattern.data());
    std::filesystem::copy(shipped_, scratch_ / "content", std::filesystem::copy_options::recursive);
  }
  void TearDown() override {
    // The content root is shared by the whole process; put it back before the copy is deleted, or
    // later tests would look in a directory that is gone.
    Resources::SetContentRoot(shipped_);
    // With an error code, a failed delete does not throw out of the teardown.
    std::error_code ec;
    std::filesystem::remove_all(scratch_, ec);
  }
  void Change(const std::string& asset, const std::function<void(nlohmann::json&)>& change) {
    const auto path = scratch_ / "content" / (asset + ".json");
    // The input stream is a temporary that closes at the end of this statement, so the same file
    // can be truncated and rewritten below.
    nlohmann::json json = nlohmann::json::parse(std::ifstream(path));
    change(json);
    std::ofstream(path, std::ios::trunc) << json.dump();
  }
  void BuildScene() {
    Resources::SetContentRoot(scratch_ / "content");
    PlayerPrefs::SetInt("merge_tutorial_completed", 1);
    SceneManager::RegisterScene(1, "Game", BuildGameScene);
    SceneManager::LoadScene(1);
    engine.StepFrames(5);
  }
  template <class T>
  T* Find() {
    return Object::FindObjectOfType<T>(true);
  }

  std::filesystem::path shipped_, scratch_;
};

TEST_F(ContentBounds, HugeAndNegativeNumbersInTheRewardsAndRunnerContentKeepTheirDefaults) {
  // The largest 32-bit int: it converts without overflow, so only a range check can refuse it.
  const long long huge = 2147483647;
  Change("rewards/rewards", [&](nlohmann::json& j) {
    for (auto& offer : j["offers"]["offers"]) {
      offer["maxDoorLevelBoost"] = huge;
      offer["maxBaseBowLevel"] = huge;
    }
    // One bad slot between two good ones shows that only the bad one is dropped, not the whole
    // list.
    j["multiplier"]["slots"] = {1.5, 1e20, 2};
  });
  Change("runner/runner", [&](nlohmann::json& j) {
    j["arrowBodies"] = huge;
    j["playerLayer"] = -1;
  });
  // Starts before the scene is built, since the warnings are written during the build.
  testing_support::LogCapture log;
  BuildScene();

  auto* gate = Find<TripleGateUpgradeRewardedOfferSpecifics>();
  auto* bow = Find<MinBowUpgradeRewardedOfferSpecifics>();
  ASSERT_TRUE(gate && bow);
  // Compared with a freshly constructed object, so the check follows the default if it is changed.
  EXPECT_EQ(gate->maxDoorLevelBoost, TripleGateUpgradeRewardedOfferSpecifics{}.maxDoorLevelBoost);
  EXPECT_EQ(bow->maxBaseBowLevel, MinBowUpgradeRewardedOfferSpecifics{}.maxBaseBowLevel);
  EXPECT_TRUE(log.Contains("field 'maxDoorLevelBoost' should be from"));
  EXPECT_TRUE(log.Contains("field 'maxBaseBowLevel' should be from"));
  EXPECT_TRUE(log.Contains((scratch_ / "content" / "rewards/rewards.json").string()));

  auto* multiplier = Find<MoneyMultiplierRewardManager>();
  ASSERT_TRUE(multiplier);
  EXPECT_EQ(multiplier->multipliers.size(), 2u) << "the slot of 1e20 was kept";
  EXPECT_TRUE(log.Contains("1e+20"));

  auto* pool = Find<ObjectPoolerBullet>();
  ASSERT_TRUE(pool);
  EXPECT_EQ(pool->bulletParentCount, 300);
  // The content gives a layer index while the field holds a mask: the default layer 3 becomes 1 <<
  // 3 = 8.
  EXPECT_EQ(GameVariablesController::I()->playerLayer, 1 << 3);
  EXPECT_TRUE(log.Contains("field 'arrowBodies' should be from 1 to"));
  EXPECT_TRUE(log.Contains("field 'playerLayer' should be from 0 to 31 but is -1"));
  EXPECT_TRUE(log.Contains((scratch_ / "content" / "runner/runner.json").string()));
}

}  // namespace
