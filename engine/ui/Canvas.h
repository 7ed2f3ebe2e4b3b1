#pragma once
// The root of a UI tree. A screen-space canvas covers the screen: its RectTransform is sized to
// the screen (divided by scaleFactor) and placed so that world x, y under it are screen pixels.
// A world-space canvas is an object in the scene, sized by its own RectTransform, and is hit
// tested through its worldCamera (Camera::main() when unset). ScreenSpaceCamera is laid out and
// hit tested as an overlay here (nothing is drawn headless).
// A screen-space canvas with a reference resolution scales with the screen (CanvasScaler): its
// units are reference pixels, whatever the device.
#include "engine/math/Vector2.h"
#include "engine/render/Camera.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace engine {

class World;

enum class RenderMode { ScreenSpaceOverlay = 0, ScreenSpaceCamera = 1, WorldSpace = 2 };

class Canvas final : public Component {
 public:
  Canvas();
  ~Canvas() override;

  bool enabled() const { return enabledFlag(); }
  void SetEnabled(bool enabled) { ChangeEnabled(enabled); }

  RenderMode renderMode() const { return renderMode_; }
  void SetRenderMode(RenderMode mode) { renderMode_ = mode; }
  // Higher draws on top (and is hit first) among canvases of the same kind.
  int sortingOrder() const { return sortingOrder_; }
  void SetSortingOrder(int order) { sortingOrder_ = order; }
  // A nested canvas with overrideSorting is ordered by its own sortingOrder, not its parent's.
  bool overrideSorting() const { return overrideSorting_; }
  void SetOverrideSorting(bool override) { overrideSorting_ = override; }
  // Screen pixels per canvas unit (screen-space canvases); at least 0.0001. With a reference
  // resolution it follows the screen and a set factor is ignored.
  float scaleFactor() const;
  void SetScaleFactor(float factor) { scaleFactor_ = factor > 0.0001f ? factor : 0.0001f; }
  // Zero (the default): no scaling with the screen.
  Vector2 referenceResolution() const { return referenceResolution_; }
  void SetReferenceResolution(Vector2 resolution) { referenceResolution_ = resolution; }
  Camera* worldCamera() const { return worldCamera_.get(); }
  void SetWorldCamera(Camera* camera) { worldCamera_ = camera; }

  // No Canvas above this one (on active or inactive parents).
  bool isRootCanvas() const;
  // The canvas that decides this one's order: itself when root or overriding, else the parent's.
  Canvas* sortingCanvas();
  Canvas* rootCanvas();
  bool isScreenSpace() const { return renderMode_ != RenderMode::WorldSpace; }

 private:
  RenderMode renderMode_ = RenderMode::ScreenSpaceOverlay;
  int sortingOrder_ = 0;
  bool overrideSorting_ = false;
  float scaleFactor_ = 1.f;
  Vector2 referenceResolution_;
  Ref<Camera> worldCamera_;
  const World* world_;  // the one it is listed in (UiObjects)
};

}  // namespace engine
