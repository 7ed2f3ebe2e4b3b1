/*
 * Runs the merge phase together with the boosters offered in it: luck tokens, a second buff and a
 * rare free arrow. The managers are built by hand beside the phase and driven by a played roll, by
 * simulated time or by a direct call to FirstSlotStarted. The tests look at whether the buttons
 * are shown and at the stored counter, which holds 3 after an offer here and stays 0 when the
 * offer is withheld. The phase has to exist first, as the offers depend on its level and buffs.
 */
#include <gtest/gtest.h>

#include "engine/input/InputScript.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/scene/GameObject.h"
#include "game/merge/UnlockModifierManager.h"
#include "game/merge/UnlockStatesManager.h"
#include "game/rewards/RareFreeBuyButtonManager.h"
#include "game/rewards/SecondSlotMachineManager.h"
#include "game/rewards/SlotMachineLuckTokenManager.h"
#include "tests/game/merge/phase/MergePhaseScene.h"

using namespace engine;
using namespace quiver;

namespace {

// Both components sit on one object, so hiding that object hides the rewarded button and its
// clickable part together.
GenericRewardedButton* Button(const char* name) {
  GameObject* go = GameObject::Create(name);
  auto* rewarded = go->AddComponent<GenericRewardedButton>();
  rewarded->button = Ref<engine::Button>(go->AddComponent<engine::Button>());
  return rewarded;
}

// The merge phase as the game places it, with the boosters of the merge phase beside it.
class MergeBoostersTest : public quiver::testing::MergePhaseScene {
 protected:
  // The object is inactive while the manager is added and its buttons are assigned, so it wakes
  // with both references set. The Tick gives it a frame to start before the test goes on.
  SlotMachineLuckTokenManager* MakeLuck() {
    GameObject* go = GameObject::Create("Luck");
    go->SetActive(false);
    auto* luck = go->AddComponent<SlotMachineLuckTokenManager>();
    luck->boosterAdButtonTop = Ref<GenericRewardedButton>(Button("LuckTokenTopButton"));
    luck->boosterAdButtonBelow = Ref<GenericRewardedButton>(Button("LuckTokenBelowButton"));
    go->SetActive(true);
    engine.Tick();
    return luck;
  }
  // True only with both buttons active, so a false result means that at least one of them is
  // hidden.
  bool LuckShown(SlotMachineLuckTokenManager* luck) const {
    return luck->boosterAdButtonTop->gameObject()->activeSelf() && luck->boosterAdButtonBelow->gameObject()->activeSelf();
  }
};

TEST_F(MergeBoostersTest, LuckTokensComeWithTheFirstRollAndGoWithItsEnd) {
  // Level 5 with an unlocked buff that is past its first use meets the conditions that the next
  // test takes away one at a time.
  Build(5);
  UnlockModifierManager::Instance->unlockedColumnModifiers = {ColumnModifierType::X2};
  buffs->firstUse = false;
  SlotMachineLuckTokenManager* luck = MakeLuck();
  ASSERT_TRUE(luck->spawnReady);
  EXPECT_FALSE(LuckShown(luck));
  Place(0, 0, 1);
  // Added after the manager's own handler: sees the buttons as the roll starts.
  bool shownAtRollStart = false;
  board->onFirstSlotStarted.Add(board, [&] { shownAtRollStart = LuckShown(luck); });
  PressPlay();
  engine.Simulate(3.0);
  EXPECT_TRUE(shownAtRollStart);
  EXPECT_EQ(PlayerPrefs::GetInt(SlotMachineLuckTokenManager::kCounterKey), 3);
  engine.Simulate(25.0);  // the roll ends (or the tokens' life does)
  EXPECT_FALSE(LuckShown(luck));
}

TEST_F(MergeBoostersTest, NoLuckTokensOnANewBuffsFirstRollNorBelowTheLevelOrWithoutABuff) {
  struct Case {
    const char* name;
    int level;
    bool anyBuff;
    bool firstUse;
  };
  bool first = true;
  // Each case breaks a single condition: a buff in its first use, level 2 instead of 5, or no
  // unlocked buff at all.
  for (const Case& c : {Case{"first use", 5, true, true}, Case{"level 2", 2, true, false}, Case{"no buff", 5, false, false}}) {
    // The counter starts at 0 in every case, so a value left by an earlier one cannot be what
    // holds the offer back.
    PlayerPrefs::SetInt(SlotMachineLuckTokenManager::kCounterKey, 0);
    // The phase is built once; later cases replace it through Reload, which also sets their level.
    first ? Build(c.level) : Reload(c.level);
    first = false;
    if (c.anyBuff) UnlockModifierManager::Instance->unlockedColumnModifiers = {ColumnModifierType::X2};
    else UnlockModifierManager::Instance->unlockedColumnModifiers.clear();
    SlotMachineLuckTokenManager* luck = MakeLuck();
    buffs->firstUse = c.firstUse;
    // Called directly, so no roll has to be played; the buff list and firstUse must be set before
    // it.
    luck->FirstSlotStarted();
    EXPECT_FALSE(LuckShown(luck)) << c.name;
    EXPECT_EQ(PlayerPrefs::GetInt(SlotMachineLuckTokenManager::kCounterKey, 0), 0) << c.name;
  }
}

// The second buff's pacing counts appearances the player saw: none without an unlocked buff (no
// roll to offer it in) and none without a button.
TEST_F(MergeBoostersTest, TheSecondBuffCountsOnlyAShownButton) {
  // shown and stored belong together: 3 is stored for the offer the player sees, 0 where nothing
  // appears.
  struct Case {
    const char* name;
    bool anyBuff;
    bool button;
    bool shown;
    int stored;
  };
  bool first = true;
  for (const Case& c : {Case{"offered", true, true, true, 3}, Case{"no buff", false, true, false, 0},
                        Case{"no button", true, false, false, 0}}) {
    SCOPED_TRACE(c.name);
    PlayerPrefs::SetInt(SecondSlotMachineManager::kCounterKey, 0);
    first ? Build(5) : Reload(5);
    first = false;
    if (c.anyBuff) UnlockModifierManager::Instance->unlockedColumnModifiers = {ColumnModifierType::X2};
    else UnlockModifierManager::Instance->unlockedColumnModifiers.clear();
    GameObject* go = GameObject::Create("SecondBuff");
    go->SetActive(false);
    auto* second = go->AddComponent<SecondSlotMachineManager>();
    second->isUsing = true;
    // In the last case the reference stays empty, and FirstSlotStarted has to cope without it.
    if (c.button) second->boosterAdButton = Ref<GenericRewardedButton>(Button("SecondBuffButton"));
    go->SetActive(true);
    engine.Tick();
    second->FirstSlotStarted();
    // c.button is tested first so that the empty reference is not followed.
    EXPECT_EQ(c.button && second->boosterAdButton->gameObject()->activeSelf(), c.shown);
    EXPECT_EQ(PlayerPrefs::GetInt(SecondSlotMachineManager::kCounterKey, 0), c.stored);
  }
}

TEST_F(MergeBoostersTest, RareArrowIsTheTierBelowTheHighestMadeAndComesOnlyOnceAFreeCellExists) {
  Build(1);
  // With 4 as the highest tier made, the rare arrow has tier 4 - 1 = 3, which the loop below
  // counts.
  UnlockStatesManager::Instance->maxArrowTier = 4;
  GameObject* go = GameObject::Create("Rare");
  go->SetActive(false);
  auto* rare = go->AddComponent<RareFreeBuyButtonManager>();
  rare->freeRareSpawnButton = Ref<GenericRewardedButton>(Button("RareFreeBuyButton"));
  go->SetActive(true);
  engine.Simulate(3.5);
  ASSERT_TRUE(rare->freeRareSpawnButton->gameObject()->activeSelf());
  EXPECT_EQ(PlayerPrefs::GetInt(RareFreeBuyButtonManager::kCounterKey), 3);
  rare->OnVideoWatched();
  rare->OnVideoWatched();  // once per level
  engine.Simulate(0.5);
  // All cells are searched because the test does not fix where the arrow lands; empty cells hold
  // no bullet and are passed over. A count of exactly one shows that the second OnVideoWatched
  // gave nothing.
  int tierThree = 0;
  for (auto& column : board->columns)
    for (auto& cell : column->elements)
      if (cell->currentBullet && cell->currentBullet->Level == 3) ++tierThree;
  EXPECT_EQ(tierThree, 1);
  EXPECT_FALSE(rare->freeRareSpawnButton->gameObject()->activeSelf());
}

#if QUIVER_DEVELOPER
// U is the second buff's key only while the first roll runs; in the run it is the state machine's.
TEST_F(MergeBoostersTest, DeveloperKeyUGivesTheSecondBuffOnlyDuringTheFirstRoll) {
  Build(5);
  buffs->fetchModifiersFromUnlocked = false;
  // The list is set by hand to X2 alone, so the test needs no unlocked buff.
  buffs->modifierChanceContainers = {{ColumnModifierType::X2}};
  auto* second = GameObject::Create("SecondBuff")->AddComponent<SecondSlotMachineManager>();
  engine.Tick();
  // Press and release each get a Tick of their own, so the key is seen going down and the next
  // call counts as a new press.
  auto pressU = [this] {
    InputScript::PressKey(KeyCode::U);
    engine.Tick();
    InputScript::ReleaseKey(KeyCode::U);
    engine.Tick();
  };
  // The same press is made before and after FirstSlotStarted. Only the later one may set
  // waitingForSecondBuff, which ties the effect to the roll and not to the key alone.
  pressU();
  EXPECT_FALSE(board->waitingForSecondBuff);
  second->FirstSlotStarted();
  pressU();
  EXPECT_TRUE(board->waitingForSecondBuff);
}
#endif

}  // namespace
