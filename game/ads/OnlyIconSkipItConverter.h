#pragma once
// A converter that only shows the token icon: its button always shows an advertisement.
#include "game/ads/GenericSkipItConverter.h"

namespace quiver {

class OnlyIconSkipItConverter : public GenericSkipItConverter {
 public:
  void ConvertSkipIt() override {
    if (!skipItIcon) return;
    ShowTokenLook(true);
    isSkipItConverted = true;
  }
  void ConvertAdVersion() override {
    if (!skipItIcon) return;
    ShowTokenLook(false);
    isSkipItConverted = false;
  }
};

}  // namespace quiver
