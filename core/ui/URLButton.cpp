/*
 * Adds its click listener on the first enable only, so enabling the button again does not make one
 * click open the address twice. A click opens it directly or through a delayed call on a shared
 * host.
 */
#include "core/ui/URLButton.h"

#include "core/base/UtilityRoutines.h"
#include "engine/log/Log.h"
#include "engine/net/UrlOpener.h"
#include "engine/tween/Tweens.h"

using namespace engine;

namespace quiver {

void URLButton::OnEnable() {
  if (firstActivationDone_) return;
  firstActivationDone_ = true;
  button = Ref<Button>(GetComponent<Button>());
  if (button)
    button->onClick.Add(this, [this] { GoToLink(); });
  else
    Log::Warning("URLButton on '" + name() + "' has no Button");
}

void URLButton::GoToLink() {
  if (used) return;
  if (!bumpOnClick) {
    UrlOpener::Open(url);
    return;
  }
  UtilityRoutines* host = UtilityRoutines::I();
  // This return comes before `used` is set, so the button stays clickable.
  if (!host) {
    Log::Warning("URLButton: no delayed-call host; opening at once");
    UrlOpener::Open(url);
    return;
  }
  // Blocks further clicks until the delayed call has opened the address and cleared it.
  used = true;
  if (bumpTarget) Tweens::PunchScale(bumpTarget.get(), Vector3(0.1f, 0.1f, 0.1f), kBumpDuration, 10, 1.f);
  host->DelayedCall(kBumpDuration, CustomDelegate(this, [this] {
    UrlOpener::Open(url);
    used = false;
  }));
}

}  // namespace quiver
