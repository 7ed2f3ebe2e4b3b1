#pragma once
// A labelled slider with its value shown to one decimal ("{0:F1}"). Inactive, it stops being
// interactable.
#include <functional>
#include <string>

#include "engine/scene/Ref.h"
#include "sdk/debug/DebugObjectWithStateUpdate.h"
#include "sdk/debug/SliderSetup.h"

namespace engine {
class Slider;
class Text;
}  // namespace engine

namespace brisvane {

class SliderBasedObject : public DebugObjectWithStateUpdate {
 public:
  engine::Ref<engine::Slider> slider;
  engine::Ref<engine::Text> label;
  engine::Ref<engine::Text> valueText;

  // Takes the range and whole-number mode, then the initial value: announced through onChange
  // when IsApplyValueFromStart, silently otherwise.
  void Init(const std::string& text, const SliderSetup& setup, std::function<void(float)> onChange);
  void UpdateActivity(bool isActive) override;
  static std::string FormatValue(float value);

 private:
  std::function<void(float)> onChange_;
};

}  // namespace brisvane
