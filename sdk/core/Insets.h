#pragma once

namespace brisvane {

// Pixels cut off at each edge of the screen.
struct Insets {
  int Top = 0;
  int Right = 0;
  int Bottom = 0;
  int Left = 0;

  static constexpr Insets Zero() { return {}; }
  bool operator==(const Insets&) const = default;
};

}  // namespace brisvane
