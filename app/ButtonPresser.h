#pragma once
// Presses buttons the way a finger does: a tap (down, then up two frames later) at the centre of
// the button as it is drawn, through the input script, so the tap takes the same path as a touch
// or a mouse click. A button that is hidden, off screen or covered cannot be pressed. The
// presser keeps track of the button the player needs on the current screen (the win panel's
// continue, the Play button): when that button stays out of reach for `patience` seconds of game
// time it reports the screen, the button and why.
#include <functional>
#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>

#include "engine/ui/UIControls.h"

namespace quiver {

class ButtonPresser {
 public:
  double patience = 30.0;  // game seconds
  std::function<void(const std::string& reason)> onUnreachable;

  // Whether a tap is still under way (the finger is down on a button).
  bool Busy() const;
  // Taps the named button when it is shown and reachable; false otherwise.
  bool Tap(std::string_view name);
  // Taps a shown control (from UIControls::Shown()) when it is reachable.
  bool Tap(const engine::ShownControl& control);
  // Taps the first of `names` that is shown and reachable. When none is, the need is kept (named
  // by the first of them that is shown at all, else the first): out of reach on `screen` for
  // `patience` seconds, onUnreachable is told once.
  bool TapNeeded(std::string_view screen, std::initializer_list<std::string_view> names);
  // Nothing is needed now (the screen moved on).
  void NoNeed() { need_.reset(); }

  // Why a button cannot be pressed: "not shown", "off screen" or "covered by <object>"; empty
  // when it can be.
  static std::string WhyNot(std::string_view name);

 private:
  struct Need {
    std::string screen;
    std::string button;
    double since = 0.0;
    bool told = false;
  };
  std::optional<Need> need_;
  int releaseFrame_ = -1;
};

}  // namespace quiver
