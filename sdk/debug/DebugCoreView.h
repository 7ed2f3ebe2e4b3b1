#pragma once
// The panel's window: the tab rows, the pages and a close button. Kept across scene loads.
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace engine {
class Button;
class RectTransform;
}  // namespace engine

namespace brisvane {

class DebugCoreView final : public engine::Component {
 public:
  engine::Ref<engine::RectTransform> TabsParent;
  engine::Ref<engine::RectTransform> ContentParent;
  engine::Ref<engine::Button> closeButton;
};

}  // namespace brisvane
