#pragma once
// The layout rectangle of a UI object, a component beside its Transform. The rectangle is placed
// in the parent's rectangle by anchors (normalised points of the parent rect), the pivot (the
// normalised point of this rect that sits at the anchored position) and its size:
//   rect size      = parent size × (anchorMax − anchorMin) + sizeDelta
//   local position = parent rect min + parent size × lerp(anchorMin, anchorMax, pivot) + anchoredPosition
// The Transform's local x, y are kept in line with that (z is left alone): a move of the Transform
// (a tween of localPosition) is taken as a new anchored position, and a change of the parent's size
// (the screen) moves the object so its anchored position holds. Reads bring the two in line first.
// Parent rect: the parent's RectTransform; a screen-space root canvas has the screen (÷ scaleFactor).
// With fitSafeArea, a rectangle right under a screen-space root canvas is laid out in the screen's
// safe area instead (notch, rounded corners and home indicator left out), as it is at each read.
#include <array>
#include <string>

#include "engine/math/Rect.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/scene/Component.h"

namespace engine {

class Canvas;

class RectTransform final : public Component {
 public:
  enum class Axis { Horizontal = 0, Vertical = 1 };

  // A new active object with a RectTransform, under `parent` (a RectTransform's object or any Transform).
  static RectTransform* Create(std::string name, Transform* parent = nullptr);

  Vector2 anchorMin() const { return anchorMin_; }
  void SetAnchorMin(Vector2 anchor);
  Vector2 anchorMax() const { return anchorMax_; }
  void SetAnchorMax(Vector2 anchor);
  Vector2 pivot() const { return pivot_; }
  void SetPivot(Vector2 pivot);
  Vector2 anchoredPosition() const;
  void SetAnchoredPosition(Vector2 position);
  Vector2 sizeDelta() const { return sizeDelta_; }
  void SetSizeDelta(Vector2 size);
  // Sets the size along one axis keeping the anchors (sizeDelta takes the difference).
  void SetSizeWithCurrentAnchors(Axis axis, float size);
  // Corner offsets from the anchors (min: lower left, max: upper right).
  Vector2 offsetMin() const;
  void SetOffsetMin(Vector2 offset);
  Vector2 offsetMax() const;
  void SetOffsetMax(Vector2 offset);

  bool fitSafeArea() const { return fitSafeArea_; }
  void SetFitSafeArea(bool fit);

  // In this object's local space: x, y the lower-left corner relative to the pivot.
  Rect rect() const;
  // Lower left, upper left, upper right, lower right.
  std::array<Vector3, 4> GetLocalCorners() const;
  std::array<Vector3, 4> GetWorldCorners() const;

  // The rectangle of the parent this one is laid out in.
  Rect parentRect() const;
  RectTransform* parentRectTransform() const;
  Canvas* canvas() const;  // nearest canvas on this object or above

  // Brings the Transform in line with the layout (see above); subtree: children too.
  void Sync(bool subtree = false);

 private:
  Vector2 AnchorReference() const;
  void Write();

  Vector2 anchorMin_{0.5f, 0.5f};
  Vector2 anchorMax_{0.5f, 0.5f};
  Vector2 pivot_{0.5f, 0.5f};
  Vector2 sizeDelta_{100.f, 100.f};
  mutable Vector2 anchoredPosition_;
  mutable Vector2 lastWritten_;    // Transform local x, y as last written here
  mutable Vector2 lastReference_;  // the anchor reference it was written against
  mutable bool written_ = false;
  bool fitSafeArea_ = false;
};

}  // namespace engine
