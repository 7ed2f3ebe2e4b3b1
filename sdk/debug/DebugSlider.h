#pragma once
// The panel's slider: while inactive it is also hidden (its visuals; the control itself stays in
// the scene so that a later refresh can bring it back).
#include "engine/scene/GameObject.h"
#include "sdk/debug/SliderBasedObject.h"

namespace brisvane {

class DebugSlider final : public SliderBasedObject {
 public:
  engine::Ref<engine::GameObject> visuals;
  void UpdateActivity(bool isActive) override;
};

}  // namespace brisvane
