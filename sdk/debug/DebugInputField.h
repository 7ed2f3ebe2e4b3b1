#pragma once
// A labelled text input; reports every new text.
#include <functional>
#include <string>

#include "engine/scene/Ref.h"
#include "sdk/debug/DebugObjectWithStateUpdate.h"

namespace engine {
class InputField;
class Text;
}  // namespace engine

namespace brisvane {

class DebugInputField final : public DebugObjectWithStateUpdate {
 public:
  engine::Ref<engine::InputField> inputField;
  engine::Ref<engine::Text> label;

  void Init(const std::string& text, const std::string& initial, std::function<void(const std::string&)> onChanged);
};

}  // namespace brisvane
