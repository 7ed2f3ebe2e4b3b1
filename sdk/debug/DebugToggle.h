#pragma once
// A switch over a status lamp: a click flips the lamp and reports the new value.
#include <functional>
#include <string>

#include "engine/scene/Ref.h"
#include "sdk/debug/DebugObjectWithStateUpdate.h"

namespace engine {
class Button;
class Text;
}  // namespace engine

namespace brisvane {

class DebugStatus;

class DebugToggle final : public DebugObjectWithStateUpdate {
 public:
  engine::Ref<engine::Button> button;
  engine::Ref<engine::Text> label;
  engine::Ref<DebugStatus> status;

  void Init(const std::string& text, bool initialValue, std::function<void(bool)> onChange);
  bool IsOn() const;
  void UpdateActivity(bool isActive) override;
};

}  // namespace brisvane
