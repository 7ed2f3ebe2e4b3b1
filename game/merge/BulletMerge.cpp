/*
 * Moves one merge piece through its states and swaps its pooled visual when the tier changes. Init
 * or InitOnModifier gives the piece a tier, a cell and a visual; a tier change hands the old
 * visual back, alters Level, then takes a new one, since the visual is picked by Level.
 * CurrentState decides whether FixedUpdate glides the piece to TargetPos and TargetRot or eases
 * its height toward the cell or the held height. ToBow starts a per-frame routine instead, and
 * both motions report arrival through callbacks.
 */
#include "game/merge/BulletMerge.h"

#include <cmath>

#include "core/mechanics/AsymmetricalBump.h"
#include "core/pools/ObjectPooler.h"
#include "core/pools/BulletPoolTiers.h"
#include "engine/log/Log.h"
#include "engine/math/Mathf.h"
#include "engine/time/Time.h"
#include "game/merge/BulletLevelController.h"
#include "game/merge/BulletMergeVisual.h"
#include "game/merge/ColumnModifierController.h"
#include "game/merge/GridColumn.h"
#include "game/merge/GridElement.h"
#include "game/merge/GridMerge.h"
#include "game/merge/MergeController.h"
#include "game/merge/MergeGunController.h"
#include "game/merge/UnlockStatesManager.h"

using namespace engine;

namespace quiver {

namespace {
int32_t BowBoostOf(int32_t level) {
  BulletLevelController* table = BulletLevelController::I();
  return table ? table->GetBulletBowBoost(level) : 1;
}
}  // namespace

GridColumn* BulletMerge::Column() const {
  if (!CurrentGridElement) return nullptr;
  GridMerge* board = GridMerge::I();
  if (!board) return nullptr;
  const int32_t index = CurrentGridElement->columnIndex;
  // The range is tested while the index is still signed; a negative one cast to size_t would
  // become a huge position.
  if (index < 0 || index >= static_cast<int32_t>(board->columns.size())) return nullptr;
  return board->columns[static_cast<size_t>(index)].get();
}

void BulletMerge::TakeVisual() {
  BulletLevelController* table = BulletLevelController::I();
  const auto type = table ? table->GetBulletVisualType(Level) : ObjectPooler::ObjectType::BulletLVL1Merge;
  // This only forgets the old visual, so a piece that still has one must call ReturnVisual first.
  // It stays empty when the pool gives nothing or the copy lacks the component, which is why the
  // other methods test it before use.
  bulletVisual = {};
  if (GameObject* copy = ObjectPooler::SpawnFromPool(type, transform()->position(), transform()->rotation(), transform()))
    bulletVisual = Ref<BulletMergeVisual>(copy->GetComponent<BulletMergeVisual>());
}

void BulletMerge::ReturnVisual() {
  if (!bulletVisual) return;
  // The idle look is restored before pooling, so the next user doesn't receive a visual in its
  // hold colour.
  bulletVisual->ToIdle();
  if (ObjectPooler* pool = ObjectPooler::Instance.get()) pool->ReturnToPool(bulletVisual->gameObject());
  // Emptying the reference makes a second call do nothing, as when Delete returns the visual and
  // OnDestroy follows.
  bulletVisual = {};
}

void BulletMerge::OnDestroy() {
  // A visual still parented here belongs to the pool and must survive the piece.
  ReturnVisual();
}

void BulletMerge::Delete() {
  ReturnVisual();
  Object::Destroy(gameObject(), 0.02f);
}

void BulletMerge::Init(int32_t level, GridElement* element) {
  CurrentGridElement = Ref<GridElement>(element);
  Level = level;
  bowBoostCoefficient = BowBoostOf(level);
  gridTargetTransform = element ? element->bulletPosTarget : Ref<Transform>{};
  if (gridTargetTransform) {
    transform()->SetPosition(gridTargetTransform->position());
    transform()->SetRotation(gridTargetTransform->rotation());
  }
  // Taken after Level and the pose are set, because both decide which visual is spawned and where.
  TakeVisual();
  if (bulletVisual) {
    bulletVisual->ToIdle();
    bulletVisual->Init();
    bulletVisual->SetLevelTextObj(true);
  }
  CurrentState = State::Idle;
  if (bulletMergeParticleHolder) bulletMergeParticleHolder->SetActive(false);
  if (bulletCanMergeObj) bulletCanMergeObj->SetActive(false);
  // Comes after TakeVisual so that it also reaches the new visual, whose fire object may still be
  // on from earlier use.
  SetIsOnFire(false);
}

void BulletMerge::InitOnModifier(BulletMerge* copied, const Vector3& targetPos, const Quaternion& targetRot, bool left) {
  if (!copied) return;
  Level = copied->Level;
  CurrentGridElement = copied->CurrentGridElement;
  gridTargetTransform = copied->gridTargetTransform;
  ColumnModifierController* buffs = ColumnModifierController::I();
  const float offset = buffs ? buffs->newBulletXOffset : 0.5f;
  Transform* from = copied->transform();
  transform()->SetPosition(from->position() + (left ? Vector3::left() : Vector3::right()) * offset);
  transform()->SetRotation(from->rotation());
  SetTargetPos(targetPos);
  SetTargetRot(targetRot);
  TakeVisual();
  if (bulletVisual) {
    bulletVisual->ToIdle();
    // SetTargetPos and SetTargetRot hide the label too, but they ran before this visual was taken,
    // so it has to be hidden here.
    bulletVisual->SetLevelTextObj(false);
  }
  CurrentState = State::TargetFollowing;
  SetIsOnFire(false);
}

void BulletMerge::UpgradeLevel() {
  // At the top tier the call changes nothing but the log: visual, boost and CurrentState stay as
  // they were.
  if (Level >= GridMerge::TopTier()) {
    Log::Warning("BulletMerge: tier " + std::to_string(Level) + " is the top tier; not raised");
    return;
  }
  ReturnVisual();
  // Level must rise before the three lookups below. A piece of tier 3 becomes 4 here, so the
  // unlock check, the bow boost and the new visual are all for tier 4.
  Level += 1;
  if (UnlockStatesManager* unlocks = UnlockStatesManager::Instance.get()) unlocks->CheckNewArrow(Level);
  bowBoostCoefficient = BowBoostOf(Level);
  TakeVisual();
  if (bulletVisual) bulletVisual->ToIdle();
  if (bulletMergeParticleHolder) {
    // Off and then on, so a holder left active by an earlier merge is activated afresh.
    bulletMergeParticleHolder->SetActive(false);
    bulletMergeParticleHolder->SetActive(true);
  }
  if (bulletVisual) bulletVisual->Merge();
  CurrentState = State::Idle;
}

// Unlike UpgradeLevel this leaves CurrentState alone, so a piece that is gliding when the buff
// hits keeps gliding.
void BulletMerge::BuffUpgradeLevel() {
  if (Level >= GridMerge::TopTier()) return;  // the top tier
  ReturnVisual();
  Level += 1;
  bowBoostCoefficient = BowBoostOf(Level);
  TakeVisual();
  if (bulletVisual) bulletVisual->ToIdle();
  if (bulletMergeParticleHolder) {
    bulletMergeParticleHolder->SetActive(false);
    bulletMergeParticleHolder->SetActive(true);
  }
  // The buff's bump joins whatever bump already runs.
  if (bulletVisual && bulletVisual->mergeBump) bulletVisual->mergeBump->Activate();
}

void BulletMerge::DowngradeLevel() {
  if (!CanDowngrade) return;
  // Spent even at tier 0, where the Max below turns -1 back into 0 and the tier stays the same.
  CanDowngrade = false;
  ReturnVisual();
  Level = Mathf::Max(0, Level - 1);
  TakeVisual();
  if (bulletVisual) bulletVisual->ToIdle();
  // The glide resumes toward the TargetPos and TargetRot last set.
  CurrentState = State::TargetFollowing;
}

void BulletMerge::SwitchToEmpty() {
  if (bulletVisual) bulletVisual->Relocate();
}

void BulletMerge::TapOn() {
  CurrentState = State::HoldTap;
  if (bulletVisual) bulletVisual->ToHold();
}

void BulletMerge::HoldStart() {
  CurrentState = State::HoldDrag;
  if (bulletVisual) bulletVisual->ToHold();
}

void BulletMerge::HoldFailure() {
  CurrentState = State::Idle;
  if (bulletVisual) bulletVisual->ToIdle();
  if (gridTargetTransform) {
    transform()->SetPosition(gridTargetTransform->position());
    transform()->SetRotation(gridTargetTransform->rotation());
  }
}

void BulletMerge::SetPosDrag(const Vector3& position) {
  if (CurrentState == State::HoldDrag) transform()->SetPosition(position);
}

void BulletMerge::SetTargetPos(const Vector3& position) {
  // FixedUpdate tests this state, not the IsFollowing flags, and eases position and rotation
  // together. Setting only one target therefore also pulls the piece toward the last value of the
  // other.
  CurrentState = State::TargetFollowing;
  if (bulletVisual) bulletVisual->SetLevelTextObj(false);
  TargetPos = position;
  IsFollowingTargetPos = true;
}

void BulletMerge::SetTargetRot(const Quaternion& rotation) {
  CurrentState = State::TargetFollowing;
  if (bulletVisual) bulletVisual->SetLevelTextObj(false);
  TargetRot = rotation;
  IsFollowingTargetRot = true;
}

void BulletMerge::SetPosRotFast(const Vector3& position, const Quaternion& rotation) {
  transform()->SetPosition(position);
  transform()->SetRotation(rotation);
}

void BulletMerge::HoldABullet(int32_t level) {
  // isBullet is virtual, so derived pieces can opt out of the marker even when their Level
  // matches.
  if (!isBullet() || Level != level) return;
  if (level < GridMerge::TopTier() && bulletCanMergeObj) bulletCanMergeObj->SetActive(true);
}

void BulletMerge::StopHoldingABullet() {
  if (isBullet() && bulletCanMergeObj) bulletCanMergeObj->SetActive(false);
}

void BulletMerge::SetIsOnFire(bool on) {
  // The flag is kept even without a visual; the visual is only told when there is one.
  IsOnFire = on;
  if (bulletVisual) bulletVisual->SetFire(on);
}

void BulletMerge::SetIsOnFrost(bool on) {
  IsOnFrost = on;
  if (bulletVisual) bulletVisual->SetFrost(on);
}

void BulletMerge::SetIsOnLightning(bool on) {
  IsOnLightning = on;
  if (bulletVisual) bulletVisual->SetLightning(on);
}

void BulletMerge::SetIsTrippled(bool on) {
  IsTrippled = on;
  if (bulletVisual) bulletVisual->SetTrippled(on);
}

void BulletMerge::SetIsDoubled(bool on) {
  IsDoubled = on;
  if (bulletVisual) bulletVisual->SetDoubled(on);
}

void BulletMerge::FixedUpdate() {
  GridMerge* board = GridMerge::I();
  const float damping = board ? board->bulletDamping : 8.f;
  // Exponential easing: k is the share of the remaining distance covered in this step, independent
  // of the step rate. With damping 8 and a step of 0.02 s, k = 1 - e^-0.16, about 0.15. Zero
  // damping gives k = 0 and no motion; a negative one gives 1, a jump straight to the target.
  float k = damping < 0.f ? 1.f : 1.f - std::exp(-damping * Time::deltaTime());
  k = Mathf::Clamp01(k);
  Transform* t = transform();
  if (CurrentState == State::TargetFollowing) {
    t->SetPosition(Vector3::LerpUnclamped(t->position(), TargetPos, k));
    t->SetRotation(Quaternion::Slerp(t->rotation(), TargetRot, k));
    if (Vector3::Distance(t->position(), TargetPos) < 0.1f) {
      // Cleared before the call, so a callback may set the next one.
      if (auto reached = std::move(onTargetReached)) {
        // A moved-from std::function has an unspecified value, so it is emptied explicitly to keep
        // the callback from firing again next step.
        onTargetReached = nullptr;
        reached();
      }
      if (auto reached = std::move(onTargetReachedWithBullet)) {
        onTargetReachedWithBullet = nullptr;
        reached(this);
      }
    }
    // Arrival doesn't end the state; the piece keeps easing toward its target until a callback or
    // another call changes CurrentState.
    return;
  }
  MergeController* input = MergeController::I();
  const bool lifted =
      input && input->HoldingState == MergeController::State::Tapping && CurrentState == State::HoldDrag;
  if (lifted) {
    yTargetCurrent = yTargetOnHold;
  } else if (gridTargetTransform) {
    yTargetCurrent = gridTargetTransform->position().y;
  } else {
    return;  // no cell to settle onto
  }
  Vector3 p = t->position();
  // Only the height is eased here; x and z stay where dragging or placement put them. From y = 0
  // toward 2 with k = 0.15, the first step reaches 0.3.
  p.y += (yTargetCurrent - p.y) * k;
  t->SetPosition(p);
}

void BulletMerge::ToBow() {
  CurrentState = State::ToBow;
  if (bulletVisual) bulletVisual->SetLevelTextObj(false);
  IsFollowingTargetPos = false;
  IsFollowingTargetRot = false;
  MergeGunController* guns = MergeGunController::I();
  bowTarget = guns ? guns->currentArrowTarget : Ref<Transform>{};
  // A flight still running would write the same transform as the new one, so it is stopped first.
  if (toBowRoutine.IsRunning()) StopRoutine(toBowRoutine);
  toBowRoutine = StartRoutine(ToBowFlight(Ref<BulletMerge>(this)), "ToBow");
}

// Static, with a Ref instead of this, so the routine can notice after a wait that the piece was
// destroyed. Curves and end pose are read once at the start, so a bow that moves during the flight
// isn't followed.
Routine BulletMerge::ToBowFlight(Ref<BulletMerge> self) {
  if (!self) co_return;
  GridMerge* board = GridMerge::I();
  const float duration = board ? board->toBowTotalDuration : 1.f;
  const float scaleMlp = board ? board->toBowScaleMlp : 1.3f;
  const AnimationCurve posCurve = board ? board->toBowPosCurve : AnimationCurve::Linear(0.f, 0.f, 1.f, 1.f);
  const AnimationCurve rotCurve = board ? board->toBowRotCurve : AnimationCurve::Linear(0.f, 0.f, 1.f, 1.f);
  const AnimationCurve scaleCurve = board ? board->toBowScaleCurve : AnimationCurve::Linear(0.f, 0.f, 1.f, 1.f);
  Transform* t = self->transform();
  const Vector3 startPos = t->position();
  const Quaternion startRot = t->rotation();
  const Vector3 startScale = t->localScale();
  // Without a bow target the piece ends where it stands.
  const Vector3 endPos = self->bowTarget ? self->bowTarget->position() : startPos;
  const Quaternion endRot = self->bowTarget ? self->bowTarget->rotation() : startRot;
  const Vector3 endScale = startScale * scaleMlp;
  auto apply = [&](float u) {
    t->SetPosition(startPos + (endPos - startPos) * posCurve.Evaluate(u));
    t->SetRotation(Quaternion::SlerpUnclamped(startRot, endRot, rotCurve.Evaluate(u)));
    t->SetLocalScale(startScale + (endScale - startScale) * scaleCurve.Evaluate(u));
  };
  float time = 0.f;
  while (duration > 0.f && time <= duration) {
    apply(time / duration);
    co_await WaitForEndOfFrame{};
    // Must come before t or self is touched again, since the piece may have gone during the wait.
    if (!self) co_return;
    time += Time::deltaTime();
  }
  // Lands exactly on the end of the curves, because frame times rarely sum to the duration. With a
  // duration of 1 and frames of 0.3 s, the loop applies 0, 0.3, 0.6 and 0.9, then stops at 1.2. A
  // duration of zero or less skips the loop and jumps here.
  apply(1.f);
  if (self->onTargetReachedWithBullet) self->onTargetReachedWithBullet(self.get());
}

}  // namespace quiver
