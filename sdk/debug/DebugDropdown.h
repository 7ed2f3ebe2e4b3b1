#pragma once
// A labelled choice among options; reports the chosen index.
#include <functional>
#include <string>
#include <vector>

#include "engine/scene/Ref.h"
#include "sdk/debug/DebugObjectWithStateUpdate.h"

namespace engine {
class Dropdown;
class Text;
}  // namespace engine

namespace brisvane {

class DebugDropdown final : public DebugObjectWithStateUpdate {
 public:
  engine::Ref<engine::Dropdown> dropdown;
  engine::Ref<engine::Text> label;

  void Init(const std::string& text, const std::vector<std::string>& options, int initial, std::function<void(int)> onSelected);
};

}  // namespace brisvane
