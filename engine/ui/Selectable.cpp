/*
 * Implements how the UI controls react to clicks, drags and value changes. A pointer handler
 * checks IsInteractable before acting and, for a toggle or slider, goes through the same setter
 * that code would call, so the value rules hold either way. Setters store the new state before
 * raising the event, so a handler reads the current value, and setting the value already held
 * raises nothing. Changing dropdown options moves the selection into range without an event, while
 * changing a slider's range does raise one if the value moves.
 */
#include "engine/ui/Selectable.h"

#include <cmath>
#include <string>

#include "engine/log/Log.h"
#include "engine/math/Mathf.h"
#include "engine/render/Camera.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/InputField.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RectTransformUtility.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"

namespace engine {

bool Selectable::IsInteractable() const {
  return interactable_ && isActiveAndEnabled() && CanvasGroup::EffectOn(*gameObject()).interactable;
}

Graphic* Selectable::targetGraphic() const { return GetComponent<Graphic>(); }

bool Button::OnPointerClick() {
  if (!IsInteractable()) return false;
  // A handler may destroy this button: the event outlives its own invoke.
  onClick.Invoke();
  return true;
}

void Toggle::SetIsOn(bool on) {
  if (isOn_ == on) return;
  isOn_ = on;
  onValueChanged.Invoke(on);
}

bool Toggle::OnPointerClick() {
  if (!IsInteractable()) return false;
  SetIsOn(!isOn_);
  return true;
}

// --- Slider ---

float Slider::Constrain(float value) const {
  // Ordering the ends lets a range be given backwards: min 5 and max 1 clamp to 1..5.
  const float lo = std::fmin(min_, max_), hi = std::fmax(min_, max_);
  value = Mathf::Clamp(value, lo, hi);
  return wholeNumbers_ ? Mathf::Round(value) : value;
}

void Slider::Apply(float value, bool notify) {
  // NaN compares unequal to everything, so it has to be turned away before the unchanged test
  // below.
  if (std::isnan(value)) {
    Log::Warning("Slider '" + name() + "': NaN value refused");
    return;
  }
  const float constrained = Constrain(value);
  if (constrained == value_) return;
  value_ = constrained;
  if (!notify) return;
  onValueChanged.Invoke(value_);
}

void Slider::SetValue(float value) { Apply(value, true); }
void Slider::SetValueWithoutNotify(float value) { Apply(value, false); }

void Slider::SetMinValue(float min) {
  if (std::isnan(min)) return;
  min_ = min;
  Apply(value_, true);
}

void Slider::SetMaxValue(float max) {
  if (std::isnan(max)) return;
  max_ = max;
  Apply(value_, true);
}

void Slider::SetWholeNumbers(bool whole) {
  wholeNumbers_ = whole;
  Apply(value_, true);
}

float Slider::normalizedValue() const { return min_ == max_ ? 0.f : Mathf::InverseLerp(min_, max_, value_); }

void Slider::SetNormalizedValue(float normalized) { SetValue(Mathf::Lerp(min_, max_, normalized)); }

void Slider::OnPointerDrag(Vector2 screenPoint) {
  const RectTransform* rt = GetComponent<RectTransform>();
  if (!rt || !IsInteractable()) return;
  // Null stays for a screen-space canvas; a world-space one uses its own camera, or the main
  // camera when it has none.
  const Camera* camera = nullptr;
  if (Canvas* canvas = GetComponentInParent<Canvas>(true); canvas && !canvas->rootCanvas()->isScreenSpace())
    camera = canvas->worldCamera() ? canvas->worldCamera() : Camera::main();
  Vector2 local;
  if (!RectTransformUtility::ScreenPointToLocalPointInRectangle(rt, screenPoint, camera, local)) return;
  const Rect r = rt->rect();
  if (r.width <= 0.f) return;
  // Local x counts from the pivot: with width 200 and pivot 0.5, x = 50 gives (50 + 100) / 200 =
  // 0.75. Past either edge the value holds at that end.
  SetNormalizedValue(Mathf::Clamp01((local.x - r.xMin()) / r.width));
}

// --- Dropdown ---

int Dropdown::Constrain(int index) const {
  // Index 0 also stands for an empty list, so code that reads options_ by value_ has to test for
  // empty first, as captionText does.
  if (options_.empty()) return 0;
  return Mathf::Clamp(index, 0, static_cast<int>(options_.size()) - 1);
}

void Dropdown::SetOptions(std::vector<OptionData> options) {
  options_ = std::move(options);
  value_ = Constrain(value_);
}

void Dropdown::AddOptions(const std::vector<std::string>& texts) {
  for (const auto& text : texts) options_.push_back({text, {}});
  value_ = Constrain(value_);
}

void Dropdown::ClearOptions() {
  options_.clear();
  value_ = 0;
}

void Dropdown::SetValue(int index) {
  const int constrained = Constrain(index);
  if (constrained == value_) return;
  value_ = constrained;
  onValueChanged.Invoke(value_);
}

void Dropdown::SetValueWithoutNotify(int index) { value_ = Constrain(index); }

std::string Dropdown::captionText() const { return options_.empty() ? std::string() : options_[value_].text; }

// --- InputField ---

std::string InputField::Limit(std::string text) const {
  // The prefix is counted in code points but cut in bytes, so a character is not split: a limit of
  // 2 on "héllo" keeps 3 bytes. A limit of 0 means none.
  if (characterLimit_ > 0) text.resize(Text::CodePointPrefix(text, characterLimit_));
  return text;
}

void InputField::SetText(std::string text) {
  // Cutting first means that text appended to a full field compares equal and raises no event.
  text = Limit(std::move(text));
  if (text == text_) return;
  text_ = std::move(text);
  const std::string current = text_;  // a handler may change the text while the others run
  onValueChanged.Invoke(current);
}

void InputField::SetTextWithoutNotify(std::string text) { text_ = Limit(std::move(text)); }

void InputField::SetCharacterLimit(int limit) {
  characterLimit_ = limit > 0 ? limit : 0;
  SetText(text_);
}

void InputField::EndEdit() {
  focused_ = false;
  const std::string text = text_;
  onEndEdit.Invoke(text);
}

bool InputField::OnPointerClick() {
  if (!IsInteractable()) return false;
  focused_ = true;
  return true;
}

}  // namespace engine
