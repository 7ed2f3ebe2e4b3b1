/*
 * Handles touching, opening and removing the two board pieces that are not arrows. A gift carries
 * its own outcome: HoldStart reserves the cell and prepares onDelete, and Delete runs that once
 * the object's 0.3 s are over. A mystery box only reports the touch to its manager, and can then
 * be restored or deleted. Both use the same standing and deferred deletion helpers, and flags keep
 * a repeated touch or deletion from running twice.
 */
#include "game/merge/GridGiftBehaviour.h"

#include "core/base/UtilityRoutines.h"
#include "engine/anim/Animator.h"
#include "game/merge/GiftManager.h"
#include "game/merge/GiftOpenManager.h"
#include "game/merge/GridElement.h"
#include "game/merge/GridMerge.h"
#include "game/merge/GridMysteryBoxBehaviour.h"
#include "game/merge/GridMysteryBoxManager.h"

using namespace engine;

namespace quiver {

namespace {
// Stands on the cell at its x and z, at the anchor's height, turned like the anchor.
void Stand(BulletMerge& piece, GridElement* element) {
  piece.CurrentGridElement = Ref<GridElement>(element);
  // Without a cell the link is emptied and the piece stays where it is.
  if (!element) return;
  Vector3 p = element->transform()->position();
  if (element->bulletPosTarget) {
    p.y = element->bulletPosTarget->position().y;
    piece.transform()->SetRotation(element->bulletPosTarget->rotation());
    piece.gridTargetTransform = element->bulletPosTarget;
  }
  piece.transform()->SetPosition(p);
  piece.CurrentState = BulletMerge::State::Idle;
}

// The object goes 0.3 s later; then the board refreshes and `onDelete` runs.
void DeleteLater(GameObject* object, std::function<void()> onDelete) {
  Object::Destroy(object, 0.3f);
  auto after = [onDelete = std::move(onDelete)] {
    // The board refreshes before onDelete, so an opening gift's cell is still reserved while free
    // space is being looked for.
    if (GridMerge* board = GridMerge::I()) board->UpdateBuyReady();
    if (onDelete) onDelete();
  };
  if (UtilityRoutines* host = UtilityRoutines::I())
    host->DelayedCall(0.3f, after);
  else
    after();
}
}  // namespace

void GridGiftBehaviour::Init(int32_t level, GridElement* element) {
  Level = level;
  Stand(*this, element);
}

void GridGiftBehaviour::HoldStart() {
  if (isUsed) return;
  isUsed = true;
  GiftOpenManager* opener = GiftOpenManager::Instance.get();
  // The tier is fixed at the touch; a spawn tier that changes during the 0.3 s does not alter it.
  const int32_t tier = opener ? opener->CalculateGiftTier() : 0;
  if (animator) animator->SetTrigger("collect");
  Ref<GridElement> cell = CurrentGridElement;
  // Reserved before the piece goes: a destroyed piece reads as none, and a purchase could
  // otherwise take the cell before the gift's arrow arrives.
  if (GiftManager* gifts = GiftManager::I()) gifts->ArrowSpawnWaiting(cell.get());
  onDelete = [cell, tier] {
    if (GiftOpenManager* open = GiftOpenManager::Instance.get())
      open->CreateGiftBullet(tier, cell.get());
    else if (GiftManager* gifts = GiftManager::I())
      gifts->ArrowSpawnCompleted(cell.get());
  };
  // Must come after onDelete is set, because DeleteLater takes a copy of it.
  Delete();
}

void GridGiftBehaviour::Delete() {
  if (deleting_) return;
  deleting_ = true;
  DeleteLater(gameObject(), onDelete);
}

void GridMysteryBoxBehaviour::Init(int32_t level, GridElement* element) {
  Level = level;
  Stand(*this, element);
  if (GridMysteryBoxManager* boxes = GridMysteryBoxManager::Instance.get()) boxes->SetMysteryBox(this);
}

void GridMysteryBoxBehaviour::HoldStart() {
  if (isUsed) return;
  isUsed = true;
  if (animator) animator->SetTrigger("collect");
  if (GridMysteryBoxManager* boxes = GridMysteryBoxManager::Instance.get()) boxes->OnBoxTouched();
}

void GridMysteryBoxBehaviour::Restore() {
  isUsed = false;
  // The box returns to its cell only when nothing else stands there.
  if (CurrentGridElement && !CurrentGridElement->currentBullet) CurrentGridElement->SetCurrentGift(this);
}

void GridMysteryBoxBehaviour::Delete() {
  if (deleted) return;
  deleted = true;
  // The cell is freed at once, not after 0.3 s, and only while it still holds this box, so another
  // piece is not wiped.
  if (CurrentGridElement && CurrentGridElement->currentBullet.get() == this) CurrentGridElement->Clear();
  DeleteLater(gameObject(), onDelete);
}

}  // namespace quiver
