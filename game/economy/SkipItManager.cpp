/*
 * Holds the stored token count and tells two listener lists about it: converters and amount texts.
 * AddSkipIt and SpendSkipIt both set the exact and shown values together, store them and refresh
 * the counter labels, so no count-up runs here. They differ in timing: a gain notifies both lists
 * at once, while a spend notifies the texts at once and the converters after a delay.
 */
#include "game/economy/SkipItManager.h"

#include <algorithm>
#include <string>

#include "core/base/UtilityRoutines.h"
#include "engine/input/DeveloperKeys.h"
#include "engine/log/Log.h"

namespace quiver {

void SkipItManager::Awake() {
  Instance = engine::Ref<SkipItManager>(this);
  skipItContainer.Init(kSkipItName);
  if (skipItContainer.currentPreciseCoin < 0) {
    engine::Log::Warning("Stored skip-it count " + std::to_string(skipItContainer.currentPreciseCoin) +
                         " is negative; using 0");
    skipItContainer.currentPreciseCoin = 0;
    skipItContainer.currentFollowingCoin = 0;
    skipItContainer.SetValues(kSkipItName);
  }
  skipItContainer.UpdateCurrencyObjectsToPrecise();
}

void SkipItManager::OnDestroy() {
  // Cleared only while it still points here, so a manager that has since taken over Instance keeps
  // it.
  if (Instance.get() == this) Instance = engine::Ref<SkipItManager>();
}

void SkipItManager::Update() {
  if (engine::DeveloperKeys::GetKeyDown(engine::KeyCode::V)) {
    AddSkipIt(1);
    engine::Log::Info("Current Skip it count:" + std::to_string(GetCurrentSkipIt()));
  }
}

// The listener is a raw pointer; the Ref to its owner is what tells later whether it may still be
// called. The listener must therefore live as long as the owner, normally by being the same
// object. A pair already in the list is ignored.
void SkipItManager::Register(ListenerList& list, engine::Object* owner, ISkipItCountListener* listener) {
  if (!owner || !listener) return;
  for (const auto& entry : list)
    if (entry.second == listener && entry.first.get() == owner) return;
  list.emplace_back(engine::Ref<engine::Object>(owner), listener);
}

// Unlike an amount text, a converter is not told the count on registering; it first hears of it at
// the next notification.
void SkipItManager::AddConverterAsListener(engine::Object* owner, ISkipItCountListener* converter) {
  Register(converterList, owner, converter);
}

void SkipItManager::AddAmountSubscriberAsListener(engine::Object* owner, ISkipItCountListener* text) {
  Register(amountSubscribers, owner, text);
  UpdateAmountSubscribers();
}

void SkipItManager::AddSkipIt(int amount) {
  // Added in a wider type and then clamped, so a negative amount stops at zero: 3 tokens and -5
  // give 0.
  const long long next = static_cast<long long>(GetCurrentSkipIt()) + amount;
  skipItContainer.currentPreciseCoin = static_cast<int>(std::clamp<long long>(next, 0, 999999999));
  skipItContainer.currentFollowingCoin = skipItContainer.currentPreciseCoin;
  skipItContainer.SetValues(kSkipItName);
  skipItContainer.UpdateCurrencyObjectsToPrecise();
  UpdateSkipItConverters();
  UpdateAmountSubscribers();
}

bool SkipItManager::SpendSkipIt(int amount) {
  // A negative amount is refused because subtracting it would add tokens.
  if (amount < 0 || !CheckEnoughSkipIt(amount)) return false;
  skipItContainer.currentPreciseCoin -= amount;
  skipItContainer.currentFollowingCoin = skipItContainer.currentPreciseCoin;
  skipItContainer.SetValues(kSkipItName);
  skipItContainer.UpdateCurrencyObjectsToPrecise();
  UpdateAmountSubscribers();
  // The delayed call may run after this manager is destroyed, so it holds a Ref and checks it
  // instead of capturing this.
  engine::Ref<SkipItManager> self(this);
  auto later = [self] {
    if (SkipItManager* manager = self.get()) manager->UpdateSkipItConverters();
  };
  if (UtilityRoutines* routines = UtilityRoutines::I())
    routines->DelayedCall(kConverterUpdateDelay, later);
  else
    later();
  return true;
}

void SkipItManager::Notify(ListenerList& list) {
  // Read when the notification runs, so converters told after the delay get the count of that
  // moment, including changes made since the spend.
  const int count = GetCurrentSkipIt();
  // Goes backwards so that dropping an entry whose owner is gone does not skip the next one.
  for (size_t i = list.size(); i-- > 0;) {
    if (!list[i].first) {
      list.erase(list.begin() + static_cast<std::ptrdiff_t>(i));
      continue;
    }
    list[i].second->UpdateSkipItCount(count);
  }
}

void SkipItManager::UpdateSkipItConverters() { Notify(converterList); }
void SkipItManager::UpdateAmountSubscribers() { Notify(amountSubscribers); }

}  // namespace quiver
