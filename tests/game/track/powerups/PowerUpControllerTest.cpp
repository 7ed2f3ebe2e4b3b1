/*
 * Checks how the controller draws gate templates and starting fire-rate counts, and how it stores
 * its fire-rate step. Each test builds a controller from its own rows, and a row's template name
 * is made from its type, so the returned string tells which type was drawn. The fixture seeds the
 * random generator and registers a level manager before each test, because draws are random and
 * some rows depend on the level.
 */
#include <gtest/gtest.h>

#include <map>

#include "engine/math/Random.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/prefs/PreferenceStore.h"
#include "engine/runtime/Engine.h"
#include "engine/scene/GameObject.h"
#include "game/levels/LevelManager.h"
#include "game/track/PowerUpController.h"
#include "support/EngineFixture.h"

namespace quiver {
namespace {

using engine::GameObject;
using engine::PlayerPrefs;
using Type = PowerUpSingle::PowerUpType;

class PowerUpControllerTest : public testing_support::EngineFixture {
 protected:
  LevelManager* levels = nullptr;

  void SetUp() override {
    // A fixed seed makes the counted draws repeat from run to run, so the tolerances below cannot
    // fail by chance on one run and pass on the next.
    engine::Random::InitState(7);
    levels = GameObject::Create("levels")->AddComponent<LevelManager>();
    LevelManager::SetI(levels);
  }

  PowerUpController* Make(std::vector<PowerUpController::PowerUpStep> rows) {
    auto* c = GameObject::Create("controller")->AddComponent<PowerUpController>();
    c->powerUpSteps = std::move(rows);
    return c;
  }
  static PowerUpController::PowerUpStep Row(Type type, int chance = 1, int treshold = 0) {
    return {type, chance, "gate" + std::to_string(static_cast<int>(type)), treshold};
  }
  static std::string Gate(Type type) { return "gate" + std::to_string(static_cast<int>(type)); }
};

TEST_F(PowerUpControllerTest, PairedDrawFollowsTheChanceWeights) {
  PowerUpController* c = Make({Row(Type::FireRate, 3), Row(Type::X2, 1)});
  std::map<std::string, int> counts;
  for (int k = 0; k < 4000; ++k) counts[c->GetPowerUpTemplate(1, 2)]++;
  const double ratio = static_cast<double>(counts[Gate(Type::FireRate)]) / counts[Gate(Type::X2)];
  // Weights 3 and 1 should split 4000 draws into about 3000 and 1000; the tolerance accepts ratios
  // from 2.65 to 3.35.
  EXPECT_NEAR(ratio, 3.0, 0.35);
}

TEST_F(PowerUpControllerTest, SecondPairNeverOffersAWeakerOrRepeatedArrowUpgrade) {
  struct Case { Type previous; std::vector<Type> excluded; };
  for (const Case& c : {Case{Type::X3, {Type::X2, Type::X3}}, Case{Type::X2, {Type::X2}},
                        Case{Type::BigBullets, {Type::BigBullets}}, Case{Type::FireRate, {}}}) {
    PowerUpController* controller =
        Make({Row(Type::FireRate), Row(Type::X2), Row(Type::X3), Row(Type::BigBullets), Row(Type::X4)});
    std::map<std::string, int> seen;
    for (int k = 0; k < 300; ++k) {
      // Set again before every draw, so that all 300 start from the same previous type whatever
      // the last draw left there.
      controller->previousType = c.previous;
      seen[controller->GetPowerUpTemplate(2, 2)]++;
    }
    for (Type t : c.excluded) EXPECT_EQ(seen.count(Gate(t)), 0u) << static_cast<int>(c.previous);
    // The size check proves the other types still turn up: after X3, two of five rows are barred
    // and exactly three names must appear.
    EXPECT_EQ(seen.size(), 5u - c.excluded.size()) << static_cast<int>(c.previous);
  }
  // In the first of two pairs X4 is held back although its weight equals that of X2, so X2 comes
  // every time.
  PowerUpController* first = Make({Row(Type::X4), Row(Type::X2)});
  for (int k = 0; k < 100; ++k) EXPECT_EQ(first->GetPowerUpTemplate(1, 2), Gate(Type::X2));
}

TEST_F(PowerUpControllerTest, PlainDrawsHandEveryAvailableTypeOutBeforeRepeating) {
  levels->LevelIndex = 4;
  // X2's weight of 5 must not matter here, since a plain draw gives each type once per round. X5
  // needs level 5 and the index is 4, which leaves three types.
  PowerUpController* c = Make({Row(Type::FireRate), Row(Type::X2, 5), Row(Type::X3), Row(Type::X5, 1, 5)});
  for (int round = 0; round < 3; ++round) {
    std::map<std::string, int> seen;
    for (int k = 0; k < 3; ++k) seen[c->GetPowerUpTemplate()]++;
    EXPECT_EQ(seen.size(), 3u);
    EXPECT_EQ(seen.count(Gate(Type::X5)), 0u) << "below its level threshold";
  }
  // Nine draws are three full rounds, after which the pool must hold its three types again rather
  // than be used up.
  EXPECT_EQ(c->availableTypes.size(), 3u);
  // Three or more pairs (or one) use the plain draw.
  EXPECT_NE(c->GetPowerUpTemplate(3, 3), "");
  Make({})->GetPowerUpTemplate();  // an empty catalogue yields no template, and no failure
}

TEST_F(PowerUpControllerTest, StartCountIsTruncatedToTensTowardsZero) {
  PowerUpController* c = Make({});
  // The negative rows tell truncation from flooring: -25 gives -20 and -9 gives 0, where flooring
  // would give -30 and -10.
  for (auto [drawn, expected] : std::vector<std::pair<int, int>>{{9, 0}, {10, 10}, {57, 50}, {-9, 0}, {-25, -20}}) {
    // Both ranges hold only the drawn value, so the result is the same whichever range is used.
    c->fireRateSteps = {{{{drawn, drawn}}, {{drawn, drawn}}, 50.f}};
    EXPECT_EQ(c->GetRandomStartCount(), expected) << drawn;
    EXPECT_EQ(c->GetRandomStartCount(true), expected) << drawn;
  }
  // Ranges of opposite sign reveal which one was used: passing false takes the second even where
  // the call without an argument takes the first.
  c->fireRateSteps = {{{{40, 40}}, {{-40, -40}}, 100.f}};
  EXPECT_EQ(c->GetRandomStartCount(), 40);
  EXPECT_EQ(c->GetRandomStartCount(false), -40);
}

TEST_F(PowerUpControllerTest, FireRateStepIsStoredAndCyclesOnWins) {
  // Written before Make() because the controller has already read the stored step by the time it
  // is returned; no frame is run in between.
  PlayerPrefs::SetInt("FireRateStep", 2);
  PowerUpController* c = Make({});
  c->fireRateSteps.resize(3);
  EXPECT_EQ(c->currentStep, 2);
  // With three steps, 2 wraps to 0 and then moves on to 1, and each move is written to the
  // preferences at once.
  c->IncrementStep();
  EXPECT_EQ(c->currentStep, 0);
  EXPECT_EQ(PlayerPrefs::GetInt("FireRateStep", -1), 0);
  c->IncrementStep();
  EXPECT_EQ(PlayerPrefs::GetInt("FireRateStep", -1), 1);

  // A stored step past a shortened list draws from the first step instead of reading past it.
  c->currentStep = 9;
  c->fireRateSteps = {{{{30, 30}}, {{30, 30}}, 50.f}};
  EXPECT_EQ(c->GetRandomStartCount(), 30);
}

}  // namespace
}  // namespace quiver
