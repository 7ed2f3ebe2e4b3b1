/*
 * Links a group of columns to a door station and carries their boards there. Start settles the
 * station and the belt's end point, columns report through ColumnCompleted, and SendDartboard runs
 * one tween sequence per board: jump, belt ride, turn, then the hand-over. The charge is passed on
 * only at the end of the ride, so it arrives later than the hit that earned it.
 */
#include "game/track/OneHitDartsHolder.h"

#include <algorithm>

#include "core/pools/ObjectPooler.h"
#include "engine/log/Log.h"
#include "engine/tween/Tweens.h"
#include "game/runner/BulletInGame.h"
#include "game/track/CheckObjectReference.h"
#include "game/track/GlobalDartVariables.h"
#include "game/track/ProgressedPowerupDoorHolder.h"

using namespace engine;

namespace quiver {

void OneHitDartsHolder::Start() {
  if (ProgressedPowerupDoorHolder* registry = ProgressedPowerupDoorHolder::Instance.get()) {
    ProgressedPowerupDoorHolder* holder = registry->GetRelatedDoorHolder(transform()->position());
    // A station found by position replaces an assigned one only when autofindDoorHolder is set;
    // otherwise the assigned one stays.
    if (holder && autofindDoorHolder) progressedPowerupDoorHolder = Ref<ProgressedPowerupDoorHolder>(holder);
  }
  if (ProgressedPowerupDoorHolder* holder = progressedPowerupDoorHolder.get())
    onCollectTargetPositionReferance = Ref<Transform>(holder->transform());
  else
    Log::Warning("OneHitDartsHolder: no door station at or ahead of " + name() + "; its charge goes nowhere");
  // The children are searched only if no checkmark was assigned. Either way it is hidden until
  // ColumnCompleted shows it.
  if (!checkmark)
    if (CheckObjectReference* marker = gameObject()->GetComponentInChildren<CheckObjectReference>(false))
      checkmark = Ref<GameObject>(marker->gameObject());
  if (checkmark) checkmark->SetActive(false);
}

void OneHitDartsHolder::ColumnCompleted() {
  ++completedCount;
  // The hop trigger goes at a fixed two columns, while the checkmark waits for all registered
  // ones: with three columns, the second switches the trigger off and the third shows the mark.
  if (completedCount >= 2 && hopTrigger) hopTrigger->SetActive(false);
  if (checkmark && columnCount > 0 && completedCount >= columnCount) checkmark->SetActive(true);
}

void OneHitDartsHolder::SendDartboard(Transform* board, BulletInGame* arrow) {
  if (!board) return;
  const GlobalDartVariables* global = GlobalDartVariables::Instance.get();
  const Vector3 translation = global ? global->postHitTranslation : Vector3(0.f, -0.5f, 0.5f);
  const float period = global ? global->postHitRotatePeriod : 0.3f;
  const float jump = global ? global->onCompleteDartJumpAmount : 0.5f;
  const Transform* target = onCollectTargetPositionReferance.get();
  const Transform* start = onCollectStartPositionReferance.get();
  const float targetZ = target ? target->position().z : board->position().z;
  // Distance over speed keeps the belt pace the same for near and far boards: 16 units at speed 8
  // take 2 seconds. A target behind the board, or a speed of zero or less, gives a time of 0
  // instead of a negative or infinite one.
  const float beltTime = speedInConveyorBelt > 0.f ? std::max(targetZ - board->position().z, 0.f) / speedInConveyorBelt : 0.f;
  // True from the first board sent; used-up columns are counted separately in completedCount.
  isCompleted = true;
  Tweens::PunchScale(board, Vector3::one() * 0.3f, 0.3f, 0, 1.f);
  Tweens::Move(board, board->position() + translation, period).SetEase(Ease::OutBack).Complete();
  // Without a start point the board lands at its own x and y, still raised by
  // startPositionYOffset.
  const Vector3 landing(start ? start->position().x : board->position().x,
                        (start ? start->position().y : board->position().y) + startPositionYOffset, board->position().z + 0.5f);
  Ref<OneHitDartsHolder> self(this);
  Ref<Transform> boardRef(board);
  Ref<BulletInGame> arrowRef(arrow);
  SequenceRef sequence = Tweens::Sequence();
  sequence.Append(Tweens::Jump(board, landing, jump, 1, jumpToBantDuration));
  sequence.Append(Tweens::MoveZ(board, targetZ, beltTime).SetEase(Ease::Linear));
  sequence.Append(Tweens::Rotate(board, Vector3(180.f, 90.f, 0.f), 0.3f));
  // Holder and board are checked again because the ride takes time; if either is gone, no charge
  // is handed over.
  sequence.AppendCallback([self, boardRef, arrowRef] {
    if (!self || !boardRef) return;
    if (ProgressedPowerupDoorHolder* holder = self->progressedPowerupDoorHolder.get()) holder->LoadLessArrows(self->amountPerBoard);
    ObjectPooler::SpawnFromPool(ObjectPooler::ObjectType::CollectibleCollect, boardRef->position(), Quaternion::identity());
    Tweens::Move(boardRef.get(), boardRef->position() - Vector3::up() * 3.f, 0.3f);
    Tweens::Scale(boardRef.get(), 0.3f, 0.3f).OnComplete([boardRef, arrowRef] {
      if (BulletInGame* stuck = arrowRef.get()) {
        // Back to the pools rather than left switched off under the board.
        stuck->transform()->SetParent(nullptr, true);
        stuck->ReturnVisual();
        stuck->ReturnBullet();
      }
      if (boardRef) boardRef->gameObject()->SetActive(false);
    });
  });
}

}  // namespace quiver
