#pragma once
// A clickable control: a click that reaches it while interactable raises onClick once.
#include "engine/scene/Event.h"
#include "engine/ui/Selectable.h"

namespace engine {

class Button final : public Selectable {
 public:
  Event<> onClick;

  bool OnPointerClick() override;
  bool HandlesClicks() const override { return true; }
};

}  // namespace engine
