// The small debug controls: button, status, toggle, sliders, information line, drop-down, input.
#include <cstdio>

#include "engine/ui/Button.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "sdk/debug/DebugButton.h"
#include "sdk/debug/DebugDropdown.h"
#include "sdk/debug/DebugInfo.h"
#include "sdk/debug/DebugInputField.h"
#include "sdk/debug/DebugSlider.h"
#include "sdk/debug/DebugStatus.h"
#include "sdk/debug/DebugToggle.h"

namespace brisvane {

void DebugButton::Init(const std::string& text, std::function<void()> onClick) {
  if (label) label->SetText(text);
  // Without an onClick no listener is added, because calling an empty std::function would throw
  // std::bad_function_call.
  if (button && onClick) button->onClick.Add(this, std::move(onClick));
}

void DebugButton::UpdateActivity(bool isActive) {
  if (button) button->SetInteractable(isActive);
}

void DebugStatus::Init(const std::string& text, bool initialValue) {
  if (label) label->SetText(text);
  SetStatus(initialValue);
}

void DebugStatus::SetStatus(bool isActive) {
  // The flag is kept apart from the widgets, so IsActive() answers correctly even without a lamp
  // or text. DebugToggle has no flag of its own and relies on this one.
  isActive_ = isActive;
  if (lamp) lamp->SetColor(isActive ? OnColor : OffColor);
  if (valueText) valueText->SetText(isActive ? "Active" : "Inactive");
}

void DebugToggle::Init(const std::string& text, bool initialValue, std::function<void(bool)> onChange) {
  if (label) label->SetText(text);
  if (status) status->SetStatus(initialValue);
  if (!button) return;
  // The listener tests a Ref instead of using a raw this, so a click arriving after the toggle is
  // gone does nothing.
  engine::Ref<DebugToggle> self(this);
  button->onClick.Add(this, [self, onChange = std::move(onChange)] {
    if (!self || !self->status) return;
    // The new value is the reverse of the status at the moment of the click: if a refresh has just
    // set it to true, the click reports false. The status changes before onChange runs, so a
    // callback that asks IsOn() sees the new value.
    const bool value = !self->status->IsActive();
    self->status->SetStatus(value);
    if (onChange) onChange(value);
  });
}

bool DebugToggle::IsOn() const { return status && status->IsActive(); }

// A refresh overwrites the toggle's state without calling onChange. If the callback does not
// change what the activity check reads, the next refresh turns the toggle back.
void DebugToggle::UpdateActivity(bool isActive) {
  if (status) status->SetStatus(isActive);
}

std::string SliderBasedObject::FormatValue(float value) {
  // One decimal, so 2.46 gives "2.5". The largest float needs 39 digits, a sign, a point, one
  // decimal and the terminator, 43 bytes in all, so 64 is enough.
  char buffer[64];
  std::snprintf(buffer, sizeof buffer, "%.1f", static_cast<double>(value));
  return buffer;
}

void SliderBasedObject::Init(const std::string& text, const SliderSetup& setup, std::function<void(float)> onChange) {
  if (label) label->SetText(text);
  onChange_ = std::move(onChange);
  if (!slider) return;
  // The range and the whole-number mode are set before the initial value, and the text reads the
  // value back from the slider, so it shows what the slider holds rather than what the setup asked
  // for.
  slider->SetMinValue(setup.Min);
  slider->SetMaxValue(setup.Max);
  slider->SetWholeNumbers(setup.IsIntValue);
  slider->SetValueWithoutNotify(setup.Initial);
  if (valueText) valueText->SetText(FormatValue(slider->value()));
  engine::Ref<SliderBasedObject> self(this);
  slider->onValueChanged.Add(this, [self](float value) {
    if (!self) return;
    if (self->valueText) self->valueText->SetText(FormatValue(value));
    if (self->onChange_) self->onChange_(value);
  });
  // The initial value was set silently, so onChange hears of it only through this explicit call,
  // and only when the setup asks for it.
  if (setup.IsApplyValueFromStart && onChange_) onChange_(slider->value());
}

void SliderBasedObject::UpdateActivity(bool isActive) {
  if (slider) slider->SetInteractable(isActive);
}

void DebugSlider::UpdateActivity(bool isActive) {
  SliderBasedObject::UpdateActivity(isActive);
  if (visuals) visuals->SetActive(isActive);
}

void DebugInfo::Init(const std::string& text, std::function<std::string()> info) {
  if (label) label->SetText(text);
  info_ = std::move(info);
  if (info_) SetInfo(info_());
}

// The activity value is ignored; the call serves as the signal to read the text again. Refresh()
// makes it only when there is an ActivityCheck, so a line without one keeps its text.
void DebugInfo::UpdateActivity(bool) {
  if (info_) SetInfo(info_());
}

void DebugInfo::SetInfo(const std::string& text) {
  // An unchanged text stops here, so a refresh on every frame does not ask for a new size check
  // each time.
  if (!infoText || infoText->text() == text) return;
  infoText->SetText(text);
  sizeCheckPending_ = true;
}

void DebugInfo::OnEnable() {
  DebugObjectWithStateUpdate::OnEnable();
  sizeCheckPending_ = true;
}

void DebugInfo::Update() {
  // Several changes before this point lead to a single check. Without an infoText the request
  // stays pending.
  if (!sizeCheckPending_ || !infoText) return;
  sizeCheckPending_ = false;
  const std::string plain = infoText->plainText();
  // Counts code points, not bytes, so an accented letter stored as one code point counts once.
  // With the default of 40, a text of 40 characters without a line break stays single-line and one
  // of 41 does not.
  const bool multiLine = plain.find('\n') != std::string::npos || engine::Text::CountCodePoints(plain) > charactersPerLine;
  autoSizing_ = multiLine;
}

void DebugDropdown::Init(const std::string& text, const std::vector<std::string>& options, int initial, std::function<void(int)> onSelected) {
  if (label) label->SetText(text);
  if (!dropdown) return;
  // The old options go first, so the list is replaced, and the initial index is set once the
  // options it refers to are in place.
  dropdown->ClearOptions();
  dropdown->AddOptions(options);
  dropdown->SetValueWithoutNotify(initial);
  if (onSelected) dropdown->onValueChanged.Add(this, std::move(onSelected));
}

void DebugInputField::Init(const std::string& text, const std::string& initial, std::function<void(const std::string&)> onChanged) {
  if (label) label->SetText(text);
  if (!inputField) return;
  // Set silently and before the listener is added, so onChanged is not told about the initial
  // text.
  inputField->SetTextWithoutNotify(initial);
  if (onChanged) inputField->onValueChanged.Add(this, std::move(onChanged));
}

}  // namespace brisvane
