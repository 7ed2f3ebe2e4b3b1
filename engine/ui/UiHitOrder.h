#pragma once
// The order in which canvases take touches and what a canvas's rectangles look like on the screen:
// shared by the hit test (UIInput) and the list of shown controls (UIControls).
#include <vector>

#include "engine/math/Rect.h"
#include "engine/math/Vector2.h"

namespace engine {

class Camera;
class Canvas;
class RectTransform;

class UiHitOrder {
 public:
  // The canvases sorted on their own (roots and overriding nested ones) whose canvas chain is
  // enabled, topmost first: screen space over world space, then higher sortingOrder, then the one
  // made later. From the canvases the UI lists, never a search of the scene.
  static std::vector<Canvas*> SortedCanvases();
  // The canvas and every canvas above it are enabled.
  static bool ChainEnabled(Canvas* canvas);
  // The camera a world-space canvas is seen through (null for screen space, or when it has none).
  static const Camera* CameraOf(Canvas& canvas);
  // The rectangle's four corners on the screen (false when one is behind the camera, or a
  // world-space canvas has no camera). Lower left, upper left, upper right, lower right.
  static bool ScreenCorners(const RectTransform& rect, Canvas& sortCanvas, Vector2 (&corners)[4]);
  // The smallest screen rectangle around those corners.
  static Rect Bounds(const Vector2 (&corners)[4]);
};

}  // namespace engine
