#pragma once
// The controls a player can see and press now, where they stand on the screen, and whether a tap
// at their centre would reach them: what a scripted player taps, by name.
#include <optional>
#include <string_view>
#include <vector>

#include "engine/math/Rect.h"
#include "engine/math/Vector2.h"

namespace engine {

class GameObject;
class Selectable;

struct ShownControl {
  Selectable* control = nullptr;
  GameObject* gameObject = nullptr;
  Rect screenRect;  // screen pixels, the bounds of its rectangle
  Vector2 centre;   // of screenRect
  // A tap at the centre reaches it: the centre is on the screen and the topmost raycast target
  // there is the control's object or one of its children. Says nothing of the input switch
  // (UIInput::enabled()).
  bool reachable = false;
};

class UIControls {
 public:
  // Every active, enabled and interactable control (canvas groups included) with a rectangle, on
  // enabled canvases, topmost first (the order touches take). Walks the listed canvases' active
  // objects only.
  static std::vector<ShownControl> Shown();
  // The first shown control on an object of that name, a reachable one before one that is not.
  static std::optional<ShownControl> FindShown(std::string_view objectName);
};

}  // namespace engine
