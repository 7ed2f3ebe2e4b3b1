/*
 * Turns finger events into selecting, dragging, moving and merging pieces on the board. Two paths
 * lead to SwapBullets: tapping a piece and then another cell, or holding a selected piece past
 * tapThreshold, dragging it and letting go. SelectGridElement sets the state, cell and piece that
 * the later events rely on, and ToIdle clears them. Each finger handler checks canMerge first and
 * drops the selection once the game has left the merge state.
 */
#include "game/merge/MergeController.h"

#include "core/base/RayUtils.h"
#include "core/ui/InputController.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/render/Camera.h"
#include "game/common/GameStates.h"
#include "game/merge/BulletMerge.h"
#include "game/merge/GridElement.h"
#include "game/merge/GridMerge.h"

using namespace engine;

namespace quiver {

namespace {
void StopHold() {
  if (GridMerge* board = GridMerge::I()) board->StopHoldElement();
}
}  // namespace

bool MergeController::canMerge() const {
  GameStates* states = GameStates::I();
  return states && states->CurrentState == GameStates::State::Merge;
}

void MergeController::Awake() { Listen(); }

// Does nothing when there is no InputController yet; listening_ then stays false and Start tries
// again. The three connections are kept because EditFinished needs them to remove the handlers.
void MergeController::Listen() {
  // Handlers go on before the first frame so that the first touch already reaches the board.
  if (InputController* input = InputController::I()) {
    down_ = input->onFingerDown.Add(this, [this](const Touch& f) { OnFingerDown(f); });
    set_ = input->onFingerSet.Add(this, [this](const Touch& f) { OnFingerSet(f); });
    up_ = input->onFingerUp.Add(this, [this](const Touch& f) { OnFingerUp(f); });
    listening_ = true;
  }
}

void MergeController::Start() {
  if (!mainCam) mainCam = Ref<Camera>(Camera::main());
  if (!listening_ && isEditable) Listen();  // the relay may be created after us
}

void MergeController::EditFinished() {
  // Cleared before the early return, so that a Start that runs later does not attach the handlers
  // after editing has ended.
  isEditable = false;
  if (!listening_) return;
  if (InputController* input = InputController::I()) {
    input->onFingerDown.Remove(down_);
    input->onFingerSet.Remove(set_);
    input->onFingerUp.Remove(up_);
  }
  listening_ = false;
}

// Casts a ray through the screen point against the gridElementLayer mask, trigger colliders
// included. The GridElement must sit on the same object as the collider; a hit on anything else
// counts as a miss.
GridElement* MergeController::HitTest(Vector2 screenPoint) const {
  if (!mainCam) return nullptr;
  const Ray ray = mainCam->ScreenPointToRay(Vector3(screenPoint.x, screenPoint.y, 0.f));
  RaycastHit hit;
  if (!Physics::Raycast(ray, hit, Physics::kInfinity, gridElementLayer, QueryTriggerInteraction::Collide)) return nullptr;
  Collider* collider = hit.collider();
  return collider ? collider->GetComponent<GridElement>() : nullptr;
}

void MergeController::Forget() {
  currentGridElement = {};
  currentBullet = {};
}

void MergeController::ToIdle() {
  // Revert needs the cell reference, so it has to run before Forget clears it.
  if (currentGridElement) currentGridElement->Revert();
  Forget();
  HoldingState = State::Idle;
}

void MergeController::OnFingerDown(const Touch& finger) {
  if (!canMerge()) {
    ToIdle();
    return;
  }
  // This is the second tap of tap-to-move. A miss cancels the selection, another cell is the
  // destination, and the selected cell itself changes nothing, so holding it can still start a
  // drag.
  if (HoldingState == State::Tapping && currentGridElement) {
    GridElement* cell = HitTest(finger.position);
    if (!cell) {
      ToIdle();
      StopHold();
    } else if (cell != currentGridElement.get()) {
      SwapBullets(cell);
      ToIdle();
    }
    return;
  }
  if (HoldingState == State::Idle) {
    GridElement* cell = HitTest(finger.position);
    if (cell && cell->currentBullet)
      SelectGridElement(cell);
    else
      ToIdle();
    return;
  }
  // Reached when a new touch arrives during a drag, or in Tapping with the selected cell gone.
  ToIdle();
}

void MergeController::SelectGridElement(GridElement* cell) {
  if (!canMerge() || !cell || !cell->currentBullet) {
    ToIdle();
    return;
  }
  BulletMerge* piece = cell->currentBullet.get();
  // Such a piece never becomes the selection: any earlier one is dropped, the action starts, and
  // the cell is emptied afterwards.
  if (!piece->isBullet()) {
    ToIdle();
    piece->HoldStart();  // a gift or box runs its own action
    cell->Clear();
    return;
  }
  currentGridElement = Ref<GridElement>(cell);
  HoldingState = State::Tapping;
  cell->Select();
  currentBullet = cell->currentBullet;
}

void MergeController::OnFingerSet(const Touch& finger) {
  if (!canMerge()) {
    ToIdle();
    return;
  }
  if (HoldingState == State::Tapping) {
    // At the default threshold of 0.2, a touch held for 0.1 seconds is still a tap. Once the
    // threshold is reached, the same call goes on to the drag below, so the piece follows without
    // waiting for another event.
    if (finger.age < tapThreshold) return;
    HoldingState = State::Dragging;
  }
  if (HoldingState == State::Dragging && mainCam)
    DragSelectedBullet(mainCam->ScreenPointToRay(Vector3(finger.position.x, finger.position.y, 0.f)));
}

void MergeController::DragSelectedBullet(const Ray& ray) {
  if (!canMerge() || !currentBullet) {
    ToIdle();
    return;
  }
  const Vector3 point = RayUtils::GetRayPlaneIntersectionPoint(ray, draggingY) + Vector3(0.f, 0.f, 1.f) * draggingZ;
  currentBullet->SetPosDrag(point);
}

void MergeController::OnFingerUp(const Touch& finger) {
  (void)finger;
  if (!canMerge()) {
    ToIdle();
    return;
  }
  if (HoldingState == State::Dragging && currentGridElement) {
    // The drop goes where the arrow is, not where the finger is.
    GridElement* cell = nullptr;
    // If the piece or the camera is gone, cell stays null and the drop is handled like one outside
    // the board.
    if (currentBullet && mainCam) {
      const Vector3 screen = mainCam->WorldToScreenPoint(currentBullet->transform()->position());
      cell = HitTest(Vector2(screen.x, screen.y));
    }
    if (cell) {
      SwapBullets(cell);
    } else {
      ToIdle();
      StopHold();
    }
    return;
  }
  if (HoldingState == State::Tapping) return;  // tap, then tap the destination
  ToIdle();
}

void MergeController::SwapBullets(GridElement* destination) {
  if (!canMerge()) {
    ToIdle();
    return;
  }
  GridElement* selected = currentGridElement.get();
  if (!selected) {
    ToIdle();
    return;
  }
  // Two occupied cells go to Merge; if either is empty, the cell's own SwapBullets handles the
  // move.
  if (selected->currentBullet && destination && destination->currentBullet) {
    selected->Merge(destination);
    // The selection is forgotten first so that ToIdle finds no cell to revert and leaves the
    // finished merge alone. The move below relies on the same order.
    Forget();
    ToIdle();
    if (GridMerge* board = GridMerge::I()) board->UpdateBuyReady();
    return;
  }
  selected->SwapBullets(destination);
  Forget();
  ToIdle();
}

}  // namespace quiver
