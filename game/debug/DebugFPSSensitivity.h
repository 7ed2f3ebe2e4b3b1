#pragma once
// Developer slider for the shooting phase's crosshair speed.
#include "engine/scene/Behaviour.h"
#include "engine/scene/Ref.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"

namespace quiver {

class DebugFPSSensitivity : public engine::Behaviour {
 public:
  engine::Ref<engine::Slider> slider;
  engine::Ref<engine::Text> currentText;

  void OnChange(float value);

 protected:
  void Awake() override;

 private:
  void ShowValue(float value);
};

}  // namespace quiver
