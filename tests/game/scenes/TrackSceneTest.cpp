/*
 * Loads the game scene for a chosen level number and checks the track it builds: which pieces
 * stand under the level, and what pads, gates, boss triggers and the chest do to the run. A test
 * first calls Level(), which saves the number, loads the scene and steps frames, then collects
 * components with Under() or a wider search. Triggers are fired by calling their enter and exit
 * methods with a chosen collider, so the player never has to travel to them. Level pointers are
 * fetched again after each load, because a load replaces the level they came from.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>

#include "engine/prefs/PlayerPrefs.h"
#include "engine/runtime/Engine.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Object.h"
#include "engine/scene/SceneManager.h"
#include "game/levels/LevelManager.h"
#include "game/levels/LevelScript.h"
#include "game/scenes/GameScene.h"
#include "engine/physics/Collider.h"
#include "engine/scene/Templates.h"
#include "game/common/GameStates.h"
#include "game/runner/GunChanger.h"
#include "game/runner/PlayerMovementController.h"
#include "game/track/BowLevelFetcher.h"
#include "game/track/ActivatorTrigger.h"
#include "game/track/FillerBowUpgradeGateChecker.h"
#include "game/track/FireRateDuo.h"
#include "game/track/GroundPopupGateTrigger.h"
#include "game/track/SwitchGateTrigger.h"
#include "game/track/TrackServices.h"
#include "game/track/TreasureTrigger.h"
#include "game/runner/LevelEnd.h"
#include "game/ads/InGameRewardedPowerupManager.h"
#include "game/enemies/EnemyClassic.h"
#include "game/track/TriggerBossPush.h"
#include "game/track/TriggerCloseBossPush.h"
#include "game/runner/PlayerShooter.h"
#include "game/enemies/StupidBoss.h"
#include "game/runner/LevelEndTreasure.h"
#include "game/track/TriggerFogSetter.h"
#include "game/track/TriggerMoveYWall.h"
#include "game/track/TriggerSpeedChanger.h"
#include "game/track/GateActivator.h"
#include "game/track/PowerUpController.h"
#include "game/track/PowerUpDuo.h"
#include "game/track/PowerUpGateRandomizer.h"
#include "game/track/PowerUpHitFireRateGate.h"
#include "game/track/PowerUpHitFireRateSphere.h"
#include "game/track/PowerUpLineUp.h"
#include "game/track/ProgressedPowerupDoorHolder.h"
#include "game/track/ProgressivePowerupDartboard.h"
#include "support/EngineFixture.h"

using namespace quiver;
using engine::GameObject;
using engine::SceneManager;

namespace {

// The game scene as the application builds it, from the shipped content.
class TrackSceneTest : public testing_support::EngineFixture {
 protected:

  // Hands over the builder under index 1. Level() loads the same index, so the two numbers have to
  // change together.
  void SetUp() override {
    SceneManager::RegisterScene(1, "Game", BuildGameScene);
  }

  // The level number goes into the prefs before the load, since the index reaches the scene by no
  // other way. The 60 frames give the new level time to set itself up. The result is null when
  // there is no manager or no current level, so callers assert on it before use.
  LevelScript* Level(int index) {
    engine::PlayerPrefs::SetInt("LevelCount", index);
    SceneManager::LoadScene(1);
    engine.StepFrames(60);
    LevelManager* manager = LevelManager::I();
    return manager ? manager->CurrentLevel.get() : nullptr;
  }
  // Passing true takes in inactive objects too, so pieces that start hidden are counted. The
  // search begins at the level's parent object, which keeps things placed elsewhere in the scene
  // out of the counts.
  template <class T>
  static std::vector<T*> Under(LevelScript* level) {
    return level->levelParent->gameObject()->GetComponentsInChildren<T>(true);
  }
};

TEST_F(TrackSceneTest, TheFirstLevelHoldsItsGatesFromTheCatalogueAlongTheTrack) {
  LevelScript* level = Level(0);  // Straight, Gates, level end
  ASSERT_NE(level, nullptr);
  ASSERT_NE(PowerUpController::I(), nullptr);
  EXPECT_FALSE(PowerUpController::I()->powerUpSteps.empty()) << "the catalogue comes from content";
  EXPECT_NE(PowerUpLineUp::Current, nullptr) << "power-ups reach the real line-up";
  EXPECT_EQ(Under<FireRateDuo>(level).size(), 1u);
  EXPECT_EQ(Under<PowerUpHitFireRateSphere>(level).size(), 1u);
  // Both pairs share one layout: gate1 is a slot filled by a draw, gate2 a fixed fire-rate gate.
  // The size is asserted first, so a missing pair fails there and the loop cannot pass by running
  // too few times.
  std::vector<PowerUpDuo*> pairs = Under<PowerUpDuo>(level);
  ASSERT_EQ(pairs.size(), 2u);
  for (PowerUpDuo* pair : pairs) {
    ASSERT_TRUE(pair->gate1 && pair->gate2);
    auto* slot = pair->gate1->GetComponent<PowerUpGateRandomizer>();
    ASSERT_NE(slot, nullptr);
    EXPECT_TRUE(slot->drawn());
    EXPECT_TRUE(slot->created) << "the slot holds a catalogue gate";
    EXPECT_NE(pair->gate2->GetComponent<PowerUpHitFireRateGate>(), nullptr);
  }
  // Straight starts after the 20 m start piece: its fire-rate pair stands 15 m in.
  EXPECT_NEAR(Under<FireRateDuo>(level)[0]->transform()->position().z, 35.f, 0.05f);
  // The activator is looked for below the player as well as on it, inactive children included.
  engine::Transform* player = level->Player.get();
  ASSERT_NE(player, nullptr);
  EXPECT_NE(player->gameObject()->GetComponentInChildren<GateActivator>(true), nullptr);
}

TEST_F(TrackSceneTest, ADartboardLevelHasItsBoardsAndADoorStationAhead) {
  LevelScript* level = nullptr;
  // Stops at the first match through the !level condition. That also matters for lifetime: one
  // more Level() call would load another scene over the one the match points into. If none of the
  // levels 0 to 11 has the piece, level stays null and the assert after the loop reports it.
  for (int index = 0; index < 12 && !level; ++index) {
    LevelScript* candidate = Level(index);
    ASSERT_NE(candidate, nullptr);
    const auto& pieces = candidate->levelData;
    if (std::find(pieces.begin(), pieces.end(), "Piece_Dartboard") != pieces.end()) level = candidate;
  }
  ASSERT_NE(level, nullptr) << "some level of the matrix holds the dartboard piece";
  std::vector<ProgressivePowerupDartboard*> boards = Under<ProgressivePowerupDartboard>(level);
  EXPECT_EQ(boards.size(), 5u) << "two boards and a stack of three";
  // The holder is asserted before the loop, because two null pointers would compare equal and hide
  // boards without a door station.
  ASSERT_TRUE(ProgressedPowerupDoorHolder::Instance);
  for (ProgressivePowerupDartboard* board : boards)
    EXPECT_EQ(board->progressedPowerupDoorHolder.get(), ProgressedPowerupDoorHolder::Instance.get());
}

TEST_F(TrackSceneTest, ThePadsOfTheSecondLevelActForThePlayerAlone) {
  LevelScript* level = Level(1);
  ASSERT_NE(level, nullptr);
  const auto& pieces = level->levelData;
  ASSERT_NE(std::find(pieces.begin(), pieces.end(), "Piece_Pads"), pieces.end());
  std::vector<TriggerSpeedChanger*> slow = Under<TriggerSpeedChanger>(level);
  std::vector<TriggerFogSetter*> fog = Under<TriggerFogSetter>(level);
  std::vector<GroundPopupGateTrigger*> popup = Under<GroundPopupGateTrigger>(level);
  std::vector<SwitchGateTrigger*> swap = Under<SwitchGateTrigger>(level);
  std::vector<TriggerMoveYWall*> drop = Under<TriggerMoveYWall>(level);
  std::vector<ActivatorTrigger*> reveal = Under<ActivatorTrigger>(level);
  // Each vector is asserted to hold exactly one element before its [0] is read, here and below.
  ASSERT_EQ(drop.size(), 1u);
  ASSERT_EQ(reveal.size(), 1u);
  ASSERT_EQ(reveal[0]->objectsToActivate.size(), 1u);
  EXPECT_FALSE(reveal[0]->objectsToActivate[0]->activeSelf()) << "hidden until the pad";
  ASSERT_EQ(slow.size(), 1u);
  ASSERT_EQ(fog.size(), 1u);
  ASSERT_EQ(popup.size(), 1u);
  ASSERT_EQ(swap.size(), 1u);
  // The mask must not be zero, or the comparison after it would also hold for a pad whose mask was
  // never set.
  ASSERT_NE(TrackServices::Variables().playerLayer, 0);
  EXPECT_EQ(slow[0]->targetLayerMask, TrackServices::Variables().playerLayer);

  engine::Collider* player = level->Player->gameObject()->GetComponent<engine::Collider>();
  ASSERT_NE(player, nullptr);
  // The pop-up pad's own collider serves as the stranger. Both pads must ignore it and leave used
  // false, so that the player's contact further down can still set them off.
  engine::Collider* other = popup[0]->gameObject()->GetComponent<engine::Collider>();  // not the player's layer
  popup[0]->OnTriggerEnter(other);
  swap[0]->OnTriggerEnter(other);
  EXPECT_FALSE(popup[0]->used);
  EXPECT_FALSE(swap[0]->used);

  PlayerMovementController* movement = PlayerMovementController::I();
  ASSERT_NE(movement, nullptr);
  // The factor is read before the pad acts, so the test does not depend on its starting value.
  // From 1.0, entering gives 0.75 and leaving must give 1.0 again.
  const float mlp = movement->mlp;
  slow[0]->OnTriggerEnter(player);
  EXPECT_FLOAT_EQ(movement->mlp, mlp * 0.75f);
  slow[0]->OnTriggerExit(player);
  EXPECT_FLOAT_EQ(movement->mlp, mlp);

  popup[0]->OnTriggerEnter(player);
  ASSERT_TRUE(popup[0]->gate) << "a gate popped out of the ground";
  EXPECT_NE(popup[0]->gate->GetComponentInChildren<PowerUpHitFireRateGate>(), nullptr);
  // Both places are copied before the swap begins. Afterwards gate1 is measured against the old
  // right place and gate2 against the old left one; reading the positions later would compare the
  // gates with themselves.
  const engine::Vector3 left = swap[0]->gate1->position(), right = swap[0]->gate2->position();
  swap[0]->OnTriggerEnter(player);
  drop[0]->OnTriggerEnter(player);
  reveal[0]->OnTriggerEnter(player);
  EXPECT_TRUE(reveal[0]->objectsToActivate[0]->activeSelf());
  // The wall, the risen gate and the swap take time, so their end positions are read only after a
  // simulated second. The revealed object is checked before this, as it has to appear at once.
  engine.Simulate(1.0);
  EXPECT_EQ(drop[0]->wall->localPosition(), drop[0]->wallLocalTargetPos) << "the wall sank";
  EXPECT_NEAR(popup[0]->gate->position().y, popup[0]->poppedGateReference->position().y, 0.01f) << "risen";
  EXPECT_NEAR(engine::Vector3::Distance(swap[0]->gate1->position(), right), 0.f, 0.05f) << "the gates swapped";
  EXPECT_NEAR(engine::Vector3::Distance(swap[0]->gate2->position(), left), 0.f, 0.05f);
}

TEST_F(TrackSceneTest, ABowUpgradeGateShowsTheLineUpsTierAndGoesAtTheTopBow) {
  ASSERT_NE(Level(0), nullptr);
  std::vector<engine::GameObject*> gates;
  // Two gates are made from the template, without a parent, so each is the root of its own
  // hierarchy. The test needs two because it destroys one later and watches the other.
  for (float x : {-3.f, 3.f})
    gates.push_back(engine::Templates::Instantiate("BowUpgradeGate", engine::Vector3(x, 0, 60), engine::Quaternion::identity(), nullptr));
  engine.StepFrames(2);
  std::vector<FillerBowUpgradeGateChecker*> checkers;
  for (engine::GameObject* g : gates) checkers.push_back(g->GetComponentInChildren<FillerBowUpgradeGateChecker>());
  ASSERT_TRUE(checkers[0] && checkers[1]);
  ASSERT_NE(BowLevelFetcher::Instance.get(), nullptr);

  GameStates::I()->onRunnerStart.Invoke();  // the run starts with the merge bow's tier (0)
  // The icon index follows the tier: at tier 0 icon 0 is on and icon 1 is off.
  for (FillerBowUpgradeGateChecker* c : checkers) {
    EXPECT_EQ(c->currentGunIndex, 0);
    EXPECT_TRUE(c->bowIconImages[0]->activeSelf());
    EXPECT_FALSE(c->bowIconImages[1]->activeSelf());
  }
  GunChanger* changer = GunChanger::I();
  ASSERT_NE(changer, nullptr);
  // The second argument is the tier, which the gates then report as currentGunIndex.
  changer->MultipleGuns(1, 1, GunChanger::SpawnType::Upgrade);
  for (FillerBowUpgradeGateChecker* c : checkers) {
    EXPECT_EQ(c->currentGunIndex, 1) << "every gate hears of a rebuild";
    EXPECT_TRUE(c->bowIconImages[1]->activeSelf());
  }

  // The registry's gate goes: the other still hears; the top bow then removes it as well.
  engine::Ref<engine::GameObject> first(gates[0]), second(gates[1]);
  // The fetcher sits below one of the two gates, and going up to its root destroys that whole
  // gate. Which one it is depends on which gate holds the instance, so the test keeps a Ref to
  // both and later asks which is still alive.
  engine::Object::Destroy(BowLevelFetcher::Instance->transform()->root()->gameObject());
  engine.StepFrames(1);
  // The instance must be filled again one frame after its gate went, or the remaining gate would
  // have nothing to tell it about the next rebuild.
  ASSERT_NE(BowLevelFetcher::Instance.get(), nullptr);
  changer->MultipleGuns(1, 2, GunChanger::SpawnType::Upgrade);
  // A Ref tests false once its object is destroyed. If the first gate went, checkers[0] points
  // into a destroyed object and must not be read, so the second is taken.
  FillerBowUpgradeGateChecker* left = first ? checkers[0] : checkers[1];
  EXPECT_EQ(left->currentGunIndex, 2);
  ASSERT_GE(changer->TierCount(), 4);
  // With five tiers this gives index 3, one below the last index 4. The assert before it keeps the
  // result at 2 or more.
  const int top = changer->TierCount() - 2;  // the top bow a run can hold
  changer->MultipleGuns(1, top, GunChanger::SpawnType::Upgrade);
  engine.StepFrames(1);
  EXPECT_FALSE(first);
  EXPECT_FALSE(second) << "the line-up holds the top bow: the gate goes";
}

}  // namespace

namespace {

TEST_F(TrackSceneTest, EachLevelEndsAtAChestWhoseTriggerStopsTheRunOpensItAndWins) {
  // Remembers whether a boss level came up among the four. Without it the isBossLevel comparison
  // could pass with false on both sides every time.
  bool sawBoss = false;
  for (int index : {0, 1, 2, 3}) {
    SCOPED_TRACE(index);
    LevelScript* level = Level(index);
    ASSERT_NE(level, nullptr);
    std::vector<LevelEnd*> ends = Under<LevelEnd>(level);
    ASSERT_EQ(ends.size(), 1u) << "the end piece holds the level end";
    LevelEnd* end = ends[0];
    EXPECT_EQ(end->isBossLevel, LevelManager::I()->isBossLevel);
    sawBoss = sawBoss || end->isBossLevel;
    ASSERT_TRUE(end->treasure);
    TreasureTrigger* trigger = end->gameObject()->GetComponentInChildren<TreasureTrigger>();
    ASSERT_NE(trigger, nullptr);
    EXPECT_EQ(trigger->treasure.get(), end->treasure.get());
    // The vector runs from trigger to chest. Its dot product with the end piece's forward is
    // positive only if the chest lies further on: 4 m straight ahead gives 4, 4 m behind gives -4.
    const engine::Vector3 ahead = end->treasure->transform()->position() - trigger->transform()->position();
    EXPECT_GT(engine::Vector3::Dot(ahead, end->transform()->forward()), 0.f) << "the trigger comes before the chest";
  }
  EXPECT_TRUE(sawBoss) << "a boss level ends at the boss level end";

  // The first level, played to its end: the trigger, reached by the player, opens the chest once.
  LevelScript* level = Level(0);
  ASSERT_NE(level, nullptr);
  LevelEnd* end = Under<LevelEnd>(level).at(0);
  TreasureTrigger* trigger = end->gameObject()->GetComponentInChildren<TreasureTrigger>();
  engine::Collider* player = level->Player->gameObject()->GetComponent<engine::Collider>();
  ASSERT_NE(player, nullptr);
  int opened = 0;
  // The lambda counts into a local by reference, so it is valid only while this test body runs.
  end->treasure->onOpen.Add(end, [&opened] { ++opened; });
  // No run is played here, so the state is set by hand. The later check that it is still Runner
  // right after the contact depends on this.
  GameStates::I()->SetState(GameState::Runner);
  trigger->OnTriggerEnter(trigger->gameObject()->GetComponent<engine::Collider>());  // not the player
  EXPECT_EQ(opened, 0);
  trigger->OnTriggerEnter(player);
  // The second contact must do nothing, which is why the count stays at 1.
  trigger->OnTriggerEnter(player);
  EXPECT_EQ(opened, 1);
  EXPECT_FLOAT_EQ(PlayerMovementController::I()->targetSpeed, 0.f) << "the run stops at the chest";
  EXPECT_EQ(GameStates::Current(), GameState::Runner) << "the win waits for the chest to open";
  engine.Simulate(1.5);
  EXPECT_EQ(GameStates::Current(), GameState::Win);
  // The default of 0 makes an entry that was never written fail the check.
  EXPECT_EQ(engine::PlayerPrefs::GetInt("completed_hexa_end", 0), 1);
}

TEST_F(TrackSceneTest, ABossRowWithTwoRagdollBossesIsAMultipleBossEncounter) {
  struct Case {
    int level;
    size_t bosses;
    bool multiple;
  };
  // One boss leaves the flag off and two turn it on. Level 0 comes after the two-boss level 27 on
  // purpose: it shows that the flag does not carry over into the next load.
  for (const Case& c : {Case{3, 0, false}, Case{19, 1, false}, Case{27, 2, true}, Case{0, 0, false}}) {
    SCOPED_TRACE(c.level);
    LevelScript* level = Level(c.level);
    ASSERT_NE(level, nullptr);
    engine.StepFrames(2);
    std::vector<StupidBoss*> bosses = Under<StupidBoss>(level);
    ASSERT_EQ(bosses.size(), c.bosses);
    ASSERT_NE(PlayerShooter::I(), nullptr);
    EXPECT_EQ(PlayerShooter::I()->multipleBossActive, c.multiple);
  }
}

TEST_F(TrackSceneTest, TheClassicBossPieceShowsThePushBackButtonOnTheWayAndClosesItAtTheShootingPhase) {
  LevelScript* level = Level(15);
  ASSERT_NE(level, nullptr);
  const auto& pieces = level->levelData;
  ASSERT_NE(std::find(pieces.begin(), pieces.end(), "Piece_Boss_Classic"), pieces.end());
  ASSERT_TRUE(EnemyClassic::bossInstance);
  // Both triggers are searched for in the whole scene, not just below the level's parent.
  std::vector<TriggerBossPush*> show = engine::Object::FindObjectsOfType<TriggerBossPush>();
  std::vector<TriggerCloseBossPush*> close = engine::Object::FindObjectsOfType<TriggerCloseBossPush>();
  ASSERT_EQ(show.size(), 1u);
  ASSERT_EQ(close.size(), 1u);
  // Distance from the player at the start stands for order along the track, so the nearer trigger
  // is the one reached first.
  EXPECT_LT(engine::Vector3::Distance(show[0]->transform()->position(), level->Player->position()),
            engine::Vector3::Distance(close[0]->transform()->position(), level->Player->position()))
      << "shown first, closed further on";
  InGameRewardedPowerupManager* booster = InGameRewardedPowerupManager::Instance.get();
  ASSERT_TRUE(booster);
  engine::Collider* player = level->Player->gameObject()->GetComponent<engine::Collider>();
  ASSERT_NE(player, nullptr);
  show[0]->OnTriggerEnter(player);
  // The button is checked only after the first trigger has fired, and by name, since the manager's
  // field could hold another booster's button.
  ASSERT_TRUE(booster->boosterAdButton);
  EXPECT_EQ(booster->boosterAdButton->gameObject()->name(), "BossPushBackBoosterButton");
  EXPECT_TRUE(booster->boosterAdButton->gameObject()->activeSelf());
  close[0]->OnTriggerEnter(player);
  // Closing may take a moment, so half a second is simulated before the button has to be inactive.
  engine.Simulate(0.5);
  EXPECT_FALSE(booster->boosterAdButton->gameObject()->activeSelf()) << "closed at the shooting phase";
}

}  // namespace

