#pragma once
// The merge input: turns the first finger's down, held and up events into the board's cell
// operations while the game is in its merge state (select, tap or drag, drop to move, swap or
// merge), and holds the idle and held looks that the piece visuals apply.
#include <string>

#include "core/base/Singleton.h"
#include "engine/input/Touch.h"
#include "engine/math/Color.h"
#include "engine/math/Ray.h"
#include "engine/math/Vector2.h"
#include "engine/scene/Event.h"
#include "engine/scene/Ref.h"

namespace engine {
class Camera;
}

namespace quiver {

class BulletMerge;
class GridElement;

class MergeController : public Singleton<MergeController> {
 public:
  enum class State { Idle = 0, Tapping = 1, Dragging = 2 };

  static constexpr const char* kDefaultPropName = "_Color";
  static constexpr engine::Color kDefaultIdleColor{1.f, 1.f, 1.f, 1.f};
  static constexpr engine::Color kDefaultHoldColor{1.f, 1.f, 1.f, 0.5f};

  int gridElementLayer = ~0;  // layer mask of the cells' colliders
  std::string bulletVisualPropName = kDefaultPropName;
  int bulletVisualMaterialIndex = 0;
  engine::Color bulletVisualIdleColor = kDefaultIdleColor;
  engine::Color bulletVisualHoldColor = kDefaultHoldColor;
  float draggingY = 0.f;  // height of the drag plane
  float draggingZ = 0.f;  // added along world z to the finger's point on the plane
  // Seconds a finger must be held before a selected arrow follows it.
  float tapThreshold = 0.2f;
  State HoldingState = State::Idle;
  engine::Ref<engine::Camera> mainCam;  // the main camera, taken at start-up
  engine::Ref<BulletMerge> currentBullet;
  engine::Ref<GridElement> currentGridElement;
  bool isEditable = true;

  bool canMerge() const;

  void OnFingerDown(const engine::Touch& finger);
  void OnFingerSet(const engine::Touch& finger);
  void OnFingerUp(const engine::Touch& finger);
  // Puts the selected arrow back on its cell and forgets the selection.
  void ToIdle();
  // Stops listening for the rest of the scene (Play was pressed).
  void EditFinished();
  void SelectGridElement(GridElement* cell);
  void SwapBullets(GridElement* destination);
  void DragSelectedBullet(const engine::Ray& ray);

 protected:
  void Awake() override;
  void Start() override;

 private:
  // The cell under a screen point, or none.
  GridElement* HitTest(engine::Vector2 screenPoint) const;
  void Forget();
  void Listen();

  engine::EventConnection down_ = 0, set_ = 0, up_ = 0;
  bool listening_ = false;
};

}  // namespace quiver
