#include "engine/ui/UIInput.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <string>

#include "engine/log/Log.h"
#include "engine/render/Camera.h"
#include "engine/context/EngineContext.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RectTransformUtility.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/WorldText.h"

namespace engine {

namespace {

// The canvas and every canvas above it are enabled.
bool CanvasChainEnabled(Canvas* canvas) {
  for (Canvas* c = canvas; c;) {
    if (!c->enabled()) return false;
    Transform* parent = c->transform()->parent();
    c = parent ? parent->GetComponentInParent<Canvas>(true) : nullptr;
  }
  return true;
}

float Cross(Vector2 a, Vector2 b, Vector2 p) { return (b.x - a.x) * (p.y - a.y) - (b.y - a.y) * (p.x - a.x); }

// Inside (or on the edge of) a convex quad given in order; a quad without area contains nothing.
bool QuadContains(const std::array<Vector2, 4>& q, Vector2 p) {
  const float area = Cross(q[0], q[1], q[2]) + Cross(q[0], q[2], q[3]);
  if (std::fabs(area) < 1e-6f) return false;
  bool anyPositive = false, anyNegative = false;
  for (int i = 0; i < 4; ++i) {
    const float c = Cross(q[i], q[(i + 1) % 4], p);
    anyPositive = anyPositive || c > 0.f;
    anyNegative = anyNegative || c < 0.f;
  }
  return !(anyPositive && anyNegative);
}

const Camera* CanvasCamera(Canvas& canvas) {
  if (canvas.isScreenSpace()) return nullptr;
  if (Camera* camera = canvas.worldCamera(); camera && camera->isActiveAndEnabled()) return camera;
  return Camera::main();
}

bool GraphicContains(const Graphic& graphic, Canvas& sortCanvas, Vector2 point) {
  const RectTransform* rt = graphic.rectTransform();
  if (!rt) return false;
  const Camera* camera = CanvasCamera(sortCanvas);
  if (!sortCanvas.isScreenSpace() && !camera) return false;
  const auto corners = rt->GetWorldCorners();
  std::array<Vector2, 4> quad;
  for (int i = 0; i < 4; ++i) {
    if (camera) {
      const Vector3 s = camera->WorldToScreenPoint(corners[i]);
      if (s.z <= 0.f) return false;  // behind the camera
      quad[i] = Vector2(s.x, s.y);
    } else {
      quad[i] = Vector2(corners[i].x, corners[i].y);
    }
  }
  return QuadContains(quad, point);
}

struct CanvasHits {
  Canvas* canvas;
  int layer;  // 1 screen space, 0 world space
  int sortingOrder;
  int64_t created;
  std::vector<RaycastResult> hits;
};

void Collect(Transform& t, Canvas& sortCanvas, Vector2 point, int& depth, std::vector<RaycastResult>& out) {
  GameObject* object = t.gameObject();
  if (!object->activeInHierarchy()) return;
  if (Canvas* own = object->GetComponent<Canvas>(); own && own != &sortCanvas && own->sortingCanvas() == own)
    return;  // a nested canvas sorted on its own is collected as its own canvas
  for (Graphic* graphic : object->GetComponents<Graphic>()) {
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
  if (Canvas* canvas = control.GetComponentInParent<Canvas>(true); canvas && !CanvasChainEnabled(canvas))
    return "its canvas is disabled";
  return nullptr;
}

}  // namespace

void UIInput::SetEnabled(bool enabled) {
  if (auto* input = EngineContext::Find<UIInput>()) input->inputEnabled_ = enabled;
}
bool UIInput::enabled() {
  auto* input = EngineContext::Find<UIInput>();
  return !input || input->inputEnabled_;
}

std::vector<RaycastResult> UIInput::RaycastAll(Vector2 screenPoint) {
  std::vector<CanvasHits> canvases;
  for (Canvas* canvas : Object::FindObjectsOfType<Canvas>()) {
    if (canvas->sortingCanvas() != canvas || !CanvasChainEnabled(canvas)) continue;
    CanvasHits entry{canvas, canvas->rootCanvas()->isScreenSpace() ? 1 : 0, canvas->sortingOrder(), canvas->GetInstanceID(), {}};
    int depth = 0;
    Collect(*canvas->transform(), *canvas, screenPoint, depth, entry.hits);
    if (!entry.hits.empty()) canvases.push_back(std::move(entry));
  }
  std::stable_sort(canvases.begin(), canvases.end(), [](const CanvasHits& a, const CanvasHits& b) {
    if (a.layer != b.layer) return a.layer > b.layer;
    if (a.sortingOrder != b.sortingOrder) return a.sortingOrder > b.sortingOrder;
    return a.created > b.created;
  });
  std::vector<RaycastResult> out;
  for (auto& entry : canvases) {
    std::stable_sort(entry.hits.begin(), entry.hits.end(),
                     [](const RaycastResult& a, const RaycastResult& b) { return a.depth > b.depth; });
    out.insert(out.end(), entry.hits.begin(), entry.hits.end());
  }
  return out;
}

bool UIInput::IsPointerOverUI(Vector2 screenPoint) { return !RaycastAll(screenPoint).empty(); }

bool UIInput::Click(Vector2 screenPoint) {
  if (!enabled()) return false;
  const auto hits = RaycastAll(screenPoint);
  if (hits.empty()) return false;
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
      if ((dynamic_cast<Button*>(control) != nullptr) != (pass == 0)) continue;
      if (const char* why = RefusalFor(*control)) {
        if (!refusal) refusal = why;
        continue;
      }
      return control->OnPointerClick();
    }
  }
  Log::Debug("UIInput: '" + std::string(name) + "' not clicked: " + (refusal ? refusal : "no active control of that name"));
  return false;
}

// --- RectTransformUtility ---

Vector2 RectTransformUtility::WorldToScreenPoint(const Camera* camera, Vector3 worldPoint) {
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
  const Vector3 normal = Vector3::Cross(corners[1] - corners[0], corners[3] - corners[0]);
  const float denominator = Vector3::Dot(normal, ray.direction());
  if (std::fabs(denominator) < 1e-8f) return false;
  const float distance = Vector3::Dot(normal, corners[0] - ray.origin()) / denominator;
  if (distance < 0.f) return false;
  const Vector3 local = t->InverseTransformPoint(ray.GetPoint(distance));
  localPoint = Vector2(local.x, local.y);
  return true;
}

bool RectTransformUtility::RectangleContainsScreenPoint(const RectTransform* rect, Vector2 screenPoint, const Camera* camera) {
  Vector2 local;
  if (!ScreenPointToLocalPointInRectangle(rect, screenPoint, camera, local)) return false;
  const Rect r = rect->rect();
  return local.x >= r.xMin() && local.x <= r.xMax() && local.y >= r.yMin() && local.y <= r.yMax();
}

}  // namespace engine
