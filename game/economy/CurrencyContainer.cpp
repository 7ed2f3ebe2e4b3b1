/*
 * Keeps a counter's exact value apart from the value its labels show during a count. Init loads
 * both from the prefs; the owner then changes the exact value, stores it with SetValues and runs
 * LerpCurrencyRoutine. That routine moves only the shown value and settles on the exact one at the
 * end.
 */
#include "game/economy/CurrencyContainer.h"

#include <algorithm>
#include <cmath>

#include "engine/math/AnimationCurve.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/scene/GameObject.h"
#include "engine/time/Time.h"
#include "game/economy/CurrencyManager.h"

using namespace engine;

namespace quiver {

void CurrencyContainer::Init(const std::string& name) {
  currencyName = name;
  currentPreciseCoin = PlayerPrefs::GetInt(StoredKey(name), 0);
  currentFollowingCoin = currentPreciseCoin;
  UpdateCurrencyObjectsToPrecise();
}

void CurrencyContainer::SetValues(const std::string& name) { PlayerPrefs::SetInt(StoredKey(name), currentPreciseCoin); }

void CurrencyContainer::UpdateCurrencyObjectsToPrecise() { ShowOnAll(currentPreciseCoin); }

void CurrencyContainer::UpdateCurrencyObjectsToLate() { ShowOnAll(currentFollowingCoin); }

void CurrencyContainer::ShowOnAll(int value) {
  for (const auto& text : currencyTextObjects)
    if (CurrencyTextObject* t = text.get()) t->SetText(value);
}

void CurrencyContainer::CloseAll() {
  for (const auto& text : currencyTextObjects)
    if (CurrencyTextObject* t = text.get()) t->gameObject()->SetActive(false);
}

void CurrencyContainer::OpenAll() {
  for (const auto& text : currencyTextObjects)
    if (CurrencyTextObject* t = text.get()) t->gameObject()->SetActive(true);
}

Routine CurrencyContainer::LerpCurrencyRoutine(int startCur, int endCur) {
  // The routine runs on the owner's host and can outlast this record, so the token is checked
  // after each wait and each module firing, before a member is touched again.
  const std::weak_ptr<const void> alive = life_.Watch();
  float duration = 1.f;
  AnimationCurve curve = AnimationCurve::Linear(0.f, 0.f, 1.f, 1.f);
  if (CurrencyManager* manager = CurrencyManager::I()) {
    duration = manager->lerpCurrencyDuration;
    curve = manager->lerpCurve;
  }
  const int n = std::max(0, modulesRepeatCount);
  int fired = 0;  // thresholds passed so far; the next one is (fired + 1) / (n + 1)
  float timer = 0.f;
  // A duration of 0 or less skips the loop: the end modules fire and the exact value appears at
  // once.
  while (timer < duration) {
    const float a = curve.Evaluate(std::clamp(timer / duration, 0.f, 1.f));
    // double keeps large counts exact; nearbyint rounds a half to the even neighbour.
    const double shown = startCur + (static_cast<double>(endCur) - startCur) * std::clamp(a, 0.f, 1.f);
    currentFollowingCoin = static_cast<int>(std::nearbyint(shown));
    UpdateCurrencyObjectsToLate();
    // With n = 10 the firings fall at 1/11 (about 0.09) up to 10/11 (about 0.91). At most one
    // fires per frame, so a long frame that passes several is caught up over the next frames, and
    // those still left when the time runs out do not fire.
    if (fired < n && a >= static_cast<float>(fired + 1) / static_cast<float>(n + 1)) {
      ++fired;
      modulesToActivate.Activate(false);
      if (alive.expired()) co_return;  // a module may have taken the owner down
    }
    timer += Time::deltaTime();
    co_await WaitForEndOfFrame{};
    if (alive.expired()) co_return;
  }
  filledModulesToActivate.Activate(false);
  if (alive.expired()) co_return;
  // The loop ends before showing progress 1, so the last value is set here. It is the exact value
  // of this moment rather than endCur, which also picks up a change made during the count.
  currentFollowingCoin = currentPreciseCoin;
  UpdateCurrencyObjectsToLate();
}

}  // namespace quiver
