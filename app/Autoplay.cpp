#include "app/Autoplay.h"

#include "engine/ui/UIInput.h"
#include "sdk/privacypolicy/PrivacyPolicyController.h"

namespace quiver {

void Autoplay::Update() {
  if (engine::Object::FindObjectOfType<brisvane::PrivacyPolicyController>() &&
      engine::UIInput::ClickByName(brisvane::PrivacyPolicyController::AcceptButtonName)) {
    if (report) report("autoplay: accepted the privacy window");
  }
}

}  // namespace quiver
