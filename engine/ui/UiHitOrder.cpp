/*
 * Ranks the canvases that sort on their own and projects their rectangles to screen pixels, so a
 * caller can test a point against the topmost canvas first. SortedCanvases filters and orders the
 * listed canvases. For a rectangle on one of them, ScreenCorners picks the camera through CameraOf
 * and yields four points, which Bounds reduces to an upright rectangle. No result is kept between
 * calls.
 */
#include "engine/ui/UiHitOrder.h"

#include <algorithm>

#include "engine/render/Camera.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/scene/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiObjects.h"

namespace engine {

bool UiHitOrder::ChainEnabled(Canvas* canvas) {
  for (Canvas* c = canvas; c;) {
    if (!c->enabled()) return false;
    Transform* parent = c->transform()->parent();
    // Searching from the parent, not from c's own transform, keeps the walk moving upwards.
    c = parent ? parent->GetComponentInParent<Canvas>(true) : nullptr;
  }
  return true;
}

std::vector<Canvas*> UiHitOrder::SortedCanvases() {
  struct Entry {
    Canvas* canvas;
    int layer;  // 1 screen space, 0 world space
    int sortingOrder;
    int64_t created;
  };
  std::vector<Entry> entries;
  for (Canvas* canvas : UiObjects::Canvases(World::Find())) {
    if (!canvas->gameObject()->activeInHierarchy()) continue;
    if (canvas->sortingCanvas() != canvas || !ChainEnabled(canvas)) continue;
    entries.push_back({canvas, canvas->rootCanvas()->isScreenSpace() ? 1 : 0, canvas->sortingOrder(), canvas->GetInstanceID()});
  }
  // The reverse of the painter's ascending order: what is drawn last comes first. Screen canvases
  // of order 0 and 5 with a world canvas of order 10 give 5, 0, 10, as the layer is compared
  // before the order.
  std::stable_sort(entries.begin(), entries.end(), [](const Entry& a, const Entry& b) {
    if (a.layer != b.layer) return a.layer > b.layer;
    if (a.sortingOrder != b.sortingOrder) return a.sortingOrder > b.sortingOrder;
    return a.created > b.created;
  });
  std::vector<Canvas*> out;
  out.reserve(entries.size());
  for (const Entry& e : entries) out.push_back(e.canvas);
  return out;
}

const Camera* UiHitOrder::CameraOf(Canvas& canvas) {
  if (canvas.isScreenSpace()) return nullptr;
  if (Camera* camera = canvas.worldCamera(); camera && camera->isActiveAndEnabled()) return camera;
  return Camera::main();
}

bool UiHitOrder::ScreenCorners(const RectTransform& rect, Canvas& sortCanvas, Vector2 (&corners)[4]) {
  const Camera* camera = CameraOf(sortCanvas);
  if (!sortCanvas.isScreenSpace() && !camera) return false;
  const auto world = rect.GetWorldCorners();
  for (int i = 0; i < 4; ++i) {
    if (camera) {
      const Vector3 s = camera->WorldToScreenPoint(world[i]);
      // One corner behind the camera rejects the whole rectangle; corners may then be partly
      // written, so ignore them on false.
      if (s.z <= 0.f) return false;  // behind the camera
      corners[i] = Vector2(s.x, s.y);
    } else {
      corners[i] = Vector2(world[i].x, world[i].y);
    }
  }
  return true;
}

// For a rotated rectangle this covers more than the shape: (0,5), (5,10), (10,5), (5,0) give 0 to
// 10 both ways, including the empty point (1,1).
Rect UiHitOrder::Bounds(const Vector2 (&corners)[4]) {
  float xMin = corners[0].x, xMax = corners[0].x, yMin = corners[0].y, yMax = corners[0].y;
  for (const Vector2& c : corners) {
    xMin = std::min(xMin, c.x);
    xMax = std::max(xMax, c.x);
    yMin = std::min(yMin, c.y);
    yMax = std::max(yMax, c.y);
  }
  return Rect::MinMaxRect(xMin, yMin, xMax, yMax);
}

}  // namespace engine
