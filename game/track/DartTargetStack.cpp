/*
 * Runs a queue of dartboards held in targets, where index 0 is the front. Start fills the list if
 * it was left empty and hooks each board's completion to ElementCompleted. Each completion tweens
 * the remaining entries one place down, removes entry 0 and lets the tween's end make the new
 * front ready. When the list runs empty, the check object pops up and shrinks away.
 */
#include "game/track/DartTargetStack.h"

#include "engine/log/Log.h"
#include "engine/tween/Tweens.h"
#include "game/track/ProgressivePowerupDartboard.h"

using namespace engine;

namespace quiver {

void DartTargetStack::FetchChildObjects() {
  targets.clear();
  for (int i = 0; i < transform()->childCount(); ++i) {
    Transform* child = transform()->GetChild(i);
    if (child->gameObject()->name() == "Check") continue;
    SubDartTarget target;
    target.parent = Ref<Transform>(child);
    target.dartboard = Ref<ProgressivePowerupDartboard>(child->gameObject()->GetComponentInChildren<ProgressivePowerupDartboard>(true));
    targets.push_back(target);
  }
}

void DartTargetStack::Start() {
  // A list filled in advance is kept as it is; the children are searched only when it is empty.
  if (targets.empty()) FetchChildObjects();
  bool first = true;
  Ref<DartTargetStack> self(this);
  for (const SubDartTarget& target : targets) {
    ProgressivePowerupDartboard* board = target.dartboard.get();
    if (!board) continue;
    // The callback is held by the board, so it goes through a reference that is tested before use
    // in case the stack is gone.
    board->onCompleteExtra = [self] {
      if (self) self->ElementCompleted();
    };
    // The flag drops only after a board was found, so entries without one do not use up the ready
    // place.
    board->SetReady(first);
    board->DestroyMovement();
    first = false;
  }
}

void DartTargetStack::ElementCompleted() {
  if (targets.empty()) return;
  std::vector<Vector3> slots;
  // All positions are taken before any tween starts, and a missing parent still adds an entry so
  // that slots and targets keep the same indices.
  for (const SubDartTarget& target : targets) slots.push_back(target.parent ? target.parent->position() : Vector3());
  Ref<DartTargetStack> self(this);
  for (size_t i = 1; i < targets.size(); ++i) {
    Transform* slot = targets[i].parent.get();
    if (!slot) continue;
    // Entry i falls to where entry i - 1 stood: with heights 0, 1 and 2, the second drops to 0 and
    // the third to 1.
    const Vector3 down = slots[i - 1];
    const bool becomesFront = i == 1;
    Ref<Transform> slotRef(slot);
    SequenceRef sequence = Tweens::Sequence();
    sequence.Append(Tweens::Move(slot, slot->position() + Vector3::up() * onCompleteJumpAmount, onCompleteJumpPeriod).SetEase(Ease::OutQuad));
    sequence.Append(Tweens::Move(slot, down, onCompleteFallPeriod).SetEase(Ease::InQuad));
    sequence.AppendCallback([self, slotRef, becomesFront] {
      // Only the entry that was at index 1 readies a board and gives the small landing bounce; the
      // others just fall.
      if (!self || !becomesFront || self->targets.empty()) return;
      // The callback runs after the jump and the fall, when the old front has already been erased
      // below, so front() is the board that just landed.
      if (ProgressivePowerupDartboard* front = self->targets.front().dartboard.get()) front->SetReady(true);
      if (slotRef)
        Tweens::PunchPosition(slotRef.get(), Vector3::up() * self->secondJumpAmount, self->secondJumpPeriod, 10, 1.f)
            .SetEase(Ease::InOutQuad);
    });
  }
  targets.erase(targets.begin());
  if (!targets.empty()) return;
  Log::Info("Stack completed");
  if (GameObject* check = checkObject.get()) {
    check->SetActive(true);
    // The full scale is read before the shrink to 0.3, because the first tween has to grow back to
    // it.
    const Vector3 scale = check->transform()->localScale();
    check->transform()->SetLocalScale(scale * 0.3f);
    SequenceRef sequence = Tweens::Sequence();
    sequence.Append(Tweens::Scale(check->transform(), scale, 0.3f));
    sequence.AppendInterval(0.6f);
    sequence.Append(Tweens::Scale(check->transform(), 0.f, 0.2f));
  }
}

}  // namespace quiver
