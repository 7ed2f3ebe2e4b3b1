/*
 * Keeps one cell's piece, its stored value and the column's colours in step while pieces are
 * restored, dragged, swapped and merged. Select marks the cell; the drag then ends in Revert,
 * SwapBullets or Merge, and the last two fall back to Revert when the cell is not selected or the
 * destination is unusable. Revert also settles a piece that has just been given to a new cell,
 * which is why moves and exchanges finish with it. A piece and its cell point at each other, and
 * both links change together in a move.
 */
#include "game/merge/GridElement.h"

#include "engine/log/Log.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/render/Renderer.h"
#include "game/merge/BulletLevelController.h"
#include "game/merge/BulletMerge.h"
#include "game/merge/GridColumn.h"
#include "game/merge/GridMerge.h"

using namespace engine;

namespace quiver {

namespace {
// Places the piece on the cell's anchor and makes the anchor its home.
void PlaceAt(BulletMerge* piece, GridElement& cell) {
  if (!cell.bulletPosTarget) return;
  piece->gridTargetTransform = cell.bulletPosTarget;
  piece->SetPosRotFast(cell.bulletPosTarget->position(), cell.bulletPosTarget->rotation());
}
}  // namespace

std::string GridElement::StoreKey(int32_t row, int32_t column) {
  return "gridElementBullet_" + std::to_string(row) + "_" + std::to_string(column);
}

void GridElement::Refresh() {
  if (column) column->ColumnChanged();
}

void GridElement::Init() {
  const std::string key = StoreKey();
  const int32_t value = PlayerPrefs::GetInt(key, -1);
  if (value < 0) {
    // A stored -1 or an absent value means no arrow. The reference is dropped without a save or a
    // refresh.
    currentBullet = {};
    return;
  }
  int32_t tier = value;
  if (const int32_t top = GridMerge::TopTier(); tier > top) {
    // The arrow was earned; fewer tiers in the content must not take it away.
    Log::Warning("GridElement: " + key + " holds tier " + std::to_string(value) + " above the top tier " +
                 std::to_string(top) + "; kept at the top tier");
    // With a top tier of 9, a stored 12 starts the piece at tier 9, and SetCurrentBullet below
    // then saves the piece's Level over the 12.
    tier = top;
  }
  BulletMerge* piece = GridMerge::CreatePiece(bulletPosTarget.get());
  if (!piece) {
    // The stored value is left as it was, so a later Init can still restore the arrow.
    currentBullet = {};
    return;
  }
  piece->Init(tier, this);
  SetCurrentBullet(piece);
}

void GridElement::SaveBullet() { PlayerPrefs::SetInt(StoreKey(), currentBullet ? currentBullet->Level : -1); }

void GridElement::SetCurrentBullet(BulletMerge* piece) {
  currentBullet = Ref<BulletMerge>(piece);
  SaveBullet();
  Refresh();
}

// Skips Refresh as well as the save: the column counts arrows only, so a gift put into an empty
// cell does not change its colours.
void GridElement::SetCurrentGift(BulletMerge* piece) { currentBullet = Ref<BulletMerge>(piece); }

// Leaves the stored value alone, unlike SetCurrentBullet(nullptr), which also writes -1.
void GridElement::Clear() {
  currentBullet = {};
  Refresh();
}

void GridElement::Select() {
  IsSelected = true;
  if (!currentBullet) return;
  currentBullet->HoldStart();
  // Checked again because HoldStart is virtual and may take the piece away. Gifts and boxes answer
  // false to isBullet, so touching one highlights nothing.
  if (currentBullet && currentBullet->isBullet())
    if (GridMerge* board = GridMerge::I()) board->HoldElement(currentBullet.get());
}

void GridElement::Revert() {
  IsSelected = false;
  if (!currentBullet) return;
  currentBullet->HoldFailure();
  PlaceAt(currentBullet.get(), *this);
  SaveBullet();
  Refresh();
}

void GridElement::SwapBullets(GridElement* destination) {
  if (!destination || destination == this || !IsSelected) {
    Revert();
  } else {
    SwapBulletsForced(destination);
    // The forced move reverted the destination; this cell is no longer selected.
    IsSelected = false;
  }
  if (GridMerge* board = GridMerge::I()) board->StopHoldElement();
}

// Needs an empty destination, because the assignment replaces its reference. This cell saves
// itself as empty, then destination->Revert moves the piece to the new anchor and saves and
// refreshes there. It does not ask for a selection, so code can move a piece without a drag.
void GridElement::SwapBulletsForced(GridElement* destination) {
  if (!destination || destination == this) return;
  Ref<BulletMerge> piece = currentBullet;
  destination->currentBullet = piece;
  if (piece) piece->CurrentGridElement = Ref<GridElement>(destination);
  currentBullet = {};
  Refresh();
  SaveBullet();
  destination->Revert();
  if (piece) piece->SwitchToEmpty();
}

// Tiers 2 and 2 leave this cell empty and raise the destination's arrow; tiers 2 and 4 change
// places; a gift or box at the destination sends this piece home. Each path ends the highlighting
// that Select began.
void GridElement::Merge(GridElement* destination) {
  GridMerge* board = GridMerge::I();
  auto stopHold = [board] {
    if (board) board->StopHoldElement();
  };
  if (!destination || destination == this || !IsSelected) {
    Revert();
    if (destination) destination->Revert();
    stopHold();
    return;
  }
  BulletMerge* mine = currentBullet.get();
  BulletMerge* theirs = destination->currentBullet.get();
  if (!mine || !theirs) {
    // Both cells must hold pieces; an empty one is a move, not a merge.
    SwapBullets(destination);
    return;
  }
  if (!theirs->isBullet()) {
    Revert();
    stopHold();
    return;
  }
  if (mine->Level == theirs->Level) {
    if (mine->Level < GridMerge::TopTier()) {
      mine->Delete();
      // Dropped by hand before the save, so that -1 is stored without relying on when the deleted
      // piece goes away.
      currentBullet = {};
      IsSelected = false;
      Refresh();
      SaveBullet();
      theirs->UpgradeLevel();
      destination->SaveBullet();
      destination->Refresh();
      if (board) board->OnMergeHappened();
    } else {
      // At the top tier there is nothing to upgrade to, so both arrows return to their own
      // anchors.
      Revert();
      destination->Revert();
    }
    stopHold();
    return;
  }
  // Different tiers change places.
  currentBullet = Ref<BulletMerge>(theirs);
  destination->currentBullet = Ref<BulletMerge>(mine);
  theirs->CurrentGridElement = Ref<GridElement>(this);
  mine->CurrentGridElement = Ref<GridElement>(destination);
  Refresh();
  destination->Refresh();
  SaveBullet();
  destination->SaveBullet();
  // Each cell now refers to its new piece, so reverting both sends the two pieces to their
  // exchanged anchors.
  Revert();
  destination->Revert();
  stopHold();
}

void GridElement::SetTopColor(const Color& color) {
  if (!rend) return;
  GridMerge* board = GridMerge::I();
  propBlock.SetColor(board ? board->elementColorName : std::string(GridMerge::kDefaultElementColorName), color);
  rend->SetPropertyBlock(propBlock, 0);
}

}  // namespace quiver
