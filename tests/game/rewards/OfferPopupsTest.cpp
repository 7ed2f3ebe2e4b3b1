/*
 * Plays the merge phase level by level to check which offer popup opens, how long an offer then
 * rests and what taking its reward does. Level() throws away the previous level's objects and
 * builds a fresh manager, popups and review panel, while PlayerPrefs carries the cooldowns and
 * shown names from one level to the next within a test. PlayLevel() then runs the clock past the
 * moment of choice and reads back what opened. The later tests cover the stored name list, the
 * reward path of an open popup and the conditions of three concrete offers.
 */
#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>
#include <vector>

#include "core/base/UtilityRoutines.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"
#include "game/ads/GenericRewardedButton.h"
#include "game/levels/LevelManager.h"
#include "game/rewards/FillWithArrowRewardedOfferSpecifics.h"
#include "game/rewards/MinBowUpgradeRewardedOfferSpecifics.h"
#include "game/rewards/RewardedOfferPopup.h"
#include "game/rewards/RewardedOfferPowerupManager.h"
#include "game/rewards/TripleGateUpgradeRewardedOfferSpecifics.h"
#include "support/EngineFixture.h"
#include "tests/support/LogCapture.h"

using namespace engine;
using namespace quiver;

namespace {

using Manager = RewardedOfferPowerupManager;

// The test sets the answer to CheckConditions and counts the grants, so a second grant shows as 2
// and not just as "granted".
class SwitchSpecifics : public RewardedOfferPopupSpecifics {
 public:
  bool eligible = true;
  int granted = 0;
  bool CheckConditions() override { return eligible; }
  void OnRewardGranted() override { ++granted; }
};

// Filled by position: {"G1", 5, false, true} is a guaranteed offer from level 5 that is not
// single-use, so reordering the fields would change the cases below.
struct OfferCase {
  std::string name;
  int minLevel = 0;
  bool singleUse = false;
  bool guaranteed = false;
};

// One level's merge phase: the level service, the offers with their popups and the manager.
class OfferPopupsTest : public testing_support::EngineFixture {
 protected:
  LevelManager* levels = nullptr;
  Manager* manager = nullptr;
  std::vector<GameObject*> levelObjects;
  // Points into the current level's objects only; Level() empties it after destroying them, so a
  // popup pointer must not be kept across levels.
  std::map<std::string, RewardedOfferPopup*> popups;
  GameObject* reviewPanel = nullptr;

  void SetUp() override { GameObject::Create("UtilityRoutines")->AddComponent<UtilityRoutines>(); }

  // The default review level of 1000 lies above every level played here, which keeps the review
  // panel out of tests that don't ask for it.
  void Level(int index, const std::vector<OfferCase>& offers, int reviewMinLevel = 1000) {
    for (GameObject* go : levelObjects) Object::DestroyImmediate(go);
    levelObjects.clear();
    popups.clear();
    PlayerPrefs::SetInt("LevelCount", index);
    GameObject* levelObject = GameObject::Create("LevelManager");
    levels = levelObject->AddComponent<LevelManager>();
    levelObjects.push_back(levelObject);
    GameObject* go = GameObject::Create("Offers");
    // Stays inactive until the offer list and review settings are filled; activated earlier, the
    // manager would start with no offers.
    go->SetActive(false);
    levelObjects.push_back(go);
    manager = go->AddComponent<Manager>();
    for (const OfferCase& entry : offers) {
      GameObject* holder = GameObject::Create(entry.name + "Popup");
      levelObjects.push_back(holder);
      auto* popup = holder->AddComponent<RewardedOfferPopup>();
      GameObject* panel = GameObject::Create("Panel", holder->transform());
      GameObject::Create("Content", panel->transform());
      popup->panelObject = Ref<GameObject>(panel);
      popup->rewardedOfferPopupSpecifics = Ref<RewardedOfferPopupSpecifics>(holder->AddComponent<SwitchSpecifics>());
      // Keyed by name, so two offers of one name in a level would leave only the later popup
      // visible to Open().
      popups[entry.name] = popup;
      RewardedOfferPopupData data;
      data.name = entry.name;
      data.minLevel = entry.minLevel;
      data.singleUseOffer = entry.singleUse;
      data.guarteedAtMinLevel = entry.guaranteed;
      data.offerPopup = Ref<RewardedOfferPopup>(popup);
      manager->rewardedOfferPopupDatas.push_back(data);
    }
    reviewPanel = GameObject::Create("ReviewPanel");
    reviewPanel->SetActive(false);
    levelObjects.push_back(reviewPanel);
    manager->reviewPanelSettings.name = "review";
    manager->reviewPanelSettings.minLevel = reviewMinLevel;
    manager->reviewPanelSettings.panelPopup = Ref<GameObject>(reviewPanel);
    go->SetActive(true);
  }

  // The names whose popup is open.
  std::vector<std::string> Open() const {
    std::vector<std::string> open;
    for (const auto& [name, popup] : popups)
      if (popup->panelObject->activeSelf()) open.push_back(name);
    return open;
  }

  // Returns the open offer, else "review", else an empty string. The 3.1 s must outlast the
  // manager's wait before choosing; a press of Play at 2.0 s still comes before the choice.
  std::string PlayLevel(int index, const std::vector<OfferCase>& offers, int reviewMinLevel = 1000) {
    Level(index, offers, reviewMinLevel);
    engine.Simulate(3.1);
    const std::vector<std::string> open = Open();
    EXPECT_LE(open.size(), 1u) << "level " << index;
    return open.empty() ? (reviewPanel->activeSelf() ? "review" : "") : open.front();
  }
};

const std::vector<OfferCase> kThree{{"A"}, {"B"}, {"C"}};

TEST_F(OfferPopupsTest, RotationShowsEveryOfferOnceBeforeAnyRepeatsAndNeverOneOnConsecutiveLevels) {
  std::vector<std::string> opened;
  for (int level = 0; level < 12; ++level) opened.push_back(PlayLevel(level, kThree));
  // Level 0 already offers: an offer never opened has no cooldown of its own.
  for (int level = 0; level < 12; ++level) EXPECT_NE(opened[level], "") << "level " << level;
  for (int level = 1; level < 12; ++level) EXPECT_NE(opened[level], opened[level - 1]) << "level " << level;
  // Splits the 12 levels into the rounds 0-2, 3-5, 6-8 and 9-11; three different names in a round
  // mean that no offer came twice.
  for (int start = 0; start + 3 <= 12; start += 3) {
    const std::set<std::string> round(opened.begin() + start, opened.begin() + start + 3);
    EXPECT_EQ(round.size(), 3u) << "round from level " << start;
  }
}

TEST_F(OfferPopupsTest, StoredRotationLeavesOnlyTheUnshownOfferAndIsClearedWhenAllWereShown) {
  // Only the names are stored, with no last-use levels, so it is the list and not a cooldown that
  // holds A and B back at level 10.
  PlayerPrefs::SetString("shown_offer_names", "A,B");
  EXPECT_EQ(PlayLevel(10, kThree), "C");
  EXPECT_EQ(PlayerPrefs::GetString("shown_offer_names"), "A,B,C");
  // Level 12: all three are eligible and all were shown, so the list starts over.
  const std::string next = PlayLevel(12, kThree);
  EXPECT_TRUE(next == "A" || next == "B" || next == "C") << next;
  EXPECT_EQ(PlayerPrefs::GetString("shown_offer_names"), next);
}

TEST_F(OfferPopupsTest, CooldownsCountFromTheOpeningInLevels) {
  const std::vector<OfferCase> one{{"A"}};
  // Level 5 is one level after the opening at 4 and stays empty; 6 and 8 each come two levels
  // after the last opening, so A returns.
  struct Step {
    int level;
    std::string opened;
  };
  // The same offer at most every second level (levelCooldownForSingle 2).
  for (const Step& s : {Step{4, "A"}, Step{5, ""}, Step{6, "A"}, Step{8, "A"}})
    EXPECT_EQ(PlayLevel(s.level, one), s.opened) << "level " << s.level;
  EXPECT_EQ(PlayerPrefs::GetInt("A_popup_last_use"), 8);
  EXPECT_EQ(PlayerPrefs::GetInt("offer_popup_last_use"), 8);
}

TEST_F(OfferPopupsTest, GuaranteedOfferOpensAtItsMinimumLevelAndTheFirstGuaranteedWins) {
  // At level 4 both guaranteed offers are below their minimum of 5, which leaves A. At level 5
  // both qualify, and G1, listed first, opens.
  const std::vector<OfferCase> offers{{"A"}, {"G1", 5, false, true}, {"G2", 5, false, true}};
  EXPECT_EQ(PlayLevel(4, offers), "A");
  EXPECT_EQ(PlayLevel(5, offers), "G1");
}

TEST_F(OfferPopupsTest, SingleUseOfferOpensOnceForGood) {
  const std::vector<OfferCase> offers{{"Pet", 0, true}};
  EXPECT_EQ(PlayLevel(3, offers), "Pet");
  // Starts two levels after the opening at 3, where the ordinary cooldown would already let the
  // offer back, so only its single use keeps it shut.
  for (int level = 5; level < 12; ++level) EXPECT_EQ(PlayLevel(level, offers), "") << "level " << level;
}

TEST_F(OfferPopupsTest, PlayPressedBeforeTheChoiceCancelsItForTheLevel) {
  Level(4, kThree);
  engine.Simulate(2.0);
  manager->GameStarted();
  // Brings the clock to 4.0 s, past the 3.1 s at which the other tests find a popup open.
  engine.Simulate(2.0);
  EXPECT_TRUE(Open().empty());
  // The fallback of -1 shows that nothing was recorded: a cancelled choice starts no cooldown.
  EXPECT_EQ(PlayerPrefs::GetInt("offer_popup_last_use", -1), -1);
}

TEST_F(OfferPopupsTest, ReviewOpensWhenNoOfferQualifiesAndThenWaitsItsInterval) {
  const std::vector<OfferCase> none{};
  std::vector<int> reviewed;
  // The first review comes at its minimum level 3, and 3, 9 and 15 put six levels between one
  // review and the next.
  for (int level = 0; level < 16; ++level)
    if (PlayLevel(level, none, 3) == "review") reviewed.push_back(level);
  EXPECT_EQ(reviewed, (std::vector<int>{3, 9, 15}));
  EXPECT_EQ(PlayerPrefs::GetInt("offer_popup_last_use", -1), -1);  // the review is no offer
}

TEST_F(OfferPopupsTest, AnIneligibleOfferIsSkipped) {
  Level(4, kThree);
  // Changed after Level() has activated the manager, so the conditions must be asked at the moment
  // of choice and not at the start.
  for (const char* name : {"A", "C"})
    static_cast<SwitchSpecifics*>(popups[name]->rewardedOfferPopupSpecifics.get())->eligible = false;
  engine.Simulate(3.1);
  EXPECT_EQ(Open(), std::vector<std::string>{"B"});
}

TEST(ShownOfferNames, NamesWithCommasSurviveAndOldListsReadTheSame) {
  // The entry "a%2Cb" needs the percent sign itself escaped: stored as it is, it would be read
  // back as "a,b".
  const std::vector<std::vector<std::string>> lists = {
      {}, {"A"}, {"A", "B", "C"}, {"coins, more", "pet"}, {"100%", "a%2Cb"}, {"", "x"}};
  for (const auto& names : lists) {
    const std::string stored = Manager::EncodeShownNames(names);
    EXPECT_EQ(Manager::DecodeShownNames(stored), names) << stored;
  }
  EXPECT_EQ(Manager::EncodeShownNames({"A", "B"}), "A,B");  // plain names are stored as before
}

TEST(ShownOfferNames, MalformedStoredListsReadAsWrittenWithoutLosingTheOtherNames) {
  struct Case {
    std::string stored;
    std::vector<std::string> names;
  };
  // A percent sign without two hex digits after it stays as text, as in "A%2" and "%zz", while a
  // complete escape is decoded in lower case too.
  const Case cases[] = {
      {"A,,B", {"A", "", "B"}},  // an empty entry matches no offer
      {"A,", {"A", ""}},
      {"50%,B", {"50%", "B"}},
      {"A%2", {"A%2"}},
      {"%zz,C", {"%zz", "C"}},
      {"%2c", {","}},
  };
  for (const Case& c : cases) EXPECT_EQ(Manager::DecodeShownNames(c.stored), c.names) << c.stored;
}

TEST_F(OfferPopupsTest, PopupGrantsOnceAfterAFrameAndAWatchFailureOnlyCloses) {
  Level(4, kThree);
  engine.Simulate(3.1);
  ASSERT_EQ(Open().size(), 1u);
  RewardedOfferPopup* popup = popups[Open().front()];
  auto* specifics = static_cast<SwitchSpecifics*>(popup->rewardedOfferPopupSpecifics.get());
  popup->OnRewardTaken();
  popup->OnRewardTaken();  // restarted, not queued
  EXPECT_EQ(specifics->granted, 0);
  engine.StepFrames(2);
  // Had both calls to OnRewardTaken run to their end, the count would be 2.
  EXPECT_EQ(specifics->granted, 1);
  EXPECT_TRUE(Open().empty());
  popup->ShowPopup();
  popup->OnWatchFailed();
  engine.StepFrames(2);
  EXPECT_EQ(specifics->granted, 1);
  EXPECT_TRUE(Open().empty());
}

TEST_F(OfferPopupsTest, TripleGateOfferFollowsTheStoredBoost) {
  GameObject* go = GameObject::Create("Gate");
  auto* gate = go->AddComponent<TripleGateUpgradeRewardedOfferSpecifics>();
  for (int i = 0; i < 2; ++i) gate->offerImages.emplace_back(GameObject::Create("Step"));
  // The boost serves as an index into the two images: 1 shows the second, and 2 has no image left
  // and refuses the offer.
  PlayerPrefs::SetInt("dart_door_level_boost", 2);
  EXPECT_FALSE(gate->CheckConditions());
  PlayerPrefs::SetInt("dart_door_level_boost", 1);
  EXPECT_TRUE(gate->CheckConditions());
  EXPECT_FALSE(gate->offerImages[0]->activeSelf());
  EXPECT_TRUE(gate->offerImages[1]->activeSelf());
  gate->OnRewardGranted();
  EXPECT_EQ(PlayerPrefs::GetInt("dart_door_level_boost"), 2);
}

TEST_F(OfferPopupsTest, BaseBowOfferShowsTheBowItRaisesFromUntilTheFourthBow) {
  auto* bow = GameObject::Create("Bow")->AddComponent<MinBowUpgradeRewardedOfferSpecifics>();
  for (int i = 0; i < 4; ++i) bow->bowImages.emplace_back(GameObject::Create("BowImage"));
  // 4 is one past the last image index, 3, and the offer is refused; 2 shows the image at index 2
  // alone.
  PlayerPrefs::SetInt("base_gun_index", 4);
  EXPECT_FALSE(bow->CheckConditions());
  PlayerPrefs::SetInt("base_gun_index", 2);
  EXPECT_TRUE(bow->CheckConditions());
  for (int i = 0; i < 4; ++i) EXPECT_EQ(bow->bowImages[i]->activeSelf(), i == 2) << i;
}

TEST_F(OfferPopupsTest, FillOfferTierFollowsTheHighestTierMade) {
  auto& fill = *GameObject::Create("Fill")->AddComponent<FillWithArrowRewardedOfferSpecifics>();
  // Highest tiers of 3, 4 and 5 give 1, 2 and 3, and 9 still gives 3. The row {2, 3, 2} differs
  // from {0, 3, 1} only in its spawn level, which lifts the result from 1 to 2.
  struct Case {
    int spawnLevel, maxTier, tier;
  };
  for (const Case& c : {Case{0, 3, 1}, Case{1, 4, 2}, Case{1, 5, 3}, Case{1, 9, 3}, Case{2, 3, 2}})
    EXPECT_EQ(fill.TierToFill(c.spawnLevel, c.maxTier), c.tier) << c.spawnLevel << " " << c.maxTier;
  // With this flag a highest tier of 9 no longer pulls a low spawn level up to 3: spawn level 0
  // gives 1, while spawn level 3 keeps 3.
  fill.onlyLevel2 = true;
  EXPECT_EQ(fill.TierToFill(0, 9), 1);
  EXPECT_EQ(fill.TierToFill(3, 9), 3);
}

}  // namespace
