/*
 * Runs two counters, total and in-level, through one pattern: work out the new exact value, store
 * it, then restart the label count from the old one. A pending flag in the prefs marks in-level
 * coins still owed to the total; WinGame and LoseGame set it, and BankIntoTotal clears it, either
 * from WinToBefore or from the next Awake. Subscriber labels are refreshed separately and show the
 * total only.
 */
#include "game/economy/CurrencyManager.h"

#include <algorithm>
#include <cstdint>
#include <limits>
#include <string>

#include "core/base/UtilityRoutines.h"
#include "engine/log/Log.h"
#include "engine/prefs/PlayerPrefs.h"

using namespace engine;

namespace quiver {

namespace {

// Adds in 64 bits and clamps afterwards: 2147483647 + 1 stays 2147483647 instead of overflowing.
int SaturatedSum(int a, int64_t b) {
  const int64_t sum = static_cast<int64_t>(a) + b;
  return static_cast<int>(std::clamp<int64_t>(sum, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}

}  // namespace

void CurrencyManager::Awake() {
  SetI(this);
  bonusMoneyLevel = PlayerPrefs::GetInt(bonusMoneyLevelDataName, 0);
  totalCoinContainer.Init(kTotalCoinName);
  // Init took the stored number as it was, so it is brought into range and stored again before
  // anything is added to it.
  if (totalCoinContainer.currentPreciseCoin < 0 || totalCoinContainer.currentPreciseCoin > kMaxTotalCoins) {
    const int stored = totalCoinContainer.currentPreciseCoin;
    totalCoinContainer.currentPreciseCoin = std::clamp(stored, 0, kMaxTotalCoins);
    totalCoinContainer.currentFollowingCoin = totalCoinContainer.currentPreciseCoin;
    totalCoinContainer.SetValues(totalCoinContainer.currencyName);
    Log::Warning("CurrencyManager: stored total " + std::to_string(stored) + " is outside 0.." +
                 std::to_string(kMaxTotalCoins) + "; keeping " + std::to_string(totalCoinContainer.currentPreciseCoin));
  }
  inGameCoinContainer.Init(kInGameCoinName);
  // This must come before the in-level counter is cleared below, or the owed coins would be lost.
  // With a total of 500, 200 owed and no bonus, the total becomes 700.
  if (PlayerPrefs::GetInt(kLevelCoinsPendingKey, 0) == 1) {
    const int owed = inGameCoinContainer.currentPreciseCoin;
    Log::Info("CurrencyManager: the last level ended but was never left; its " + std::to_string(owed) +
              " coins go into the total");
    BankIntoTotal(owed);
    totalCoinContainer.currentFollowingCoin = totalCoinContainer.currentPreciseCoin;
  }
  inGameCoinContainer.currentPreciseCoin = 0;
  inGameCoinContainer.currentFollowingCoin = 0;
  inGameCoinContainer.SetValues(inGameCoinContainer.currencyName);
  totalCoinContainer.UpdateCurrencyObjectsToPrecise();
  inGameCoinContainer.UpdateCurrencyObjectsToPrecise();
  // Raised last, so a listener that reads the counters finds both already settled.
  OnCurrencyChanged.Invoke();
}

// The level indexes the table directly. With {0, 10, 25}, level 1 pays 10, level 2 pays 25, level
// 5 also pays 25, and level 0 pays nothing.
int CurrencyManager::BonusMoney() const {
  if (bonusMoneyLevel <= 0) return 0;
  if (bonusMoneysPerLevel.empty()) {
    Log::Warning("CurrencyManager: bonus money level " + std::to_string(bonusMoneyLevel) +
                 " but no bonus money table; no bonus paid");
    return 0;
  }
  const size_t last = bonusMoneysPerLevel.size() - 1;
  if (static_cast<size_t>(bonusMoneyLevel) > last) {
    Log::Warning("CurrencyManager: bonus money level " + std::to_string(bonusMoneyLevel) + " is past the table (" +
                 std::to_string(last) + "); paying the last entry");
    return bonusMoneysPerLevel[last];
  }
  return bonusMoneysPerLevel[static_cast<size_t>(bonusMoneyLevel)];
}

// The caller must already have set the new exact value, since it is both stored and used as the
// end of the count. The old count is stopped first, so two routines never write the shown value of
// one container.
void CurrencyManager::Apply(CurrencyContainer& container, int start) {
  container.currentFollowingCoin = start;
  container.SetValues(container.currencyName);
  StopRoutine(container.lerpCurrencyRoutine);
  container.lerpCurrencyRoutine =
      StartRoutine(container.LerpCurrencyRoutine(start, container.currentPreciseCoin), "LerpCurrency");
}

void CurrencyManager::GainCurrency(bool inGame, int gainAmount) {
  // Summed in 64 bits, as amount and bonus together may exceed an int. The bonus also softens a
  // negative gain: -50 with a bonus of 10 lowers the counter by 40.
  const int64_t amount = static_cast<int64_t>(gainAmount) + BonusMoney();
  CurrencyContainer& container = Container(inGame);
  container.UpdateCurrencyObjectsToPrecise();  // a running count is overtaken
  const int start = container.currentPreciseCoin;
  int exact = SaturatedSum(start, amount);
  exact = std::min(exact, inGame ? inGameLimiter : kMaxTotalCoins);
  container.currentPreciseCoin = exact;
  Apply(container, start);
  OnCurrencyChanged.Invoke();
  UpdateCurrencySubsciberObjectsToPrecise();
}

bool CurrencyManager::LoseCurrency(bool inGame, int loseAmount) {
  if (loseAmount < 0) {
    Log::Warning("CurrencyManager.LoseCurrency: negative amount " + std::to_string(loseAmount) + " refused");
    return false;
  }
  CurrencyContainer& container = Container(inGame);
  // An exact match is enough: 200 held and 200 asked succeeds and leaves 0.
  if (container.currentPreciseCoin < loseAmount) return false;
  container.UpdateCurrencyObjectsToPrecise();
  const int start = container.currentPreciseCoin;
  container.currentPreciseCoin = std::max(0, start - loseAmount);
  Apply(container, start);
  UpdateCurrencySubsciberObjectsToPrecise();
  return true;
}

bool CurrencyManager::CanLoseCurrency(bool inGame, int amount) const {
  return Container(inGame).currentPreciseCoin >= amount;
}

void CurrencyManager::MarkLevelCoinsPending() { PlayerPrefs::SetInt(kLevelCoinsPendingKey, 1); }

// Changes the exact total and the stored values only. The in-level counter in memory and the shown
// total are left to the caller, so WinToBefore can still count up from the old total.
void CurrencyManager::BankIntoTotal(int amount) {
  const int64_t sum = static_cast<int64_t>(totalCoinContainer.currentPreciseCoin) + amount + BonusMoney();
  totalCoinContainer.currentPreciseCoin = static_cast<int>(std::clamp<int64_t>(sum, 0, kMaxTotalCoins));
  totalCoinContainer.SetValues(totalCoinContainer.currencyName);
  // The in-level coins now live in the total: stored as 0, so a later start pays nothing twice.
  PlayerPrefs::SetInt(CurrencyContainer::StoredKey(kInGameCoinName), 0);
  PlayerPrefs::SetInt(kLevelCoinsPendingKey, 0);
}

void CurrencyManager::WinGame() {
  // The coins are marked as owed before they are paid, so there is no moment when the win's coins
  // are stored without the flag.
  MarkLevelCoinsPending();
  GainCurrency(true, winGameDefaultGain);
}

void CurrencyManager::SmallWin() { WinGame(); }

void CurrencyManager::LoseGame() {
  MarkLevelCoinsPending();
  GainCurrency(true, loseGameDefaultGain);
  // Reached when the level earned nothing and both the loss gain and the bonus are 0; the coin
  // line is then hidden rather than showing 0.
  if (inGameCoinContainer.currentPreciseCoin == 0)
    if (GameObject* line = failCurrencyText.get()) line->SetActive(false);
}

// The bonus is paid here again, after the one in the win itself: 200 coins with a bonus of 10 make
// 210 in-level coins and raise the total by 220. Call it once per level, because the in-level
// value stays in memory and a second call would add it again.
void CurrencyManager::WinToBefore() {
  CurrencyContainer& total = totalCoinContainer;
  total.UpdateCurrencyObjectsToPrecise();  // a running count is overtaken
  const int start = total.currentPreciseCoin;
  BankIntoTotal(inGameCoinContainer.currentPreciseCoin);
  Apply(total, start);
  OnCurrencyChanged.Invoke();
  UpdateCurrencySubsciberObjectsToPrecise();
}

void CurrencyManager::OnRunnerStart() { inGameCoinContainer.UpdateCurrencyObjectsToPrecise(); }

void CurrencyManager::InsufficientTotalCoin() {
  if (BumpGeneric* bump = insufficientTotalBump.get()) bump->BumpObj();
  if (EffectModuleTextColorLerp* flash = insufficientTotalFlash.get()) flash->ActivateModule();
}

bool CurrencyManager::IsBonusMoneyLevelAtLast() {
  bonusMoneyLevel = PlayerPrefs::GetInt(bonusMoneyLevelDataName, 0);
  // The signed comparison matters for an empty table: its last index is then -1 and every level
  // from 0 up counts as last. With three entries, level 2 is the first to return true.
  return static_cast<int64_t>(bonusMoneyLevel) >= static_cast<int64_t>(bonusMoneysPerLevel.size()) - 1;
}

// Starts from the stored level, not the one in memory, and does not look at the table's end;
// callers can ask IsBonusMoneyLevelAtLast first.
void CurrencyManager::UpgradeBonusMoneyLevel() {
  bonusMoneyLevel = SaturatedSum(PlayerPrefs::GetInt(bonusMoneyLevelDataName, 0), 1);
  PlayerPrefs::SetInt(bonusMoneyLevelDataName, bonusMoneyLevel);
}

void CurrencyManager::AddAmountSubscriberAsListener(MoneyAmountSubscriberText* subscriber2add) {
  if (!subscriber2add) return;
  auto& list = moneyAmountSubscriberTexts;
  // Any earlier entry of the same label is removed first, so registering twice does not update it
  // twice per change.
  list.erase(std::remove_if(list.begin(), list.end(),
                            [subscriber2add](const Ref<MoneyAmountSubscriberText>& r) { return r.get() == subscriber2add; }),
             list.end());
  list.emplace_back(subscriber2add);
  UtilityRoutines* host = UtilityRoutines::I();
  if (!host) {
    Log::Warning("CurrencyManager.AddAmountSubscriberAsListener: no UtilityRoutines host; refreshing at once");
    UpdateCurrencySubsciberObjectsToPrecise();
    return;
  }
  host->DelayedCall(0.02f, CustomDelegate(this, [this] { UpdateCurrencySubsciberObjectsToPrecise(); }));
}

void CurrencyManager::UpdateCurrencySubsciberObjectsToPrecise() {
  auto& list = moneyAmountSubscriberTexts;
  // Walks from the back so that erasing a destroyed label shifts only entries already visited.
  for (size_t i = list.size(); i-- > 0;) {
    if (!list[i]) {
      list.erase(list.begin() + static_cast<std::ptrdiff_t>(i));
      continue;
    }
    list[i]->UpdateMoneyAmount(totalCoinContainer.currentPreciseCoin);
  }
}

}  // namespace quiver
