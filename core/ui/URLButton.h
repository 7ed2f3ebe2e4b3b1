#pragma once
// A button that opens a web address in the system browser; with `bumpOnClick` it punches
// `bumpTarget` first and opens 0.3 scaled seconds later, ignoring clicks until then.
#include <string>

#include "engine/scene/Behaviour.h"
#include "engine/scene/Ref.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Button.h"

namespace quiver {

class URLButton : public engine::Behaviour {
 public:
  std::string url;
  engine::Ref<engine::Button> button;
  engine::Ref<engine::Transform> bumpTarget;
  bool bumpOnClick = false;
  bool used = false;  // a delayed open is pending

  void GoToLink();

  static constexpr float kBumpDuration = 0.3f;

 protected:
  void OnEnable() override;

 private:
  bool firstActivationDone_ = false;
};

}  // namespace quiver
