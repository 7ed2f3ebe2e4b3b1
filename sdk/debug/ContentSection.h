#pragma once
// A foldable group of controls on a page. The fold button shows "+" while folded and "-" while
// open; while open the container fits its content, and one frame after folding it is 100 units high.
#include <string>

#include "engine/scene/Behaviour.h"
#include "engine/scene/Ref.h"

namespace engine {
class Button;
class RectTransform;
class Text;
}  // namespace engine

namespace brisvane {

class ContentSection final : public engine::Behaviour {
 public:
  static constexpr float FoldedHeight = 100.f;

  std::string Label;
  engine::Ref<engine::RectTransform> Container;
  engine::Ref<engine::Button> foldButton;
  engine::Ref<engine::Text> foldSign;
  engine::Ref<engine::Text> labelText;

  void Init(const std::string& label, bool folded);
  bool isFolded() const { return isFolded_; }
  void SetFolded(bool folded);
  // Whether the container's height follows its content (the content-size fitter's switch).
  bool isFitting() const { return isFitting_; }
  // The height of the container's content: its children's heights stacked.
  float FittedHeight() const;

 protected:
  void OnEnable() override { Apply(); }
  void Update() override;

 private:
  void Apply();
  bool isFolded_ = false;
  bool isFitting_ = true;
  bool pendingParentRebuild_ = false;
};

}  // namespace brisvane
