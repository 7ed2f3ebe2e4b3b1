#pragma once
// A one-use button that pays a rewarded button's action with tokens at once.
#include "engine/scene/Behaviour.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Ref.h"

namespace quiver {

class GenericRewardedButton;

class SkipItButton : public engine::Behaviour {
 public:
  engine::Ref<engine::GameObject> skipItButton;
  bool skipItEnabled = false;
  int skipItCost = 1;
  engine::Ref<GenericRewardedButton> genericRewardedButton;
  bool used = false;

  void UseSkipIt();

 protected:
  void Start() override;

 private:
  bool CanPay() const;
};

}  // namespace quiver
