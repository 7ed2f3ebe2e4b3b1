#pragma once
// An editable text (UTF-8). onValueChanged is raised on every change of the text; onEndEdit when
// editing ends (EndEdit, which the on-screen keyboard's done key stands for headless).
#include <string>

#include "engine/scene/Event.h"
#include "engine/ui/Selectable.h"

namespace engine {

class InputField final : public Selectable {
 public:
  Event<const std::string&> onValueChanged;
  Event<const std::string&> onEndEdit;

  const std::string& text() const { return text_; }
  // Cut to characterLimit code points (never inside a character).
  void SetText(std::string text);
  void SetTextWithoutNotify(std::string text);
  // In code points; 0 means no limit. A shorter limit cuts the current text.
  int characterLimit() const { return characterLimit_; }
  void SetCharacterLimit(int limit);
  bool isFocused() const { return focused_; }
  void ActivateInputField() { focused_ = IsInteractable(); }
  // Ends editing: raises onEndEdit with the text (whether or not it was focused).
  void EndEdit();

  bool OnPointerClick() override;
  bool HandlesClicks() const override { return true; }

 private:
  std::string Limit(std::string text) const;
  std::string text_;
  int characterLimit_ = 0;
  bool focused_ = false;
};

}  // namespace engine
