#pragma once
// The flag that marks the best distance on the track, with its distance label.
#include <string>

#include "engine/scene/Behaviour.h"
#include "engine/scene/Ref.h"
#include "engine/ui/Text.h"

namespace quiver {

class FarthersPointFlag : public engine::Behaviour {
 public:
  engine::Ref<engine::Text> distanceText;

  void SetText(const std::string& s) {
    if (engine::Text* text = distanceText.get()) text->SetText(s);
  }
};

}  // namespace quiver
