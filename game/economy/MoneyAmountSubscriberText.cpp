#include "game/economy/MoneyAmountSubscriberText.h"

#include <string>

#include "engine/scene/GameObject.h"
#include "engine/tween/Tweens.h"
#include "game/economy/CurrencyManager.h"

using namespace engine;

namespace quiver {

void MoneyAmountSubscriberText::Start() {
  CurrencyManager* manager = CurrencyManager::I();
  if (!manager) {
    gameObject()->SetActive(false);
    return;
  }
  manager->AddAmountSubscriberAsListener(this);
}

void MoneyAmountSubscriberText::UpdateMoneyAmount(int count) {
  if (count != lastCount) {
    // A punch still running is finished first, so quick changes never leave the label off its
    // rest scale.
    punch_.Complete();
    punch_ = Tweens::PunchScale(transform(), Vector3(0.1f, 0.1f, 0.1f), 0.3f, 10, 1.f);
  }
  if (Text* text = countText.get()) text->SetText(std::to_string(count));
  lastCount = count;
}

}  // namespace quiver
