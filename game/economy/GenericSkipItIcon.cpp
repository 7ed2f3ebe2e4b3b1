/*
 * Shows the token count beside an icon. Start reads the count once from SkipItManager, or destroys
 * the icon object when there is no manager. It does not register for changes, so later counts must
 * be passed to SetCountText.
 */
#include "game/economy/GenericSkipItIcon.h"

#include <string>

#include "engine/math/Vector3.h"
#include "engine/tween/Tweens.h"
#include "game/economy/SkipItManager.h"

namespace quiver {

void GenericSkipItIcon::Start() {
  SkipItManager* manager = SkipItManager::Instance.get();
  if (!manager) {
    if (iconObject) engine::Object::Destroy(iconObject.get());
    return;
  }
  SetCountText(manager->GetCurrentSkipIt());
}

void GenericSkipItIcon::SetCountText(int count) {
  if (skipItCountText) skipItCountText->SetText(std::to_string(count) + "x");
}

void GenericSkipItIcon::BumpIcon() {
  if (engine::GameObject* icon = iconObject.get())
    engine::Tweens::PunchScale(icon->transform(), engine::Vector3::one() * 0.2f, 0.2f, 10, 1.f);
}

}  // namespace quiver
