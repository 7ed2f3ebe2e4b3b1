#pragma once
// A lamp: "Active" in green or "Inactive" in red; a refresh sets it to the activity value.
#include <string>

#include "engine/math/Color.h"
#include "engine/scene/Ref.h"
#include "sdk/debug/DebugObjectWithStateUpdate.h"

namespace engine {
class Image;
class Text;
}  // namespace engine

namespace brisvane {

class DebugStatus final : public DebugObjectWithStateUpdate {
 public:
  static constexpr engine::Color OnColor{0.f, 1.f, 0.f, 1.f};
  static constexpr engine::Color OffColor{1.f, 0.f, 0.f, 1.f};

  engine::Ref<engine::Text> label;
  engine::Ref<engine::Image> lamp;
  engine::Ref<engine::Text> valueText;  // optional

  bool IsActive() const { return isActive_; }
  void Init(const std::string& text, bool initialValue);
  void SetStatus(bool isActive);
  void UpdateActivity(bool isActive) override { SetStatus(isActive); }

 private:
  bool isActive_ = false;
};

}  // namespace brisvane
