/*
 * Passes mode changes, success and failed spending on to the target; without a target only the
 * look and the flag change.
 */
#include "game/ads/SpecificSkipItConverter.h"

namespace quiver {

ISpecificSkipItConvertable* SpecificSkipItConverter::specificSkipItConvertable() const {
  engine::GameObject* holder = skipItConvertableObject.get();
  return holder ? holder->GetComponent<ISpecificSkipItConvertable>() : nullptr;
}

void SpecificSkipItConverter::ConvertSkipIt() {
  // Without an icon the whole conversion is skipped: the target is not told and the flag keeps its
  // value.
  if (!skipItIcon) return;
  ShowTokenLook(true);
  // The target is told before isSkipItConverted changes, so during this call the flag still holds
  // the previous mode.
  if (ISpecificSkipItConvertable* target = specificSkipItConvertable()) target->ToggleSkipItMode(true, this);
  isSkipItConverted = true;
}

void SpecificSkipItConverter::ConvertAdVersion() {
  if (!skipItIcon) return;
  ShowTokenLook(false);
  if (ISpecificSkipItConvertable* target = specificSkipItConvertable()) target->ToggleSkipItMode(false, this);
  isSkipItConverted = false;
}

void SpecificSkipItConverter::CallSuccessAction() {
  if (ISpecificSkipItConvertable* target = specificSkipItConvertable()) target->CallSkipItSuccessAction();
}

void SpecificSkipItConverter::SpendFailed() {
  if (ISpecificSkipItConvertable* target = specificSkipItConvertable()) target->SkipItSpendFailed();
}

}  // namespace quiver
