#pragma once
// A value between minValue and maxValue (whole numbers optionally). The value is always kept in
// range (changing the range moves it in); onValueChanged is raised only when the value changes.
// A finger dragged on it moves the value.
#include "engine/scene/Event.h"
#include "engine/ui/Selectable.h"

namespace engine {

class Slider final : public Selectable {
 public:
  Event<float> onValueChanged;

  float minValue() const { return min_; }
  void SetMinValue(float min);
  float maxValue() const { return max_; }
  void SetMaxValue(float max);
  bool wholeNumbers() const { return wholeNumbers_; }
  void SetWholeNumbers(bool whole);
  float value() const { return value_; }
  // Clamped into range (rounded with wholeNumbers); NaN is refused (a warning, the value stays).
  void SetValue(float value);
  void SetValueWithoutNotify(float value);
  // The value as 0..1 of the range (0 when the range is empty).
  float normalizedValue() const;
  void SetNormalizedValue(float normalized);

  // A finger on it sets the value from where it stands across the slider's rectangle, left (min)
  // to right (max).
  bool HandlesDrags() const override { return true; }
  void OnPointerDrag(Vector2 screenPoint) override;

 private:
  float Constrain(float value) const;
  void Apply(float value, bool notify);

  float min_ = 0.f;
  float max_ = 1.f;
  bool wholeNumbers_ = false;
  float value_ = 0.f;
};

}  // namespace engine
