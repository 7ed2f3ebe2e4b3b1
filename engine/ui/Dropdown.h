#pragma once
// A choice among text options. value is the chosen index, kept inside the options (0 when there
// are none); onValueChanged carries the new index, raised only on a change.
#include <string>
#include <vector>

#include "engine/scene/Event.h"
#include "engine/ui/Selectable.h"

namespace engine {

class Dropdown final : public Selectable {
 public:
  struct OptionData {
    std::string text;
    std::string image;  // sprite content name, optional
  };

  Event<int> onValueChanged;

  const std::vector<OptionData>& options() const { return options_; }
  void SetOptions(std::vector<OptionData> options);
  void AddOptions(const std::vector<std::string>& texts);
  void ClearOptions();
  int value() const { return value_; }
  void SetValue(int index);
  void SetValueWithoutNotify(int index);
  // The caption: the chosen option's text (empty without options).
  std::string captionText() const;
  void RefreshShownValue() {}

 private:
  int Constrain(int index) const;
  std::vector<OptionData> options_;
  int value_ = 0;
};

}  // namespace engine
