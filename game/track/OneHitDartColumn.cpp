/*
 * Takes the front board off the column at each hit, hands it with its arrow to the holder, and
 * moves the remaining boards one place forward. The collider and inCooldown together keep the
 * column closed from the hit until that move ends. The delayed steps hold Refs and check them
 * again, since the column, board or arrow may be gone by the time they run.
 */
#include "game/track/OneHitDartColumn.h"

#include "core/base/UtilityRoutines.h"
#include "engine/tween/Tweens.h"
#include "game/runner/BulletInGame.h"
#include "game/track/OneHitDartsHolder.h"

using namespace engine;

namespace quiver {

void OneHitDartColumn::Start() {
  positions.clear();
  // A missing board still records a position, so both lists keep the same indices.
  for (const auto& board : dartboardTransforms) positions.push_back(board ? board->position() : Vector3());
  // Each column registers here, and the holder compares this total with the columns reported as
  // completed.
  if (OneHitDartsHolder* holder = oneHitDartsHolder.get()) ++holder->columnCount;
}

void OneHitDartColumn::Stick(BulletInGame* arrow, Rigidbody*, Vector3, Vector3) {
  if (inCooldown) return;
  if (Collider* c = collider.get()) c->SetEnabled(false);
  inCooldown = true;
  stickType = StickType::Destroy;
  if (dartboardTransforms.empty()) return;
  Ref<Transform> board = dartboardTransforms.front();
  dartboardTransforms.erase(dartboardTransforms.begin());
  // The column counts as used up when its last board is taken, before that board reaches the
  // station.
  if (dartboardTransforms.empty())
    if (OneHitDartsHolder* holder = oneHitDartsHolder.get()) holder->ColumnCompleted();
  if (!board) return;
  if (LocalParticlePool* pool = hitParticlePool.get())
    if (Transform* effect = pool->UseParticle()) effect->SetPosition(board->position() + board->up() * 0.3f);
  Ref<BulletInGame> stuck(arrow);
  if (arrow) arrow->transform()->SetParent(board.get(), true);
  Ref<OneHitDartColumn> self(this);
  auto send = [self, board, stuck] {
    if (!self || !board) return;
    if (stuck) stuck->transform()->SetPosition(board->position() + board->up() * 0.3f);
    if (OneHitDartsHolder* holder = self->oneHitDartsHolder.get()) holder->SendDartboard(board.get(), stuck.get());
    const float wait = (self->oneHitDartsHolder ? self->oneHitDartsHolder->jumpToBantDuration : 0.4f) + 0.1f;
    auto closeUp = [self] {
      if (!self) return;
      // Boards have shifted down one index while positions has not: of three boards, the old
      // second goes to positions[0] and the old third to positions[1]. After the last board the
      // loop does nothing, so the collider stays off.
      for (size_t i = 0; i < self->dartboardTransforms.size() && i < self->positions.size(); ++i) {
        Transform* t = self->dartboardTransforms[i].get();
        if (!t) continue;
        Tweens::Move(t, self->positions[i], 0.1f).OnComplete([self] {
          if (!self || self->dartboardTransforms.empty()) return;
          self->stickType = StickType::Parent;
          if (Collider* c = self->collider.get()) c->SetEnabled(true);
          self->inCooldown = false;
        });
      }
    };
    if (UtilityRoutines* host = UtilityRoutines::I()) host->DelayedCall(wait, CustomDelegate(self.get(), closeUp));
    else closeUp();
  };
  if (UtilityRoutines* host = UtilityRoutines::I()) host->DelayedCall(0.02f, CustomDelegate(this, send));
  else send();
}

void OneHitDartColumn::ShrinkRemainingDarts() {
  if (Collider* c = collider.get()) c->SetEnabled(false);
  std::vector<Ref<Transform>> remaining;
  // Emptying the list first makes a pending close-up find no boards, so it cannot switch the
  // collider back on during the shrink.
  remaining.swap(dartboardTransforms);
  for (const auto& board : remaining) {
    if (!board) continue;
    Ref<Transform> ref = board;
    Tweens::Scale(board.get(), 0.01f, 0.1f).OnComplete([ref] {
      if (ref) ref->gameObject()->SetActive(false);
    });
  }
}

}  // namespace quiver
