/*
 * Collects single power-ups and checks what they do to the line-up, the shooter and the run. A
 * table gives one row per effect, and one parameterised test plays each row from the same starting
 * state; separate tests cover a gun count below one, an uncollectible power-up and the choice of
 * collect effect. The fixture registers the shooter, the controller and a lose handler, while the
 * fake line-up registers itself.
 */
#include <gtest/gtest.h>

#include "engine/runtime/Engine.h"
#include "engine/scene/GameObject.h"
#include "game/runner/PlayerShooter.h"
#include "game/track/PowerUpController.h"
#include "game/track/PowerUpSingle.h"
#include "game/track/TrackServices.h"
#include "tests/game/track/powerups/FakeLineUp.h"

namespace quiver {
namespace {

using engine::GameObject;
using Type = PowerUpSingle::PowerUpType;
using Mode = PlayerShooter::ShootMode;

// One row of the table: a type with its intField, then the state expected after collecting it
// once.
struct EffectCase {
  const char* name;
  Type type;
  int intField;
  float fireRate;  // of each bow afterwards (two bows starting at 0.5)
  int arrows;      // arrows per shot afterwards (starting at 1)
  int bows;
  int tier;  // starting at 0
  Mode mode;
};

class PowerUpSingleTest : public ::testing::TestWithParam<EffectCase> {
 protected:
  int losses = 0;
  // Must stay declared before the shooter and controller, because members are initialised in order
  // and those two create their objects in this engine.
  engine::Engine engine;
  testing_track::FakeLineUp lineUp;
  PlayerShooter* shooter = GameObject::Create("shooter")->AddComponent<PlayerShooter>();
  PowerUpController* controller = GameObject::Create("controller")->AddComponent<PowerUpController>();

  void SetUp() override {
    PlayerShooter::SetI(shooter);
    PowerUpController::SetI(controller);
    TrackServices::loseHandler = [this](bool) { ++losses; };
  }
  // The handler captures this fixture, so it has to be dropped before the fixture is destroyed; a
  // later call would otherwise reach a dead object.
  void TearDown() override { TrackServices::loseHandler = nullptr; }

  // What intField means depends on the type: percentage points for FireRate, arrows for XOther,
  // bows for MultiGun. Types such as X4 carry their number in the type itself and are given 0
  // here.
  PowerUpSingle* Make(Type type, int intField) {
    auto* power = GameObject::Create("power")->AddComponent<PowerUpSingle>();
    power->CurrentType = type;
    power->intField = intField;
    return power;
  }
};

TEST_P(PowerUpSingleTest, CollectChangesTheNumbersOfItsType) {
  const EffectCase& c = GetParam();
  PowerUpSingle* power = Make(c.type, c.intField);
  int extra = 0;
  auto connection1 = power->onCollectExtraFunction.Add([&] { ++extra; });
  // Taken before collecting, since the reference can be tested after the object is gone, whereas
  // the raw pointer would dangle.
  engine::Ref<GameObject> object(power->gameObject());

  power->GetCollected();
  power->GetCollected();  // a second owner in the same frame must not apply it again
  // Lets the frame finish so that the removal of the object has taken effect before it is checked.
  engine.StepFrames(1);

  ASSERT_EQ(lineUp.fireRates.size(), static_cast<size_t>(c.bows));
  for (float rate : lineUp.fireRates) EXPECT_NEAR(rate, c.fireRate, 1e-5f);
  EXPECT_EQ(lineUp.arrows, c.arrows);
  EXPECT_EQ(lineUp.bowTier, c.tier);
  EXPECT_EQ(shooter->CurrentShootMode, c.mode);
  EXPECT_EQ(extra, 1);
  EXPECT_FALSE(object) << "a collected power-up removes its object";
  EXPECT_EQ(losses, 0);
}

// FireRate 30 adds 0.3 to 0.5 and gives 0.8; -60 would reach -0.1 and is held at 0. MultiGun 3
// replaces the two bows with three at 0.5 and leaves the arrows alone. The rows for types without
// an effect here repeat the starting state unchanged.
INSTANTIATE_TEST_SUITE_P(
    Types, PowerUpSingleTest,
    ::testing::Values(EffectCase{"FireRateUp", Type::FireRate, 30, 0.8f, 1, 2, 0, Mode::Default},
                      EffectCase{"FireRateDownClamped", Type::FireRate, -60, 0.f, 1, 2, 0, Mode::Default},
                      EffectCase{"X1", Type::X1, 0, 0.5f, 1, 2, 0, Mode::Default},
                      EffectCase{"X4", Type::X4, 0, 0.5f, 4, 2, 0, Mode::Default},
                      EffectCase{"X12", Type::X12, 0, 0.5f, 12, 2, 0, Mode::Default},
                      EffectCase{"XOther", Type::XOther, 7, 0.5f, 7, 2, 0, Mode::Default},
                      EffectCase{"MultiGun", Type::MultiGun, 3, 0.5f, 1, 3, 0, Mode::Default},
                      EffectCase{"BigBullets", Type::BigBullets, 0, 0.5f, 1, 2, 0, Mode::BigBullets},
                      EffectCase{"FireBullets", Type::FireBullets, 0, 0.5f, 1, 2, 0, Mode::FireBullets},
                      EffectCase{"BowLevelUp", Type::BowLevelUp, 0, 0.5f, 1, 2, 1, Mode::Default},
                      EffectCase{"IceBulletsDoesNothingHere", Type::IceBullets, 0, 0.5f, 1, 2, 0, Mode::Default},
                      EffectCase{"OneTimePetDoesNothingHere", Type::OneTimePet, 0, 0.5f, 1, 2, 0, Mode::Default}),
    [](const auto& info) { return std::string(info.param.name); });

// Uses the parameterised fixture without a parameter, so GetParam() must not be called in this
// test.
TEST_F(PowerUpSingleTest, MultiGunBelowOneLosesOnceKeepsTheBowsAndStaysInPlace) {
  for (int count : {0, -2}) {
    // Both counts share one fixture, so the tally restarts for each; the power-up itself is new in
    // each pass.
    losses = 0;
    PowerUpSingle* power = Make(Type::MultiGun, count);
    int extra = 0;
    power->onCollectExtraFunction.Add(power, [&] { ++extra; });
    engine::Ref<GameObject> object(power->gameObject());
    const size_t bows = lineUp.fireRates.size();
    power->GetCollected();
    power->GetCollected();  // a push-back run meets it again
    engine.StepFrames(1);
    EXPECT_EQ(losses, 1);
    EXPECT_EQ(extra, 0);
    // Still present after a full frame, unlike a successful collection, which removes the object.
    // The loss is counted once although the power-up was met twice.
    EXPECT_TRUE(object);
    EXPECT_EQ(lineUp.fireRates.size(), bows) << "the line-up is not emptied";
  }
}

TEST_F(PowerUpSingleTest, UncollectibleDoesNothing) {
  PowerUpSingle* power = Make(Type::X3, 0);
  power->MakeUncollectible();
  power->GetCollected();
  engine.StepFrames(1);
  // An X type sets the arrow count when collected, so the untouched starting value shows the call
  // was ignored.
  EXPECT_EQ(lineUp.arrows, 1);
}

// The effect is chosen by a static function, so no engine is needed. X4 shares the effect named
// for X5, a negative fire rate picks the negative effect, a true last argument picks it even for a
// gun count of 2, and BossPushBack has no effect at all.
TEST(PowerUpCollectEffect, NamesAsDesigned) {
  using OT = ObjectPooler::ObjectType;
  EXPECT_EQ(PowerUpSingle::CollectEffectOf(Type::X4, 0, false), OT::PowerUpCollectGunX5);
  EXPECT_EQ(PowerUpSingle::CollectEffectOf(Type::FireRate, -30, false), OT::FireRateCollectGunNegative);
  EXPECT_EQ(PowerUpSingle::CollectEffectOf(Type::MultiGun, 2, true), OT::FireRateCollectGunNegative);
  EXPECT_EQ(PowerUpSingle::CollectEffectOf(Type::BossPushBack, 0, false), std::nullopt);
}

}  // namespace
}  // namespace quiver
