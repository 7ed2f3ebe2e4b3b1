/*
 * Drives the track triggers by calling their enter and exit handlers directly, without relying on
 * physics contacts, and checks what they change. Fail triggers are judged by the calls they make
 * on a recording state machine, speed changers by the runner's multiplier, and the moving triggers
 * by positions after a frame. The fixture registers the state machine and level manager that the
 * triggers look up, and supplies the collider that enters them.
 */
#include <gtest/gtest.h>

#include "engine/physics/BoxCollider.h"
#include "engine/runtime/Engine.h"
#include "engine/scene/GameObject.h"
#include "game/common/GameStates.h"
#include "game/levels/LevelManager.h"
#include "game/runner/PlayerMovementController.h"
#include "game/track/GateMover.h"
#include "game/track/TriggerBossPush.h"
#include "game/track/TriggerFail.h"
#include "game/track/TriggerSpeedChanger.h"

namespace quiver {
namespace {

using engine::GameObject;
using engine::Ref;
using engine::Vector3;

// A state machine that records the run's requests.
struct RecordingStates : GameStates {
  std::vector<std::string> calls;
  void SmallWin(bool actualWin, bool shake) override {
    calls.push_back(std::string("SmallWin ") + (actualWin ? "win" : "no-win") + (shake ? " shake" : ""));
  }
  void SmallWinWithDelayBoss(bool actualWin, float delay) override {
    // The delay is logged in whole tenths to keep the text short and exact: a delay of 1.0 appears
    // as 10.
    calls.push_back(std::string("SmallWinWithDelayBoss ") + (actualWin ? "win " : "no-win ") + std::to_string(static_cast<int>(delay * 10)));
  }
  void Lose(bool) override { calls.push_back("Lose"); }
};

class TrackTriggerFamilyTest : public ::testing::Test {
 protected:
  // Declared first, because the initialisers below create their objects in this engine.
  engine::Engine engine;
  RecordingStates* states = GameObject::Create("states")->AddComponent<RecordingStates>();
  LevelManager* levels = GameObject::Create("levels")->AddComponent<LevelManager>();
  engine::Collider* player = GameObject::Create("player")->AddComponent<engine::BoxCollider>();

  void SetUp() override {
    GameStates::SetI(states);
    LevelManager::SetI(levels);
  }
};

TEST_F(TrackTriggerFamilyTest, AFailTriggerEndsTheRunAsItsSettingsSay) {
  struct Case {
    bool smallWin;
    bool isBossFail;
    bool bossLevel;
    const char* expected;
  };
  // isBossFail takes precedence over smallWin, as the fourth case shows, and is a no-win even off
  // a boss level. For a plain small win, the boss level decides between win and no-win.
  for (const Case c : {Case{true, false, false, "SmallWin win shake"}, Case{true, false, true, "SmallWin no-win shake"},
                       Case{false, false, false, "Lose"}, Case{true, true, true, "SmallWinWithDelayBoss no-win 10"},
                       Case{false, true, false, "SmallWinWithDelayBoss no-win 10"}}) {
    states->calls.clear();
    levels->isBossLevel = c.bossLevel;
    // A new trigger for each case, so nothing left from an earlier contact can affect the result.
    auto* trigger = GameObject::Create("fail")->AddComponent<TriggerFail>();
    trigger->targetLayerMask = ~0;
    trigger->smallWin = c.smallWin;
    trigger->isBossFail = c.isBossFail;
    trigger->OnTriggerEnter(player);
    ASSERT_EQ(states->calls.size(), 1u);
    EXPECT_EQ(states->calls[0], c.expected);
  }
}

TEST_F(TrackTriggerFamilyTest, OverlappingSpeedChangersMultiplyAndLeavingOneRestoresTheOther) {
  auto* movement = GameObject::Create("runner")->AddComponent<PlayerMovementController>();
  PlayerMovementController::SetI(movement);
  auto make = [](float mlp) {
    auto* t = GameObject::Create("speed")->AddComponent<TriggerSpeedChanger>();
    t->targetLayerMask = ~0;
    t->speedMlp = mlp;
    return t;
  };
  TriggerSpeedChanger* a = make(0.5f);
  TriggerSpeedChanger* b = make(0.5f);
  a->OnTriggerEnter(player);
  b->OnTriggerEnter(player);
  // The factors multiply, 0.5 * 0.5 = 0.25, and leaving one area takes off only its own factor,
  // which gives 0.5 again.
  EXPECT_FLOAT_EQ(movement->mlp, 0.25f);
  a->OnTriggerExit(player);
  EXPECT_FLOAT_EQ(movement->mlp, 0.5f);
  auto* net = make(1.f);
  net->netSpeedChanger = true;
  net->OnTriggerEnter(player);
  EXPECT_FLOAT_EQ(movement->mlp, 1.f) << "a net speed drops every multiplier";
  // The player still leaves this area after its factor was dropped. Taking the factor off again
  // would divide 1 by 0.5 and leave the runner at double speed.
  b->OnTriggerExit(player);
  EXPECT_FLOAT_EQ(movement->mlp, 1.f) << "a dropped multiplier is not taken off twice";
}

TEST_F(TrackTriggerFamilyTest, AGateMoverKeepsItsDistanceUntilStoppedAndStopsWhenTheGateGoes) {
  GameObject* gate = GameObject::Create("gate");
  gate->transform()->SetPosition(Vector3(1, 0, 10));
  auto* mover = GameObject::Create("mover")->AddComponent<GateMover>();
  mover->gateTransform = Ref<engine::Transform>(gate->transform());
  mover->ActivateTrigger();
  EXPECT_FALSE(mover->isMoving) << "no player known before a contact";
  mover->player = Ref<engine::Transform>(player->transform());
  // The gap is fixed at this moment: gate at z 10, player at 0, so 10. When the player reaches 5
  // the gate must be at 15, and its x stays 1.
  mover->ActivateTrigger();
  player->transform()->SetPosition(Vector3(0, 0, 5));
  engine.StepFrames(1);
  EXPECT_FLOAT_EQ(gate->transform()->position().z, 15.f);
  EXPECT_FLOAT_EQ(gate->transform()->position().x, 1.f);
  mover->StopMovement();
  player->transform()->SetPosition(Vector3(0, 0, 8));
  engine.StepFrames(1);
  // Had it kept following, the gate would be at 18, since the player has moved on to 8.
  EXPECT_FLOAT_EQ(gate->transform()->position().z, 15.f);
  // Started again so that the mover is running when its gate is destroyed; the frames that follow
  // let the gate go and the mover notice it.
  mover->ActivateTrigger();
  engine::Object::Destroy(gate);
  engine.StepFrames(2);
  EXPECT_FALSE(mover->isMoving);
}

TEST_F(TrackTriggerFamilyTest, AParentFollowingTriggerOutlivesItsTargetAndFiresOnceWithoutABoss) {
  GameObject* carrier = GameObject::Create("carrier");
  GameObject* object = GameObject::Create("push", carrier->transform());
  // The offset has to be set before the component is added, because the trigger leaves its parent
  // on creation and from then on keeps this distance to it.
  object->transform()->SetLocalPosition(Vector3(0, 0, 3));
  auto* trigger = object->AddComponent<TriggerBossPush>();
  trigger->targetLayerMask = ~0;
  carrier->transform()->SetPosition(Vector3(0, 0, 10));
  engine.StepFrames(1);
  // Carrier at 10 plus the offset of 3. The trigger is no longer a child, so it gets there by
  // following during the frame.
  EXPECT_FLOAT_EQ(object->transform()->position().z, 13.f);
  engine::Object::Destroy(carrier);
  engine.StepFrames(2);
  ASSERT_TRUE(Ref<GameObject>(object)) << "detached at creation, it stays";
  // With its target gone the trigger rests at the last position it reached.
  EXPECT_FLOAT_EQ(object->transform()->position().z, 13.f);
  trigger->OnTriggerEnter(player);
  EXPECT_TRUE(trigger->didActivate) << "spent even with no boss";
}

}  // namespace
}  // namespace quiver
