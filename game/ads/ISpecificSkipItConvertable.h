#pragma once

namespace quiver {

class SpecificSkipItConverter;

// A rewarded flow of its own (the money multiplier, the board's rewarded arrow) that takes part
// in the token scheme.
class ISpecificSkipItConvertable {
 public:
  virtual ~ISpecificSkipItConvertable() = default;
  virtual void ToggleSkipItMode(bool newMode, SpecificSkipItConverter* converter) = 0;
  virtual void CallSkipItSuccessAction() = 0;
  // The token path ended without a spend: the flow is free again.
  virtual void SkipItSpendFailed() {}
};

}  // namespace quiver
