#pragma once
// Lets the settings screen open the SDK's privacy policy, terms of use and consent update form.
// The consent button is hidden where no consent form is available.
#include "engine/scene/Behaviour.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Ref.h"

namespace quiver {

class BrisvanePrivacyBridge : public engine::Behaviour {
 public:
  engine::Ref<engine::GameObject> consentButton;  // optional

  void ShowPrivacyPolicy();
  void ShowTermsOfUse();
  void ShowConcentUpdateForm();

 protected:
  void Awake() override;
};

}  // namespace quiver
