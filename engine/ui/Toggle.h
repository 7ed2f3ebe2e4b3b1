#pragma once
// An on/off control: a click flips isOn. onValueChanged carries the new state, raised only on a change.
#include "engine/scene/Event.h"
#include "engine/ui/Selectable.h"

namespace engine {

class Toggle final : public Selectable {
 public:
  Event<bool> onValueChanged;

  bool isOn() const { return isOn_; }
  void SetIsOn(bool on);
  void SetIsOnWithoutNotify(bool on) { isOn_ = on; }

  bool OnPointerClick() override;
  bool HandlesClicks() const override { return true; }

 private:
  bool isOn_ = true;
};

}  // namespace engine
