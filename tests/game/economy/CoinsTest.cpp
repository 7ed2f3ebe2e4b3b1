/*
 * Drives the coin economy from stored preferences through to on-screen text. A test writes
 * starting values to PlayerPrefs, builds the scene so that the manager loads them, runs a gain,
 * loss or level-end operation, and compares the exact container value, the stored value and the
 * displayed text. The first two change at once, while the text counts towards them over time, so
 * the final text is checked after simulated frames. Later tests cover restarts after a kill, the
 * counting display with its effect modules, and listening texts on other panels.
 */
#include <gtest/gtest.h>

#include <climits>
#include <memory>
#include <string>
#include <vector>

#include "core/modules/EffectModule.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/runtime/Engine.h"
#include "engine/time/Time.h"
#include "game/economy/MoneyAmountSubscriberText.h"
#include "support/EngineFixture.h"
#include "tests/game/states/EconomyScene.h"
#include "tests/support/LogCapture.h"

using namespace engine;
using namespace quiver;
using economy_test::BuildEconomyScene;
using economy_test::EconomyScene;
using economy_test::SceneOptions;

namespace {

constexpr const char* kTotalKey = "CurrentPrecise_totalCoin";
constexpr const char* kInGameKey = "CurrentPrecise_inGameCoin";

// Stands in for a visual effect and counts its activations. With both pointers set it also records
// the number on display at that moment, so a test can judge when each firing came; with them left
// null, as for the filled effect, it just counts.
class CountingModule : public EffectModule {
 public:
  std::vector<int>* shownAtFire = nullptr;  // the count's shown value at each firing
  const CurrencyContainer* watched = nullptr;
  int fired = 0;
  void ActivateModule() override {
    ++fired;
    if (shownAtFire && watched) shownAtFire->push_back(watched->currentFollowingCoin);
  }
};

class CoinsTest : public testing_support::EngineFixture {
 protected:
  // The preferences have to be written before the scene is built, because the manager reads them
  // while starting up. Writing them afterwards would leave the containers holding the old values.
  EconomyScene Build(int storedBonusLevel, std::vector<int> table, int storedTotal, int storedInGame = 0) {
    PlayerPrefs::SetInt("bonus_money_level", storedBonusLevel);
    PlayerPrefs::SetInt(kTotalKey, storedTotal);
    PlayerPrefs::SetInt(kInGameKey, storedInGame);
    SceneOptions options;
    options.bonusMoneysPerLevel = std::move(table);
    return BuildEconomyScene(options);
  }
};

enum class Op { Gain, Lose, CanLose, Win, LoseGame };

// One operation with its starting state and outcome. The level-end operations take neither inGame
// nor amount, so their rows fill those two with placeholders.
struct CoinCase {
  std::string name;
  int bonusLevel;
  std::vector<int> table;
  int storedTotal;
  Op op;
  bool inGame;
  int amount;
  int inGameLimiter;
  bool expectedResult;  // LoseCurrency / CanLoseCurrency; true for the others
  int expectedTotal;
  int expectedInGame;
};

class CoinChanges : public CoinsTest, public ::testing::WithParamInterface<CoinCase> {};

// Runs one operation per row. The exact and stored values are compared before any time passes,
// which proves that saving does not wait for the counting animation; the texts are compared after
// it.
TEST_P(CoinChanges, ChangeStoresAndShowsTheExactValue) {
  const CoinCase& c = GetParam();
  EconomyScene s = Build(c.bonusLevel, c.table, c.storedTotal);
  s.currency->inGameLimiter = c.inGameLimiter;
  bool result = true;
  switch (c.op) {
    case Op::Gain: s.currency->GainCurrency(c.inGame, c.amount); break;
    case Op::Lose: result = s.currency->LoseCurrency(c.inGame, c.amount); break;
    case Op::CanLose: result = s.currency->CanLoseCurrency(c.inGame, c.amount); break;
    case Op::Win: s.currency->WinGame(); break;
    case Op::LoseGame: s.currency->LoseGame(); break;
  }
  EXPECT_EQ(result, c.expectedResult);
  EXPECT_EQ(s.currency->totalCoinContainer.currentPreciseCoin, c.expectedTotal);
  EXPECT_EQ(s.currency->inGameCoinContainer.currentPreciseCoin, c.expectedInGame);
  // The fallback of -1 matches no expected amount, so a key that was never written fails here and
  // cannot pass as a stored zero.
  EXPECT_EQ(PlayerPrefs::GetInt(kTotalKey, -1), c.expectedTotal);
  EXPECT_EQ(PlayerPrefs::GetInt(kInGameKey, -1), c.expectedInGame);
  engine.Simulate(1.1);  // the count has ended
  EXPECT_EQ(s.totalText->text(), std::to_string(c.expectedTotal));
  EXPECT_EQ(s.inGameText->text(), std::to_string(c.expectedInGame));
}

const std::vector<int> kTable{0, 5, 10};
// Larger than any in-level sum in these rows, so the limiter has no effect unless a row sets a
// lower one.
constexpr int kNoCap = 999999999;

// The bonus is the table entry at the stored level, added once per gain. Level 2 gives 10, so a
// win pays 200 + 10 = 210; level 7 lies past the table and uses the last entry, so a gain of 1
// makes 11. A negative gain still earns it: 100 - 50 + 10 = 60. Losses add nothing, and a refused
// one leaves the balance alone: 500 from 499 fails, 499 from 499 leaves 0. The limiter holds back
// in-level coins (1000 becomes 300) but not the total, which has its own cap.
INSTANTIATE_TEST_SUITE_P(
    Coins, CoinChanges,
    ::testing::Values(
        CoinCase{"WinPaysTheBonusOfLevelTwo", 2, kTable, 0, Op::Win, true, 0, kNoCap, true, 0, 210},
        CoinCase{"LevelZeroPaysNoBonus", 0, kTable, 0, Op::Win, true, 0, kNoCap, true, 0, 200},
        CoinCase{"HardLossPaysTheBonusToo", 1, kTable, 0, Op::LoseGame, true, 0, kNoCap, true, 0, 205},
        CoinCase{"TotalGainPaysTheBonus", 1, kTable, 40, Op::Gain, false, 100, kNoCap, true, 145, 0},
        CoinCase{"NegativeGainLowersWithBonusAdded", 2, kTable, 100, Op::Gain, false, -50, kNoCap, true, 60, 0},
        CoinCase{"InLevelCappedAtTheLimiter", 0, kTable, 0, Op::Gain, true, 1000, 300, true, 0, 300},
        CoinCase{"TotalHasNoCap", 0, kTable, 0, Op::Gain, false, 1000, 300, true, 1000, 0},
        CoinCase{"LossRefusedWhenShort", 2, kTable, 499, Op::Lose, false, 500, kNoCap, false, 499, 0},
        CoinCase{"LossOfEverythingAddsNoBonus", 2, kTable, 499, Op::Lose, false, 499, kNoCap, true, 0, 0},
        CoinCase{"NegativeLossRefused", 0, kTable, 100, Op::Lose, false, -50, kNoCap, false, 100, 0},
        CoinCase{"CanLoseExactAmount", 0, kTable, 499, Op::CanLose, false, 499, kNoCap, true, 499, 0},
        CoinCase{"CannotLoseOneMore", 0, kTable, 499, Op::CanLose, false, 500, kNoCap, false, 499, 0},
        CoinCase{"InLevelCounterStartsEmpty", 0, kTable, 10, Op::CanLose, true, 1, kNoCap, false, 10, 0},
        CoinCase{"BonusLevelPastTheTablePaysTheLastEntry", 7, kTable, 0, Op::Gain, false, 1, kNoCap, true, 11, 0},
        CoinCase{"TotalStopsAtItsCap", 0, kTable, CurrencyManager::kMaxTotalCoins - 5, Op::Gain, false, 100, kNoCap,
                 true, CurrencyManager::kMaxTotalCoins, 0},
        CoinCase{"HugeGainSaturatesAtTheCapInsteadOfWrapping", 0, kTable, 5, Op::Gain, false, INT_MAX, kNoCap, true,
                 CurrencyManager::kMaxTotalCoins, 0}),
    [](const ::testing::TestParamInfo<CoinCase>& info) { return info.param.name; });

// The bonus is paid twice along this path. The win puts 200 + 10 into the in-level counter, and
// moving those 210 coins into the total is itself a gain that adds another 10, so 1000 becomes
// 1220.
TEST_F(CoinsTest, LeavingTheLevelMovesTheInLevelCoinsPlusTheBonusIntoTheTotal) {
  EconomyScene s = Build(2, kTable, 1000);
  s.currency->WinGame();
  s.currency->WinToBefore();
  EXPECT_EQ(s.currency->totalCoinContainer.currentPreciseCoin, 1000 + 210 + 10);
  EXPECT_EQ(PlayerPrefs::GetInt(kTotalKey), 1220);
  // Not cleared here: the next scene load clears it.
  EXPECT_EQ(s.currency->inGameCoinContainer.currentPreciseCoin, 210);
}

TEST_F(CoinsTest, SceneStartLoadsTheTotalAndClearsTheStoredInLevelCoins) {
  EconomyScene s = Build(0, kTable, 750, 320);
  EXPECT_EQ(s.currency->totalCoinContainer.currentPreciseCoin, 750);
  EXPECT_EQ(s.currency->inGameCoinContainer.currentPreciseCoin, 0);
  EXPECT_EQ(PlayerPrefs::GetInt(kInGameKey, -1), 0);
  EXPECT_EQ(s.totalText->text(), "750");
  EXPECT_EQ(s.inGameText->text(), "0");
}

// A game killed on the win or fail panel: the next start finds the level's coins stored and banks
// them once; a level left normally, or a run killed before its end, banks nothing more.
struct KillCase {
  std::string name;
  Op end;            // how the level ended (Gain: it did not end, the run was killed)
  int multiplied;    // the in-level value the multiplier wrote on the panel, 0 for none
  bool leftNormally;  // WinToBefore ran before the kill
  int expectedTotal;  // after the next start
};

// Each row ends or abandons a level, destroys the manager to imitate the kill, and then starts the
// game twice on the same stored preferences.
class KilledOnThePanel : public CoinsTest, public ::testing::WithParamInterface<KillCase> {};

TEST_P(KilledOnThePanel, NextStartKeepsTheCoinsOnce) {
  const KillCase& c = GetParam();
  EconomyScene s = Build(1, kTable, 1000);
  switch (c.end) {
    case Op::Win: s.currency->WinGame(); break;
    case Op::LoseGame: s.currency->LoseGame(); break;
    default: s.currency->GainCurrency(true, 40); break;
  }
  // Imitates the multiplier by writing the container directly and storing it with SetValues, which
  // goes round GainCurrency and so adds no bonus. The 615 in the table is three times the 205
  // earned by the win.
  if (c.multiplied > 0) {
    s.currency->inGameCoinContainer.currentPreciseCoin = c.multiplied;
    s.currency->inGameCoinContainer.SetValues(CurrencyManager::kInGameCoinName);
  }
  // Banking here already raises the total to 1210, yet the in-level value stays in the container.
  // The next start must recognise those coins as paid and not add them again.
  if (c.leftNormally) s.currency->WinToBefore();
  engine.Tick();
  // The kill: the scene goes without leaving the level; the next start builds it again.
  Object::DestroyImmediate(s.currency->gameObject());
  // The first start banks what is owed and the second must find nothing left. Both expect the same
  // total, so paying again on every launch would fail on the second pass.
  for (int start = 0; start < 2; ++start) {
    GameObject* go = GameObject::Create("CurrencyManager");
    // The object stays inactive until its bonus table is set, because activating it runs the
    // start-up that banks the coins. With the table missing at that point, the 5 bonus coins in
    // the expected totals would not be paid.
    go->SetActive(false);
    auto* next = go->AddComponent<CurrencyManager>();
    next->bonusMoneysPerLevel = kTable;
    go->SetActive(true);
    EXPECT_EQ(next->totalCoinContainer.currentPreciseCoin, c.expectedTotal) << "start " << start;
    EXPECT_EQ(PlayerPrefs::GetInt(kTotalKey, -1), c.expectedTotal);
    EXPECT_EQ(next->inGameCoinContainer.currentPreciseCoin, 0);
    EXPECT_EQ(PlayerPrefs::GetInt(kInGameKey, -1), 0);
    Object::DestroyImmediate(go);
  }
}

// In the last row the run holds 40 + 5 coins when it is killed, but the level had not ended, so
// the total stays at 1000.
INSTANTIATE_TEST_SUITE_P(
    Coins, KilledOnThePanel,
    ::testing::Values(
        // 200 + 5 bonus at the win, then 5 bonus again on the way into the total.
        KillCase{"OnTheWinPanel", Op::Win, 0, false, 1000 + 205 + 5},
        KillCase{"OnTheFailPanel", Op::LoseGame, 0, false, 1000 + 205 + 5},
        KillCase{"AfterTheMultiplierPaid", Op::Win, 615, false, 1000 + 615 + 5},
        KillCase{"AfterLeavingTheLevel", Op::Win, 0, true, 1000 + 205 + 5},
        KillCase{"DuringTheRunBeforeTheEnd", Op::Gain, 0, false, 1000}),
    [](const ::testing::TestParamInfo<KillCase>& info) { return info.param.name; });

// A negative stored total becomes 0 and one above the cap becomes the cap. The corrected number is
// also written back to the preferences, so a later start reads a valid value.
TEST_F(CoinsTest, StoredTotalOutsideTheRangeIsClampedWithALogLine) {
  for (const auto& [stored, kept] : {std::pair{-40, 0}, std::pair{INT_MAX, CurrencyManager::kMaxTotalCoins}}) {
    testing_support::LogCapture log;
    PlayerPrefs::SetInt(kTotalKey, stored);
    GameObject* go = GameObject::Create("CurrencyManager");
    auto* currency = go->AddComponent<CurrencyManager>();
    EXPECT_EQ(currency->totalCoinContainer.currentPreciseCoin, kept);
    EXPECT_EQ(PlayerPrefs::GetInt(kTotalKey, -1), kept);
    EXPECT_TRUE(log.Contains("stored total"));
    Object::DestroyImmediate(go);
  }
}

TEST_F(CoinsTest, HardLossWithNothingEarnedHidesTheFailCoinLine) {
  EconomyScene s = Build(0, kTable, 0);
  GameObject* line = GameObject::Create("FailCoinLine");
  s.currency->failCurrencyText = Ref<GameObject>(line);
  s.currency->loseGameDefaultGain = 0;
  s.currency->LoseGame();
  EXPECT_FALSE(line->activeSelf());
  s.currency->loseGameDefaultGain = 200;
  // The line is switched on by hand after the first loss hid it, so the second half shows that a
  // loss that pays leaves it visible, not that it brings it back.
  line->SetActive(true);
  s.currency->LoseGame();
  EXPECT_TRUE(line->activeSelf());
}

// The table has three entries, so level 2 is the last and is reached after two upgrades. A gain of
// 0 then isolates the bonus: the counter shows exactly 10, which proves that the upgraded level
// takes effect without a reload.
TEST_F(CoinsTest, BonusMoneyLevelRisesAndStopsBeingOfferedAtTheLastEntry) {
  EconomyScene s = Build(0, kTable, 0);
  EXPECT_FALSE(s.currency->IsBonusMoneyLevelAtLast());
  s.currency->UpgradeBonusMoneyLevel();
  EXPECT_EQ(PlayerPrefs::GetInt("bonus_money_level"), 1);
  EXPECT_FALSE(s.currency->IsBonusMoneyLevelAtLast());
  s.currency->UpgradeBonusMoneyLevel();
  EXPECT_TRUE(s.currency->IsBonusMoneyLevelAtLast());
  s.currency->GainCurrency(true, 0);
  EXPECT_EQ(s.currency->inGameCoinContainer.currentPreciseCoin, 10);
}

// The counting display: the shown number climbs along the curve, effect modules fire at eased
// progress k / (n + 1), the filled effect fires once at the end.
class CountTest : public CoinsTest {
 protected:
  EconomyScene s;
  CountingModule* steps = nullptr;
  CountingModule* filled = nullptr;
  std::vector<int> shownAtFire;

  // Starts from a total of 0 and swaps in the counting modules once the scene exists. The step
  // module watches the same container that fires it, so the values it records are the ones being
  // displayed.
  void Make(float duration) {
    PlayerPrefs::SetInt(kTotalKey, 0);
    SceneOptions options;
    options.lerpDuration = duration;
    s = BuildEconomyScene(options);
    CurrencyContainer& total = s.currency->totalCoinContainer;
    steps = GameObject::Create("steps")->AddComponent<CountingModule>();
    steps->shownAtFire = &shownAtFire;
    steps->watched = &total;
    filled = GameObject::Create("filled")->AddComponent<CountingModule>();
    total.modulesToActivate.modules = {Ref<EffectModule>(steps)};
    total.filledModulesToActivate.modules = {Ref<EffectModule>(filled)};
  }
};

TEST_F(CountTest, ShownValueCountsUpAndModulesFireAtTheThresholds) {
  Make(1.f);
  s.currency->GainCurrency(false, 1100);
  EXPECT_EQ(s.totalText->text(), "0");  // the count starts from the old value
  engine.Simulate(0.5);
  const int halfway = std::stoi(s.totalText->text());
  EXPECT_GT(halfway, 450);
  EXPECT_LT(halfway, 650);
  EXPECT_EQ(filled->fired, 0);
  engine.Simulate(0.6);
  EXPECT_EQ(s.totalText->text(), "1100");
  // This has to stop the test on failure, since the loop below would pass without checking
  // anything if no firing had been recorded.
  ASSERT_EQ(steps->fired, 10);
  EXPECT_EQ(filled->fired, 1);
  for (size_t k = 0; k < shownAtFire.size(); ++k) {
    // The first firing is due at 1100 * 1 / 11 = 100 and the tenth at 1000. At 60 frames a second
    // the count moves about 18 coins per frame, so the first may show anything from 100 to 119.
    const int threshold = static_cast<int>(1100 * (k + 1) / 11);  // linear curve: value = 1100 * a
    EXPECT_GE(shownAtFire[k], threshold) << "firing " << k + 1;
    EXPECT_LE(shownAtFire[k], threshold + 1100 / 60 + 1) << "firing " << k + 1 << " came a frame late";
  }
}

// Several thresholds can be crossed within one frame here, but each frame fires the steps at most
// once. Fewer firings are accepted, while the filled effect and the final number must still
// arrive.
TEST_F(CountTest, ShortCountFiresAtMostOncePerFrame) {
  Make(0.05f);  // three frames at 60 fps
  s.currency->GainCurrency(false, 100);
  engine.Simulate(0.2);
  EXPECT_LE(steps->fired, 3);
  EXPECT_GE(steps->fired, 1);
  EXPECT_EQ(filled->fired, 1);
  EXPECT_EQ(s.totalText->text(), "100");
}

TEST_F(CountTest, GainDuringACountRestartsFromTheExactValue) {
  Make(1.f);
  s.currency->GainCurrency(false, 100);
  engine.Simulate(0.3);
  ASSERT_LT(std::stoi(s.totalText->text()), 100);
  s.currency->GainCurrency(false, 100);
  EXPECT_EQ(s.totalText->text(), "100");  // jumped to the exact value, not left at the shown one
  int lowest = 100;
  // Seventy frames last about 1.17 seconds, enough for the restarted one-second count to finish.
  // Tracking the minimum catches a single frame that dips below 100, which checking the end value
  // would miss.
  for (int frame = 0; frame < 70; ++frame) {
    engine.Tick();
    lowest = std::min(lowest, std::stoi(s.totalText->text()));
  }
  EXPECT_EQ(lowest, 100);
  EXPECT_EQ(s.totalText->text(), "200");
  EXPECT_EQ(filled->fired, 1);  // the overtaken count never filled
}

// Builds its own scene because Make resets the stored total to 0, and a loss needs coins to take.
TEST_F(CountTest, LossCountsDown) {
  PlayerPrefs::SetInt(kTotalKey, 300);
  SceneOptions options;
  EconomyScene scene = BuildEconomyScene(options);
  ASSERT_TRUE(scene.currency->LoseCurrency(false, 200));
  EXPECT_EQ(scene.totalText->text(), "300");
  engine.Simulate(0.5);
  const int halfway = std::stoi(scene.totalText->text());
  EXPECT_GT(halfway, 100);
  EXPECT_LT(halfway, 300);
  engine.Simulate(0.6);
  EXPECT_EQ(scene.totalText->text(), "100");
}

// Listening texts on other panels show the total, with a punch that always returns to rest.
TEST_F(CoinsTest, ListeningTextsShowTheTotalAndDestroyedOnesAreDropped) {
  EconomyScene s = Build(0, kTable, 400);
  auto makeListener = [] {
    GameObject* go = GameObject::Create("Listener");
    // Kept inactive until its text is assigned, so that the component does not start running
    // without one.
    go->SetActive(false);
    auto* listener = go->AddComponent<MoneyAmountSubscriberText>();
    listener->countText = Ref<Text>(go->AddComponent<Text>());
    go->SetActive(true);
    return listener;
  };
  MoneyAmountSubscriberText* kept = makeListener();
  MoneyAmountSubscriberText* dropped = makeListener();
  engine.Simulate(0.1);  // Start registers; the first refresh follows 0.02 s later
  EXPECT_EQ(kept->countText->text(), "400");
  ASSERT_EQ(s.currency->moneyAmountSubscriberTexts.size(), 2u);
  // Destruction takes effect with the tick. The dead entry is then dropped while the next gain
  // notifies the listeners, which is why the list is measured after GainCurrency.
  Object::Destroy(dropped->gameObject());
  engine.Tick();
  s.currency->GainCurrency(false, 100);
  EXPECT_EQ(kept->countText->text(), "500");
  EXPECT_EQ(kept->lastCount, 500);
  EXPECT_EQ(s.currency->moneyAmountSubscriberTexts.size(), 1u);
  // Registering again does not list the text twice.
  s.currency->AddAmountSubscriberAsListener(kept);
  EXPECT_EQ(s.currency->moneyAmountSubscriberTexts.size(), 1u);
  // Quick changes: the scale ends at rest.
  s.currency->GainCurrency(false, 1);
  engine.Simulate(0.1);
  // The second gain comes 0.1 seconds after the first, to interrupt its punch. A punch that took
  // the enlarged scale as its resting size would leave the text too big.
  s.currency->GainCurrency(false, 1);
  engine.Simulate(0.5);
  EXPECT_EQ(kept->transform()->localScale(), Vector3::one());
}

TEST_F(CoinsTest, ListeningTextHidesItselfInASceneWithoutCoins) {
  GameObject* go = GameObject::Create("Listener");
  go->AddComponent<MoneyAmountSubscriberText>();
  engine.Tick();
  EXPECT_FALSE(go->activeSelf());
}

}  // namespace
