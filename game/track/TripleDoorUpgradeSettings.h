#pragma once
// The fill-bar gradients of the triple power-up doors after their first and second level-up.
#include "engine/math/Color.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/Ref.h"

namespace quiver {

class TripleDoorUpgradeSettings : public engine::Behaviour {
 public:
  inline static engine::Ref<TripleDoorUpgradeSettings> Instance;

  engine::Color fillGradientColor1 = engine::Color::white();
  engine::Color fillGradientColor2 = engine::Color::white();
  engine::Color fillGradientColor1Son = engine::Color::white();
  engine::Color fillGradientColor2Son = engine::Color::white();

 protected:
  void Awake() override { Instance = engine::Ref<TripleDoorUpgradeSettings>(this); }
  void OnDestroy() override {
    if (Instance.get() == this) Instance = {};
  }
};

}  // namespace quiver
