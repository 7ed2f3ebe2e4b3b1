/*
 * Computes where a UI rectangle lies from its anchors, pivot and size, and keeps the Transform's
 * local x, y in step with it. Sizes are worked out afresh on each read by walking up through the
 * parents, so no rectangle is cached. Positions go through Sync, which compares the Transform with
 * the values last written to tell an outside move from a layout change. The layout setters call
 * Sync, change a field, then call Write, so an outside move still pending is taken in before the
 * old record is dropped.
 */
#include "engine/ui/RectTransform.h"

#include <cmath>
#include <vector>

#include "engine/render/Screen.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Canvas.h"

namespace engine {

namespace {
Vector2 Finite(Vector2 v) { return {std::isfinite(v.x) ? v.x : 0.f, std::isfinite(v.y) ? v.y : 0.f}; }

// A root canvas drawn over the screen: its rectangle is the screen, not its own sizes.
const Canvas* ScreenRootCanvas(const RectTransform& rt) {
  const Canvas* canvas = rt.GetComponent<Canvas>();
  return canvas && canvas->isScreenSpace() && canvas->isRootCanvas() ? canvas : nullptr;
}
}  // namespace

RectTransform* RectTransform::Create(std::string name, Transform* parent) {
  GameObject* object = GameObject::Create(std::move(name), parent);
  return object->AddComponent<RectTransform>();
}

RectTransform* RectTransform::parentRectTransform() const {
  Transform* parent = transform()->parent();
  return parent ? parent->GetComponent<RectTransform>() : nullptr;
}

Canvas* RectTransform::canvas() const { return GetComponentInParent<Canvas>(true); }

Rect RectTransform::parentRect() const {
  const RectTransform* parent = parentRectTransform();
  if (!parent) return Rect();
  const Rect whole = parent->rect();
  if (!fitSafeArea_) return whole;
  const Canvas* canvas = ScreenRootCanvas(*parent);
  if (!canvas) return whole;
  // The canvas rect's lower-left corner is the screen's (0, 0); the safe area is in screen pixels.
  const float s = canvas->scaleFactor();
  const Rect safe = Screen::safeArea();
  return Rect(whole.min() + safe.min() / s, safe.size() / s);
}

void RectTransform::SetFitSafeArea(bool fit) {
  Sync();
  fitSafeArea_ = fit;
  Write();
}

Rect RectTransform::rect() const {
  Vector2 size;
  if (const Canvas* canvas = ScreenRootCanvas(*this)) {
    size = Vector2(static_cast<float>(Screen::width()), static_cast<float>(Screen::height())) / canvas->scaleFactor();
  } else {
    const Rect parent = parentRect();
    // With both anchors at one point the span is 0 and sizeDelta is the whole size; with anchors 0
    // and 1 on a 200 wide parent, a sizeDelta of -20 gives 180.
    size = Vector2::Scale(parent.size(), anchorMax_ - anchorMin_) + sizeDelta_;
  }
  return Rect(-Vector2::Scale(pivot_, size), size);
}

Vector2 RectTransform::AnchorReference() const {
  const Rect parent = parentRect();
  const Vector2 anchor = anchorMin_ + Vector2::Scale(anchorMax_ - anchorMin_, pivot_);
  return parent.min() + Vector2::Scale(parent.size(), anchor);
}

void RectTransform::Sync(bool subtree) {
  Transform* t = transform();
  if (const Canvas* canvas = ScreenRootCanvas(*this)) {
    // World x, y under a screen canvas are screen pixels.
    const float s = canvas->scaleFactor();
    // Scaling back up gives screen pixels: with the pivot at (0.5, 0.5), a 1080 by 1920 screen
    // puts the object at (540, 960).
    const Vector2 size = rect().size() * s;
    const Vector3 place(pivot_.x * size.x, pivot_.y * size.y, 0.f);
    if (t->position() != place) t->SetPosition(place);
    if (t->rotation() != Quaternion::identity()) t->SetRotation(Quaternion::identity());
    if (t->localScale() != Vector3(s, s, s)) t->SetLocalScale(Vector3(s, s, s));
    anchoredPosition_ = Vector2(t->localPosition());
  } else if (!parentRectTransform()) {
    // Nothing to be laid out in: the Transform is the position.
    anchoredPosition_ = Vector2(t->localPosition());
  } else {
    const Vector2 reference = AnchorReference();
    const Vector3 local = t->localPosition();
    // Moved from outside since the last write: that move is the new anchored position.
    if (written_ && Vector2(local) != lastWritten_) anchoredPosition_ = Vector2(local) - lastReference_;
    // A parent at pivot 0.5 growing from 200 to 400 wide moves a left anchor's reference from -100
    // to -200, so an anchored x of 10 shifts local x from -90 to -190. Had a tween put it at -80
    // first, the old reference would give -80 + 100 = 20 as the anchored x.
    const Vector2 target = reference + anchoredPosition_;
    if (Vector2(local) != target) t->SetLocalPosition(Vector3(target.x, target.y, local.z));
    lastWritten_ = target;
    lastReference_ = reference;
    written_ = true;
  }
  if (!subtree) return;
  // Recursion goes on through children that have a RectTransform; whatever hangs below a plain
  // Transform is not reached.
  for (int i = 0; i < t->childCount(); ++i)
    if (auto* child = t->GetChild(i)->GetComponent<RectTransform>()) child->Sync(true);
}

void RectTransform::Write() {
  // Forgets the last write, so Sync takes the stored anchored position as the truth rather than
  // reading the Transform's old place as an outside move.
  written_ = false;
  // Without a parent rectangle Sync would copy the Transform into the anchored position and lose a
  // value just set, so the Transform is written directly here.
  if (!parentRectTransform() && !ScreenRootCanvas(*this)) {
    const Vector3 local = transform()->localPosition();
    transform()->SetLocalPosition(Vector3(anchoredPosition_.x, anchoredPosition_.y, local.z));
    return;
  }
  Sync();
}

Vector2 RectTransform::anchoredPosition() const {
  const_cast<RectTransform*>(this)->Sync();
  return anchoredPosition_;
}

void RectTransform::SetAnchoredPosition(Vector2 position) {
  Sync();
  anchoredPosition_ = Finite(position);
  Write();
}

void RectTransform::SetAnchorMin(Vector2 anchor) {
  Sync();
  anchorMin_ = Finite(anchor);
  Write();
}

void RectTransform::SetAnchorMax(Vector2 anchor) {
  Sync();
  anchorMax_ = Finite(anchor);
  Write();
}

void RectTransform::SetPivot(Vector2 pivot) {
  Sync();
  pivot_ = Finite(pivot);
  Write();
}

void RectTransform::SetSizeDelta(Vector2 size) {
  Sync();
  sizeDelta_ = Finite(size);
  Write();
}

void RectTransform::SetSizeWithCurrentAnchors(Axis axis, float size) {
  const int i = axis == Axis::Horizontal ? 0 : 1;
  Vector2 delta = sizeDelta_;
  // Solves the size formula for sizeDelta: 150 wide under a 200 wide parent with anchors 0.25 and
  // 0.75 gives 150 - 200 × 0.5 = 50.
  delta[i] = size - parentRect().size()[i] * (anchorMax_[i] - anchorMin_[i]);
  SetSizeDelta(delta);
}

Vector2 RectTransform::offsetMin() const { return anchoredPosition() - Vector2::Scale(sizeDelta_, pivot_); }

Vector2 RectTransform::offsetMax() const {
  return anchoredPosition() + Vector2::Scale(sizeDelta_, Vector2::one() - pivot_);
}

void RectTransform::SetOffsetMin(Vector2 offset) {
  const Vector2 change = Finite(offset) - offsetMin();
  // The opposite corner holds still: with pivot 0.5 a change of 10 takes 10 off the size and moves
  // the anchored position by 5, so offsetMax gains 5 - 10 × 0.5 = 0.
  sizeDelta_ -= change;
  SetAnchoredPosition(anchoredPosition_ + Vector2::Scale(change, Vector2::one() - pivot_));
}

void RectTransform::SetOffsetMax(Vector2 offset) {
  const Vector2 change = Finite(offset) - offsetMax();
  sizeDelta_ += change;
  SetAnchoredPosition(anchoredPosition_ + Vector2::Scale(change, pivot_));
}

std::array<Vector3, 4> RectTransform::GetLocalCorners() const {
  const Rect r = rect();
  return {Vector3(r.xMin(), r.yMin(), 0.f), Vector3(r.xMin(), r.yMax(), 0.f), Vector3(r.xMax(), r.yMax(), 0.f),
          Vector3(r.xMax(), r.yMin(), 0.f)};
}

std::array<Vector3, 4> RectTransform::GetWorldCorners() const {
  // Every rectangle above decides where this one is: bring the chain in line from the top.
  std::vector<RectTransform*> chain;
  for (RectTransform* rt = const_cast<RectTransform*>(this); rt; rt = rt->parentRectTransform()) chain.push_back(rt);
  for (auto it = chain.rbegin(); it != chain.rend(); ++it) (*it)->Sync();
  auto corners = GetLocalCorners();
  const Matrix4x4 m = transform()->localToWorldMatrix();
  for (auto& c : corners) c = m.MultiplyPoint3x4(c);
  return corners;
}

}  // namespace engine
