/*
 * Registers with SkipItManager at Start, which answers at once with the current count through
 * UpdateSkipItCount; later changes arrive by the same call. Without a manager the object
 * deactivates itself.
 */
#include "game/economy/SkipItAmountSubscriberText.h"

#include <string>

#include "engine/math/Vector3.h"
#include "engine/scene/GameObject.h"
#include "engine/tween/Tweens.h"
#include "game/economy/SkipItManager.h"

namespace quiver {

void SkipItAmountSubscriberText::Start() {
  SkipItManager* manager = SkipItManager::Instance.get();
  if (!manager) {
    gameObject()->SetActive(false);
    return;
  }
  manager->AddAmountSubscriberAsListener(this, this);
}

void SkipItAmountSubscriberText::UpdateSkipItCount(int count) {
  // lastCount starts at 0, so a first count of 3 bumps the label while a first count of 0 only
  // writes the text.
  if (count != lastCount) engine::Tweens::PunchScale(transform(), engine::Vector3::one() * 0.1f, 0.3f, 10, 1.f);
  if (countText) countText->SetText(std::to_string(count) + (addX ? "x" : ""));
  lastCount = count;
}

}  // namespace quiver
