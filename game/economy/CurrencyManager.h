#pragma once
// The coin service of the game scene: the total coins spent on the board and the in-level coins
// paid by the current level, which move into the total when the level is left. Every change goes
// through GainCurrency / LoseCurrency / CanLoseCurrency (the money multiplier alone writes the
// in-level exact value and inGameLimiter directly). Every gain also pays the bonus money of the
// stored bonus money level.
#include <vector>

#include "core/base/Singleton.h"
#include "core/mechanics/BumpGeneric.h"
#include "core/modules/EffectModuleTextColorLerp.h"
#include "engine/math/AnimationCurve.h"
#include "engine/scene/Event.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Ref.h"
#include "game/economy/CurrencyContainer.h"
#include "game/economy/MoneyAmountSubscriberText.h"

namespace quiver {

class CurrencyManager : public Singleton<CurrencyManager> {
 public:
  int winGameDefaultGain = 200;   // in-level coins paid at every win
  int loseGameDefaultGain = 200;  // in-level coins paid at a hard loss
  float lerpCurrencyDuration = 1.f;  // seconds of every container's count-up
  engine::AnimationCurve lerpCurve = engine::AnimationCurve::Linear(0.f, 0.f, 1.f, 1.f);
  CurrencyContainer totalCoinContainer;   // name "totalCoin"
  CurrencyContainer inGameCoinContainer;  // name "inGameCoin"
  engine::Ref<BumpGeneric> coinGainedBump;         // played by pickups and gifts
  engine::Ref<BumpGeneric> insufficientTotalBump;  // total counter, when a buy is refused
  engine::Ref<EffectModuleTextColorLerp> insufficientTotalFlash;
  engine::Ref<engine::GameObject> failCurrencyText;  // the coin line of the fail panel
  int bonusMoneyLevel = 0;                 // stored "bonus_money_level"; only rises
  std::vector<int> bonusMoneysPerLevel;    // bonus coins per bonus money level; entry 0 is never paid
  int inGameLimiter = 999999999;           // cap of the in-level coins
  // Cap of the total: nine digits, what the coin counter shows and a stored int holds with room.
  static constexpr int kMaxTotalCoins = 999999999;
  std::vector<engine::Ref<MoneyAmountSubscriberText>> moneyAmountSubscriberTexts;
  // Raised when the service wakes and after every gain; the merge board (above the coins)
  // refreshes its buys on it.
  engine::Event<> OnCurrencyChanged;

  static constexpr const char* bonusMoneyLevelDataName = "bonus_money_level";
  static constexpr const char* kTotalCoinName = "totalCoin";
  static constexpr const char* kInGameCoinName = "inGameCoin";
  // 1 from the end of a level (win or loss) until its in-level coins moved into the total. A game
  // killed on the win or fail panel finds it at the next start and banks the stored in-level coins.
  static constexpr const char* kLevelCoinsPendingKey = "level_coins_pending";

  // inGame true: the in-level coins, false: the total. The bonus money is added to every gain,
  // of either counter; a negative gainAmount lowers the counter. The in-level coins are capped at
  // inGameLimiter; sums saturate at the int range instead of wrapping.
  void GainCurrency(bool inGame, int gainAmount);
  // False (nothing changes) when the counter holds less than loseAmount, or loseAmount is
  // negative. Does not refresh the board: the board does that itself after a buy.
  bool LoseCurrency(bool inGame, int loseAmount);
  bool CanLoseCurrency(bool inGame, int amount) const;

  void WinGame();
  void SmallWin();
  void LoseGame();
  // Moves the in-level coins (plus the bonus) into the total when a level is left and ends the
  // level's pending coins, so no later start pays them again; the in-level counter keeps its value
  // until the next scene load clears it.
  void WinToBefore();
  void OnRunnerStart();
  void InsufficientTotalCoin();

  bool IsBonusMoneyLevelAtLast();
  void UpgradeBonusMoneyLevel();

  void AddAmountSubscriberAsListener(MoneyAmountSubscriberText* subscriber2add);
  void UpdateCurrencySubsciberObjectsToPrecise();

 protected:
  // Loads both counters and clears the in-level one: every level starts with no in-level coins.
  // The coins of a level that ended but was never left (the game was killed on its panel) are
  // first moved into the total.
  void Awake() override;

 private:
  CurrencyContainer& Container(bool inGame) { return inGame ? inGameCoinContainer : totalCoinContainer; }
  const CurrencyContainer& Container(bool inGame) const { return inGame ? inGameCoinContainer : totalCoinContainer; }
  int BonusMoney() const;
  // The level ended: its in-level coins are owed to the total from now on.
  void MarkLevelCoinsPending();
  // Adds `amount` plus the bonus to the total and stores 0 as the in-level value and no pending
  // coins; the caller decides what the in-level counter shows.
  void BankIntoTotal(int amount);
  // Stores `container`'s new exact value and restarts its count from `start`.
  void Apply(CurrencyContainer& container, int start);
};

}  // namespace quiver
