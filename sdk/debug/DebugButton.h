#pragma once
// A labelled button, interactable while active.
#include <functional>
#include <string>

#include "engine/scene/Ref.h"
#include "sdk/debug/DebugObjectWithStateUpdate.h"

namespace engine {
class Button;
class Text;
}  // namespace engine

namespace brisvane {

class DebugButton final : public DebugObjectWithStateUpdate {
 public:
  engine::Ref<engine::Button> button;
  engine::Ref<engine::Text> label;

  void Init(const std::string& text, std::function<void()> onClick);
  void UpdateActivity(bool isActive) override;
};

}  // namespace brisvane
