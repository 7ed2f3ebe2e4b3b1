/*
 * Checks that a multi-gun reward with a bow count of 0 is not offered and, when granted anyway,
 * gives nothing and does not end the level.
 */
#include <gtest/gtest.h>

#include "engine/scene/GameObject.h"
#include "game/common/GameStates.h"
#include "game/rewards/RunBoosterRewards.h"
#include "game/track/PowerUpSingle.h"
#include "support/EngineFixture.h"
#include "tests/support/LogCapture.h"

using namespace engine;
using namespace quiver;

namespace {

using Type = PowerUpSingle::PowerUpType;

// Counts calls to Lose instead of carrying them out, so the test can assert that none came.
class LosingStates : public GameStates {
 public:
  int losses = 0;
  void Lose(bool) override { ++losses; }
};

using RunBoosterRewardsTest = testing_support::EngineFixture;

// The multi-gun's designed count of 0 would take every bow away for a watched advertisement.
TEST_F(RunBoosterRewardsTest, MultiGunWithoutABowCountIsNeverOfferedAndNeverLosesTheLevel) {
  auto* states = GameObject::Create("States")->AddComponent<LosingStates>();
  states->CurrentState = GameState::Runner;
  auto* rewards = GameObject::Create("Rewards")->AddComponent<RunBoosterRewards>();
  EXPECT_FALSE(rewards->CheckForConditions(static_cast<int>(Type::MultiGun), 0));
  EXPECT_TRUE(rewards->CheckForConditions(static_cast<int>(Type::MultiGun), 2));
  // Must exist before GiveReward to catch its message; that call has to refuse the 0 by itself,
  // whatever CheckForConditions answered.
  testing_support::LogCapture log;
  int intField = 0;
  rewards->GiveReward(static_cast<int>(Type::MultiGun), intField);
  EXPECT_EQ(states->losses, 0);
  EXPECT_TRUE(log.Contains("nothing given"));
}

}  // namespace
