/*
 * Gathers the controls a player could press by walking the hierarchy of each sorted canvas, then
 * raycasts at a control's centre to learn whether a tap there would land on it. The listing fills
 * in everything but the reachable flag. Its two callers set that flag afterwards, because each
 * test walks the canvases again.
 */
#include "engine/ui/UIControls.h"

#include <algorithm>

#include "engine/render/Screen.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UIInput.h"
#include "engine/ui/UiHitOrder.h"

namespace engine {

namespace {

struct Found {
  ShownControl shown;
  int depth;  // order within its canvas; higher is on top
};

void Collect(Transform& t, Canvas& sortCanvas, int& depth, std::vector<Found>& out) {
  GameObject* object = t.gameObject();
  if (!object->activeInHierarchy()) return;
  if (Canvas* own = object->GetComponent<Canvas>(); own && own != &sortCanvas && own->sortingCanvas() == own)
    return;  // a nested canvas sorted on its own is listed as its own canvas
  // Counts active objects in pre-order, with or without a control, so a child outranks its parent
  // and a later sibling's branch outranks an earlier one. With root 1, first child 2, its child 3
  // and second child 4, the descending sort gives 4, 3, 2, 1.
  ++depth;
  if (const RectTransform* rt = object->GetComponent<RectTransform>()) {
    for (Selectable* control : object->GetComponents<Selectable>()) {
      if (!control->IsInteractable()) continue;
      Vector2 corners[4];
      if (!UiHitOrder::ScreenCorners(*rt, sortCanvas, corners)) continue;
      ShownControl shown;
      shown.control = control;
      shown.gameObject = object;
      shown.screenRect = UiHitOrder::Bounds(corners);
      shown.centre = shown.screenRect.center();
      out.push_back({shown, depth});
    }
  }
  for (int i = 0; i < t.childCount(); ++i) Collect(*t.GetChild(i), sortCanvas, depth, out);
}

bool Reachable(const ShownControl& shown) {
  const Vector2 c = shown.centre;
  // The upper bounds are exclusive: on a screen 1080 wide, x = 1079.5 passes and x = 1080 does
  // not.
  if (c.x < 0.f || c.y < 0.f || c.x >= static_cast<float>(Screen::width()) || c.y >= static_cast<float>(Screen::height()))
    return false;
  const auto hits = UIInput::RaycastAll(c);
  return !hits.empty() && hits.front().gameObject->transform()->IsChildOf(shown.gameObject->transform());
}

// Topmost first, reachability not yet known.
std::vector<ShownControl> Listed() {
  std::vector<ShownControl> out;
  for (Canvas* canvas : UiHitOrder::SortedCanvases()) {
    std::vector<Found> found;
    int depth = 0;
    Collect(*canvas->transform(), *canvas, depth, found);
    std::stable_sort(found.begin(), found.end(), [](const Found& a, const Found& b) { return a.depth > b.depth; });
    for (const Found& f : found) out.push_back(f.shown);
  }
  return out;
}

}  // namespace

std::vector<ShownControl> UIControls::Shown() {
  std::vector<ShownControl> out = Listed();
  for (ShownControl& shown : out) shown.reachable = Reachable(shown);
  return out;
}

std::optional<ShownControl> UIControls::FindShown(std::string_view objectName) {
  // Only the controls of that name are hit tested.
  std::optional<ShownControl> first;
  for (ShownControl& shown : Listed()) {
    if (shown.gameObject->name() != objectName) continue;
    shown.reachable = Reachable(shown);
    if (shown.reachable) return shown;
    // Kept in case no control of that name is reachable; the search goes on, since a later one may
    // be.
    if (!first) first = shown;
  }
  return first;
}

}  // namespace engine
