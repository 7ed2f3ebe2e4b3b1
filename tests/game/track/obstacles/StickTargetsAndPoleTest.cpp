/*
 * Checks targets that react to arrows: a money sack, a breakable shield and a rotating pole that
 * drives a glove and a sliding gate. Each test hits or spins its object, advances simulated time
 * and compares the result. Repeated hits within one frame or during an ending animation show that
 * throws and breaks are not counted twice. In the pole tests the turned share of the circle is the
 * one value that the glove and the gate both follow.
 */
#include <gtest/gtest.h>

#include "core/base/UtilityRoutines.h"
#include "engine/runtime/Engine.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Templates.h"
#include "game/runner/BulletInGame.h"
#include "game/track/MoneySackHittable.h"
#include "game/track/PercentageSubsciberPunchingGlove.h"
#include "game/track/PercentageSubscriberGateVerticalMultiShoot.h"
#include "game/track/SheildBehaviour.h"
#include "game/track/StickableRotatingPole.h"
#include "tests/game/track/powerups/FakeLineUp.h"

namespace quiver {
namespace {

using engine::GameObject;
using engine::Ref;
using engine::Vector3;

class StickTargetsAndPoleTest : public ::testing::Test {
 protected:
  engine::Engine engine;
  testing_track::FakeLineUp lineUp;
  void SetUp() override {
    // The routine runner is created for every test so that timed effects such as the shrink and
    // the punch have something to run on.
    GameObject::Create("routines")->AddComponent<UtilityRoutines>();
    // An empty template is enough here, since the sack test counts throws and not what a coin
    // does.
    engine::Templates::Register("Coin", [](GameObject&) {});
  }
};

// Sixty hits arrive in 30 rounds against a life of 10. With one throw per frame the life is spent
// during the rounds, and the hits after that must add nothing.
TEST_F(StickTargetsAndPoleTest, ASackUnderFireThrowsItsLifeThenShrinksAwayAndPaysNoMore) {
  auto* sack = GameObject::Create("sack")->AddComponent<MoneySackHittable>();
  sack->money2throwTemplate = "Coin";
  sack->hasLife = true;
  sack->startLife = sack->currentLife = 10;
  Ref<GameObject> alive(sack->gameObject());
  for (int k = 0; k < 30; ++k) {
    sack->Stick(nullptr, nullptr, Vector3(), Vector3());
    sack->Stick(nullptr, nullptr, Vector3(), Vector3());  // the same frame: one throw
    // Advancing time between the rounds lets the next hit count as a new frame.
    engine.Simulate(0.05);
  }
  EXPECT_EQ(sack->thrown(), 10);
  EXPECT_TRUE(sack->dead());
  engine.Simulate(1.0);
  EXPECT_FALSE(sack->gameObject()->activeSelf()) << "the shrink ends";
}

// Two hits take the count from 3 to 1 and the third breaks the shield. The fourth must neither
// push the health below 0 nor start a second break.
TEST_F(StickTargetsAndPoleTest, AShieldHitTwiceBeforeItBreaksBreaksOnce) {
  auto* shield = GameObject::Create("shield")->AddComponent<SheildBehaviour>();
  shield->damageByCount = true;
  engine.StepFrames(1);
  // Set after the first frame, so the shield's startup cannot replace the count.
  shield->SetCount(3);
  for (int k = 0; k < 2; ++k) EXPECT_TRUE(shield->Hit(nullptr, Vector3(), Vector3()));
  EXPECT_FALSE(shield->broken);
  shield->Hit(nullptr, Vector3(), Vector3());
  shield->Hit(nullptr, Vector3(), Vector3());  // before the break's punch ends
  EXPECT_EQ(shield->currentHealth, 0);
  EXPECT_EQ(shield->breaks(), 1);
  // The shield destroys its object when the break ends, so a reference is kept to test that.
  Ref<GameObject> alive(shield->gameObject());
  engine.Simulate(0.5);
  EXPECT_FALSE(alive);
}

// Three powerups split the turn into thirds: index 0 from one third, 1 from two thirds and 2 at
// the full turn. The glove moves from x 4 to x 2 as the share grows, so half a turn puts it at 3.
TEST_F(StickTargetsAndPoleTest, ThePoleFillsItsTurnCompressesTheGloveAndSlidesTheGateThroughItsSteps) {
  GameObject* poleObject = GameObject::Create("pole");
  auto* pole = poleObject->AddComponent<StickableRotatingPole>();
  pole->turningTransform = Ref<engine::Transform>(GameObject::Create("turning", poleObject->transform())->transform());
  int finished = 0;
  // Counts the finish signals, because an overshoot must report the end once and not in each later
  // frame.
  auto connection1 = pole->onFinish.Add([&] { ++finished; });

  GameObject* rigObject = GameObject::Create("rig");
  auto* rig = rigObject->AddComponent<PercentageSubsciberPunchingGlove>();
  GameObject* glove = GameObject::Create("glove");
  glove->transform()->SetPosition(Vector3(4, 0, 0));
  rig->punchingGlove = Ref<PunchingGlove>(glove->AddComponent<PunchingGlove>());
  rig->pole = Ref<StickableRotatingPole>(pole);
  rig->poleTransform = Ref<engine::Transform>(poleObject->transform());
  GameObject* compressed = GameObject::Create("compressed");
  compressed->transform()->SetPosition(Vector3(2, 0, 0));
  rig->maxCompressedPosition = Ref<engine::Transform>(compressed->transform());
  GameObject* release = GameObject::Create("release");
  release->transform()->SetPosition(Vector3(2, 0, -5));
  rig->releaseTargetPosition = Ref<engine::Transform>(release->transform());

  GameObject* gateObject = GameObject::Create("gate");
  auto* gate = gateObject->AddComponent<PercentageSubscriberGateVerticalMultiShoot>();
  gate->canBeAffected = true;
  gate->pole = Ref<StickableRotatingPole>(pole);
  gate->movingTransform = Ref<engine::Transform>(GameObject::Create("slider", gateObject->transform())->transform());
  gate->endLocalPositionOffset = Vector3(0, 3, 0);
  for (auto type : {PowerUpSingle::PowerUpType::X2, PowerUpSingle::PowerUpType::X3, PowerUpSingle::PowerUpType::X4}) {
    auto* single = GameObject::Create("p", gateObject->transform())->AddComponent<PowerUpSingle>();
    single->CurrentType = type;
    gate->powerUps.push_back({{}, Ref<PowerUpSingle>(single)});
  }
  // The glove rig and the gate are fully wired before this frame, in which they subscribe to the
  // pole.
  engine.StepFrames(1);

  // The speed falls evenly to 0, so the average is 90 degrees a second over 2 seconds.
  pole->currentAngularVelocity = 180.f;  // runs down in 2 s: 180 degrees, half the turn
  engine.Simulate(2.5);
  EXPECT_NEAR(pole->GetPercentage(), 0.5f, 0.02f);
  EXPECT_EQ(gate->lastThresholdIndex, 0) << "past a third, not two";
  EXPECT_NEAR(glove->transform()->position().x, 4.f - 2.f * pole->GetPercentage(), 0.01f);
  pole->currentAngularVelocity = 100000.f;  // overshoots: stops exactly at the full turn
  engine.Simulate(0.5);
  EXPECT_FLOAT_EQ(pole->angleLeft, 0.f);
  EXPECT_TRUE(pole->didFinish());
  EXPECT_EQ(finished, 1);
  EXPECT_EQ(gate->lastThresholdIndex, 2);
  EXPECT_TRUE(rig->isReleasing);
  engine.Simulate(1.5);
  EXPECT_NEAR(glove->transform()->position().z, -5.f, 0.01f) << "the punch ends at its target";
  EXPECT_FALSE(rig->punchingGlove->canCollide);
  // Index 2 holds X4, so collecting the gate sets 4 arrows.
  gate->GetCollected();
  EXPECT_EQ(lineUp.arrows, 4) << "the last step reached";
}

// The gate subscribes in the first frame and is destroyed in the second. Spinning the pole then
// notifies its subscribers, and the test passes if that runs through without touching the removed
// gate.
TEST_F(StickTargetsAndPoleTest, ASubscriberThatGoesAwayIsDropped) {
  GameObject* poleObject = GameObject::Create("pole");
  auto* pole = poleObject->AddComponent<StickableRotatingPole>();
  GameObject* gateObject = GameObject::Create("gate");
  auto* gate = gateObject->AddComponent<PercentageSubscriberGateVerticalMultiShoot>();
  gate->pole = Ref<StickableRotatingPole>(pole);
  gate->movingTransform = Ref<engine::Transform>(gateObject->transform());
  engine.StepFrames(1);
  engine::Object::Destroy(gateObject);
  engine.StepFrames(1);
  pole->currentAngularVelocity = 90.f;
  engine.Simulate(0.2);  // would reach the freed gate
  SUCCEED();
}

}  // namespace
}  // namespace quiver
