/*
 * Checks the arithmetic that turns a float multiplier and a base amount into a whole reward, and
 * that reward into a number of coin objects. One test covers ordinary multipliers where float
 * error could cost a coin, the other covers limits and invalid input.
 */
#include <gtest/gtest.h>

#include <climits>
#include <limits>

#include "game/economy/MultipliedReward.h"

using quiver::MultipliedCoinCount;
using quiver::MultipliedReward;

namespace {

struct RewardCase {
  float multiplier;
  int base;
  int reward;
  int coins;  // at 25 per coin
};

TEST(MultipliedRewardTest, DesignedMultipliersGiveExactWholeRewards) {
  const RewardCase cases[] = {
      {1.3f, 90, 117, 4},   // 1.3f x 90 is 116.99999 in float
      {3.f, 120, 360, 14},  // 360 / 25 = 14.4
      {2.f, 120, 240, 9},   {1.f, 50, 50, 2},     {1.5f, 75, 112, 4},  // 112.5: whole part
      {1.1f, 100, 110, 4},  {0.7f, 100, 70, 2},   {2.3f, 1000, 2300, 92},
      {1.9f, 10, 19, 0},    {4.2f, 250, 1050, 42},
  };
  // The coin count is computed from the exact reward, so each step drops its own fraction: 1.5 x
  // 75 = 112.5 gives 112, then 112 / 25 = 4.48 gives 4.
  for (const RewardCase& c : cases) {
    SCOPED_TRACE(testing::Message() << c.multiplier << " x " << c.base);
    EXPECT_EQ(MultipliedReward(c.multiplier, c.base), c.reward);
    EXPECT_EQ(MultipliedCoinCount(c.reward, 25), c.coins);
  }
}

TEST(MultipliedRewardTest, OutOfRangeInputsSaturateOrGiveNothing) {
  // A finite product too large for int stops at the limit of its sign, whereas NaN or infinity
  // pays 0.
  EXPECT_EQ(MultipliedReward(5.f, INT_MAX), INT_MAX);
  EXPECT_EQ(MultipliedReward(std::numeric_limits<float>::quiet_NaN(), 100), 0);
  EXPECT_EQ(MultipliedReward(std::numeric_limits<float>::infinity(), 100), 0);
  EXPECT_EQ(MultipliedCoinCount(100, 0), 0);
  // Finite but huge multipliers (a content slot of 1e20) once overflowed the rounding and the product.
  EXPECT_EQ(MultipliedReward(1e20f, 100), INT_MAX);
  EXPECT_EQ(MultipliedReward(-1e20f, 100), INT_MIN);
  EXPECT_EQ(MultipliedReward(std::numeric_limits<float>::max(), INT_MAX), INT_MAX);
}

}  // namespace
