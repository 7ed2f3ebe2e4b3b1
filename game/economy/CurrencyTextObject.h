#pragma once
// A coin counter label: shows an integer as plain decimal digits.
#include "engine/scene/Behaviour.h"
#include "engine/scene/Ref.h"
#include "engine/ui/Text.h"

namespace quiver {

class CurrencyTextObject : public engine::Behaviour {
 public:
  engine::Ref<engine::Text> currencyText;  // the label it writes

  // Writes `val` and refreshes the label's mesh at once, so the counter never lags a frame.
  void SetText(int val);
};

}  // namespace quiver
