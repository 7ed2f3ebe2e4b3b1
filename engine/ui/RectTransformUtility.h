#pragma once
// Screen-point helpers for UI rectangles. `camera` is the camera of a world-space canvas (null for
// screen-space canvases, whose world x, y are screen pixels).
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"

namespace engine {

class Camera;
class RectTransform;

class RectTransformUtility {
 public:
  static Vector2 WorldToScreenPoint(const Camera* camera, Vector3 worldPoint);
  static bool RectangleContainsScreenPoint(const RectTransform* rect, Vector2 screenPoint, const Camera* camera = nullptr);
  // The point in `rect`'s local space (its rect() coordinates); false when it cannot be found
  // (the rectangle is edge-on to the camera or the point lies behind it).
  static bool ScreenPointToLocalPointInRectangle(const RectTransform* rect, Vector2 screenPoint, const Camera* camera,
                                                 Vector2& localPoint);
};

}  // namespace engine
