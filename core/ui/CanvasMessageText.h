#pragma once
// Short pop-up messages on the canvas ("Watch Failed", "Network Not Found!"): each call copies the
// message block, grows it in over 0.3 s, holds it and shrinks it away over 0.2 s ending `period`
// seconds after the call (never before 0.2 s), then destroys the copy.
//
// The block is copied from the template `messageTemplate` (the engine copies objects only through
// templates); its first child holds the label. `messageText` is the label of the block as placed in
// the scene: copies appear at its world position.
#include <string>

#include "engine/scene/Behaviour.h"
#include "engine/scene/Ref.h"
#include "engine/ui/Text.h"

namespace quiver {

class CanvasMessageText : public engine::Behaviour {
 public:
  inline static engine::Ref<CanvasMessageText> instance;  // the last created one

  engine::Ref<engine::Text> messageText;
  std::string messageTemplate;

  // Shown for `period` seconds; the flows use 2.
  void CreateText(const std::string& text, float period);
  // Shrinks from 0.5 s: gone at 0.7 s.
  void CreateText(const std::string& text);

  static constexpr float kGrowDuration = 0.3f;
  static constexpr float kShrinkDuration = 0.2f;

 protected:
  void Awake() override;
  void Update() override;

 private:
  void Show(const std::string& text, float shrinkDelay);
};

}  // namespace quiver
