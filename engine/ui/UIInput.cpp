/*
 * Turns fingers, screen points and object names into presses, drags and clicks on controls. Work
 * by position goes through one raycast over the sorted canvases, then climbs from the topmost
 * hit's object to a control. The per-frame tick keeps a list of presses by finger id: going down
 * adds an entry, moving may mark it dragged, and lifting removes it before the click is decided.
 * Clicks by name skip the raycast and check the control's state instead.
 */
#include "engine/ui/UIInput.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/context/EngineContext.h"
#include "engine/input/InputSystem.h"
#include "engine/input/Touch.h"
#include "engine/log/Log.h"
#include "engine/render/Camera.h"
#include "engine/render/Screen.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RectTransformUtility.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UiHitOrder.h"
#include "engine/ui/WorldText.h"

namespace engine {

namespace {

// Twice the signed area of triangle a, b, p: with y up, positive when p is left of the line from a
// to b, negative when right, zero on it.
float Cross(Vector2 a, Vector2 b, Vector2 p) { return (b.x - a.x) * (p.y - a.y) - (b.y - a.y) * (p.x - a.x); }

// Inside (or on the edge of) a convex quad given in order; a quad without area contains nothing.
bool QuadContains(const Vector2 (&q)[4], Vector2 p) {
  // Twice the quad's signed area, from its two triangles. Four equal corners give 0 for every edge
  // whatever p is, so without the exit below a collapsed quad would contain every point.
  const float area = Cross(q[0], q[1], q[2]) + Cross(q[0], q[2], q[3]);
  if (std::fabs(area) < 1e-6f) return false;
  bool anyPositive = false, anyNegative = false;
  for (int i = 0; i < 4; ++i) {
    // Inside means the signs never disagree, so either winding works. For corners (0,0), (0,1),
    // (1,1), (1,0) and point (2, 0.5), the first edge gives -2 and the third +1: outside.
    const float c = Cross(q[i], q[(i + 1) % 4], p);
    anyPositive = anyPositive || c > 0.f;
    anyNegative = anyNegative || c < 0.f;
  }
  return !(anyPositive && anyNegative);
}

bool GraphicContains(const Graphic& graphic, Canvas& sortCanvas, Vector2 point) {
  const RectTransform* rt = graphic.rectTransform();
  if (!rt) return false;
  Vector2 quad[4];
  return UiHitOrder::ScreenCorners(*rt, sortCanvas, quad) && QuadContains(quad, point);
}

void Collect(Transform& t, Canvas& sortCanvas, Vector2 point, int& depth, std::vector<RaycastResult>& out) {
  GameObject* object = t.gameObject();
  if (!object->activeInHierarchy()) return;
  if (Canvas* own = object->GetComponent<Canvas>(); own && own != &sortCanvas && own->sortingCanvas() == own)
    return;  // a nested canvas sorted on its own is collected as its own canvas
  for (Graphic* graphic : object->GetComponents<Graphic>()) {
    // Counted before the filters, so skipped graphics still take a number and depth stays the
    // graphic's place in the walk.
    ++depth;
    if (!graphic->enabled() || !graphic->raycastTarget() || dynamic_cast<WorldText*>(graphic)) continue;
    if (!CanvasGroup::EffectOn(*object).blocksRaycasts) continue;
    if (!GraphicContains(*graphic, sortCanvas, point)) continue;
    out.push_back({object, graphic, &sortCanvas, point, sortCanvas.sortingOrder(), depth});
  }
  for (int i = 0; i < t.childCount(); ++i) Collect(*t.GetChild(i), sortCanvas, point, depth, out);
}

// The control that takes a click landing on `object`: the nearest one on it or above that handles clicks.
Selectable* ClickHandlerFor(GameObject* object) {
  // Interactability is not checked here: a control that is enabled but not interactable still ends
  // the climb, and no parent control is tried.
  for (Transform* t = object->transform(); t; t = t->parent())
    for (Selectable* s : t->gameObject()->GetComponents<Selectable>())
      if (s->HandlesClicks() && s->enabled()) return s;
  return nullptr;
}

// Why `control` cannot take a click by name, or null when it can.
const char* RefusalFor(const Selectable& control) {
  if (!control.isActiveAndEnabled()) return "inactive or disabled";
  if (!control.interactable()) return "not interactable";
  const CanvasGroup::Effect effect = CanvasGroup::EffectOn(*control.gameObject());
  if (!effect.interactable) return "a canvas group is not interactable";
  if (!effect.blocksRaycasts) return "a canvas group lets touches through";
  if (Canvas* canvas = control.GetComponentInParent<Canvas>(true); canvas && !UiHitOrder::ChainEnabled(canvas))
    return "its canvas is disabled";
  return nullptr;
}

}  // namespace

UIInput::UIInput(EngineContext& engine) : engine_(engine) {
  // Added after the input devices' own hook, so each frame sees this frame's fingers.
  hook_ = engine_.AddHook(FramePhase::Input, [this] { Tick(); });
}

// The hook's callback captures this object, so it must not outlive it.
UIInput::~UIInput() { engine_.RemoveHook(hook_); }

void UIInput::SetEnabled(bool enabled) {
  if (auto* input = EngineContext::Find<UIInput>()) input->inputEnabled_ = enabled;
}
bool UIInput::enabled() {
  auto* input = EngineContext::Find<UIInput>();
  // With no UIInput to ask, input counts as on.
  return !input || input->inputEnabled_;
}

std::vector<RaycastResult> UIInput::RaycastAll(Vector2 screenPoint) {
  std::vector<RaycastResult> out;
  for (Canvas* canvas : UiHitOrder::SortedCanvases()) {
    std::vector<RaycastResult> hits;
    int depth = 0;
    Collect(*canvas->transform(), *canvas, screenPoint, depth, hits);
    // Sorted per canvas because depth restarts at 0 for each; the order between canvases comes
    // from SortedCanvases.
    std::stable_sort(hits.begin(), hits.end(), [](const RaycastResult& a, const RaycastResult& b) { return a.depth > b.depth; });
    out.insert(out.end(), hits.begin(), hits.end());
  }
  return out;
}

bool UIInput::IsPointerOverUI(Vector2 screenPoint) { return !RaycastAll(screenPoint).empty(); }

bool UIInput::Click(Vector2 screenPoint) {
  if (!enabled()) return false;
  const auto hits = RaycastAll(screenPoint);
  if (hits.empty()) return false;
  // Only the topmost hit counts. When nothing on it or above it handles clicks, the click is not
  // handed to a graphic beneath.
  Selectable* control = ClickHandlerFor(hits.front().gameObject);
  return control && control->OnPointerClick();
}

bool UIInput::ClickByName(std::string_view name) {
  if (!enabled()) {
    Log::Debug("UIInput: '" + std::string(name) + "' not clicked: UI input is off");
    return false;
  }
  const auto controls = Object::FindObjectsOfType<Selectable>();
  const char* refusal = nullptr;
  // Buttons first: a Toggle or an input field of the same name is a second choice.
  for (int pass = 0; pass < 2; ++pass) {
    for (Selectable* control : controls) {
      if (control->name() != name || !control->HandlesClicks()) continue;
      // Pass 0 skips whatever is not a Button, pass 1 skips the Buttons.
      if ((dynamic_cast<Button*>(control) != nullptr) != (pass == 0)) continue;
      if (const char* why = RefusalFor(*control)) {
        // The first reason is kept for the log, while the search goes on to other objects of the
        // same name.
        if (!refusal) refusal = why;
        continue;
      }
      return control->OnPointerClick();
    }
  }
  Log::Debug("UIInput: '" + std::string(name) + "' not clicked: " + (refusal ? refusal : "no active control of that name"));
  return false;
}

float UIInput::TapSlop() {
  const float w = static_cast<float>(Screen::width()), h = static_cast<float>(Screen::height());
  // A 640 x 480 screen has a diagonal of 800, which gives 12 px. The floor of 1 applies to
  // diagonals under about 67 px.
  return std::max(1.f, 0.015f * std::sqrt(w * w + h * h));
}

Selectable* UIInput::ControlFor(GameObject* object) {
  for (Transform* t = object ? object->transform() : nullptr; t; t = t->parent())
    for (Selectable* s : t->gameObject()->GetComponents<Selectable>())
      if ((s->HandlesClicks() || s->HandlesDrags()) && s->enabled()) return s;
  return nullptr;
}

// The result points into presses_, so it is good only until an entry is added or erased.
UIInput::Press* UIInput::Find(int fingerId) {
  for (Press& p : presses_)
    if (p.fingerId == fingerId) return &p;
  return nullptr;
}

void UIInput::Release(Press& press) {
  if (!press.pressing) return;
  // Cleared before the scan below so that this press does not count itself as a holder. It also
  // makes a second call for the same press return at once.
  press.pressing = false;
  Selectable* control = press.control.get();
  if (!control) return;
  // Another finger may still hold it down.
  const bool held = std::any_of(presses_.begin(), presses_.end(),
                                [&](const Press& p) { return p.pressing && p.control.get() == control; });
  control->SetPressed(held);
}

void UIInput::FingerDown(const Touch& finger) {
  const auto hits = RaycastAll(finger.position);
  if (hits.empty()) return;
  // Over the UI whatever the switch says: a touch on a panel never reaches the board or the run.
  if (InputSystem* system = InputSystem::Current()) system->MarkStartedOverUI(finger.fingerId);
  if (!inputEnabled_) return;
  Selectable* control = ControlFor(hits.front().gameObject);
  // A control that is not interactable takes no press, and the touch does not pass on to another
  // control.
  if (!control || !control->IsInteractable()) return;
  Press press{finger.fingerId, Ref<Selectable>(control), finger.position, true, false};
  control->SetPressed(true);
  presses_.push_back(press);
  if (control->HandlesDrags()) control->OnPointerDrag(finger.position);
}

void UIInput::FingerMoved(Press& press, const Touch& finger) {
  Selectable* control = press.control.get();
  if (!control) return;
  // Not reset during the press: a finger that strays past the slop and comes back still does not
  // click.
  if ((finger.position - press.downAt).magnitude() > TapSlop()) press.dragged = true;
  // A control that handles drags stays pressed however far the finger goes; switching input off
  // only stops the position updates.
  if (control->HandlesDrags()) {
    if (inputEnabled_) control->OnPointerDrag(finger.position);
  } else if (press.dragged) {
    Release(press);  // dragged off a button: it no longer looks pressed
  }
}

void UIInput::FingerUp(Press& press, const Touch& finger) {
  // Comes first so that the press ends even when the checks below deny the click.
  Release(press);
  Selectable* control = press.control.get();
  if (!control || press.dragged || finger.phase == TouchPhase::Canceled || !inputEnabled_ || !control->HandlesClicks())
    return;
  // Tested again where the finger lifts, since another graphic may cover the control by now.
  // ControlFor is the lookup used at the press, so the two results can be compared.
  const auto hits = RaycastAll(finger.position);
  if (!hits.empty() && ControlFor(hits.front().gameObject) == control) control->OnPointerClick();
}

void UIInput::Tick() {
  InputSystem* system = InputSystem::Current();
  if (!system) return;
  // A copy: a click may run any game code, which may script more input.
  const std::vector<Touch> fingers = system->touches();
  // Presses of fingers no longer listed (cleared input) end without a click.
  auto listed = [&](const Press& p) {
    return std::any_of(fingers.begin(), fingers.end(), [&](const Touch& t) { return t.fingerId == p.fingerId; });
  };
  for (Press& p : presses_)
    if (!listed(p)) Release(p);
  std::erase_if(presses_, [&](const Press& p) { return !listed(p); });
  for (const Touch& finger : fingers) {
    if (finger.down) {
      // An entry left from an earlier touch with this id is ended without a click, which keeps one
      // press per finger.
      if (Press* stale = Find(finger.fingerId)) Release(*stale);
      std::erase_if(presses_, [&](const Press& p) { return p.fingerId == finger.fingerId; });
      FingerDown(finger);
    } else if (Press* press = Find(finger.fingerId); press && finger.deltaPosition.sqrMagnitude() > 0.f) {
      FingerMoved(*press, finger);
    }
    // Separate from the branches above, so a finger with both down and up set in one frame is
    // pressed and then clicks.
    if (finger.up) {
      if (Press* press = Find(finger.fingerId)) {
        // Copied and erased before FingerUp. Left in the list and still marked pressing, the entry
        // would make Release find the control held and keep it pressed.
        Press ended = *press;
        std::erase_if(presses_, [&](const Press& p) { return p.fingerId == finger.fingerId; });
        FingerUp(ended, finger);
      }
    }
  }
}

// --- RectTransformUtility ---

Vector2 RectTransformUtility::WorldToScreenPoint(const Camera* camera, Vector3 worldPoint) {
  // Without a camera, world x and y are taken as pixels and z is dropped.
  if (!camera) return Vector2(worldPoint.x, worldPoint.y);
  const Vector3 s = camera->WorldToScreenPoint(worldPoint);
  return Vector2(s.x, s.y);
}

bool RectTransformUtility::ScreenPointToLocalPointInRectangle(const RectTransform* rect, Vector2 screenPoint,
                                                              const Camera* camera, Vector2& localPoint) {
  localPoint = Vector2::zero();
  if (!rect) return false;
  const auto corners = rect->GetWorldCorners();
  const Transform* t = rect->transform();
  if (!camera) {
    // Screen space: the point on the rectangle's plane straight under the pixel.
    const Vector3 local = t->InverseTransformPoint(Vector3(screenPoint.x, screenPoint.y, corners[0].z));
    localPoint = Vector2(local.x, local.y);
    return true;
  }
  const Ray ray = camera->ScreenPointToRay(Vector3(screenPoint.x, screenPoint.y, 0.f));
  // Two edges from corner 0 give the plane's normal. It is not normalised, because its length and
  // sign cancel in the division below.
  const Vector3 normal = Vector3::Cross(corners[1] - corners[0], corners[3] - corners[0]);
  const float denominator = Vector3::Dot(normal, ray.direction());
  // Near zero when the ray runs along the plane or the rectangle has no area, so there is no
  // single crossing point to find.
  if (std::fabs(denominator) < 1e-8f) return false;
  // With corner 0 at z = 10, the ray starting at z = 0, and normal and direction both (0, 0, 1),
  // this is 10 / 1 = 10. A negative result puts the plane behind the ray's start.
  const float distance = Vector3::Dot(normal, corners[0] - ray.origin()) / denominator;
  if (distance < 0.f) return false;
  const Vector3 local = t->InverseTransformPoint(ray.GetPoint(distance));
  localPoint = Vector2(local.x, local.y);
  // True means the plane was hit; the point may still lie outside the rectangle.
  return true;
}

bool RectTransformUtility::RectangleContainsScreenPoint(const RectTransform* rect, Vector2 screenPoint, const Camera* camera) {
  Vector2 local;
  if (!ScreenPointToLocalPointInRectangle(rect, screenPoint, camera, local)) return false;
  const Rect r = rect->rect();
  // All four edges count as inside, so a point on the border shared by two adjoining rectangles is
  // in both.
  return local.x >= r.xMin() && local.x <= r.xMax() && local.y >= r.yMin() && local.y <= r.yMax();
}

}  // namespace engine
