#pragma once
// The button of one tab on its panel, coloured active or inactive.
#include <memory>

#include "engine/math/Color.h"
#include "engine/scene/Component.h"
#include "engine/scene/Event.h"
#include "engine/scene/Ref.h"

namespace engine {
class Button;
class Image;
class Text;
}  // namespace engine

namespace brisvane {

class Tab;

class TabView final : public engine::Component {
 public:
  engine::Event<Tab&> Clicked;
  std::weak_ptr<Tab> tab;
  engine::Ref<engine::Text> label;
  engine::Ref<engine::Image> background;
  engine::Ref<engine::Button> button;
  engine::Color activeColor{0.3f, 0.6f, 1.f, 1.f};
  engine::Color inactiveColor{0.25f, 0.25f, 0.25f, 1.f};

  void Init(const std::shared_ptr<Tab>& forTab);
  void SetActiveState(bool isActive);
  bool isActiveState() const { return isActive_; }

 private:
  bool isActive_ = false;
};

}  // namespace brisvane
