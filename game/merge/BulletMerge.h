#pragma once
// One merge piece: an arrow standing in a board cell, with its tier, its buffs, its states
// (idle, held, dragged, gliding to a target, flying to the bow), its per-physics-step motion and
// its pooled visual. Gifts and mystery boxes derive from it and override every virtual operation.
#include <cstdint>
#include <functional>

#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Ref.h"
#include "engine/scene/Transform.h"
#include "engine/time/Routine.h"

namespace quiver {

class BulletMergeVisual;
class GridElement;
class GridColumn;
class ScaleDown;

class BulletMerge : public engine::Behaviour {
 public:
  enum class State { Idle = 0, HoldTap = 1, HoldDrag = 2, TargetFollowing = 3, ToBow = 4 };

  State CurrentState = State::Idle;
  int32_t Level = 0;  // tier
  bool IsOnFire = false;
  bool IsOnFrost = false;
  bool IsOnLightning = false;
  bool IsTrippled = false;
  bool IsDoubled = false;
  bool IsGrown = false;
  engine::Ref<GridElement> CurrentGridElement;      // the cell the piece belongs to
  engine::Ref<engine::Transform> gridTargetTransform;  // that cell's anchor
  engine::Ref<BulletMergeVisual> bulletVisual;      // pooled, parented to the piece
  engine::Ref<ScaleDown> scaleDown;                 // shrink played on entering the bow
  engine::Ref<engine::GameObject> bulletMergeParticleHolder;
  engine::Ref<engine::GameObject> bulletCanMergeObj;  // shown while an equal piece is held
  int32_t SameElementIndex = 0;
  int32_t CloneCount = 0;
  engine::Ref<engine::Transform> bowTarget;
  engine::Vector3 TargetPos;
  engine::Quaternion TargetRot;
  float yTargetOnHold = 2.f;   // world height of a selected piece
  float yTargetCurrent = 0.f;  // height eased toward this physics step
  bool IsFollowingTargetPos = false;
  bool IsFollowingTargetRot = false;
  int32_t bowBoostCoefficient = 1;
  engine::RoutineHandle toBowRoutine;
  bool CanDowngrade = true;  // one rank-down per piece
  std::function<void()> onTargetReached;                       // once per glide
  std::function<void(BulletMerge*)> onTargetReachedWithBullet;  // glide arrival and bow arrival

  // The board column of the piece's cell, or none without a cell.
  GridColumn* Column() const;

  // Visual back to the pool; the piece is destroyed 0.02 s later.
  virtual void Delete();
  // Places an arrow of the tier in the cell, at its anchor, with a fresh visual. State Idle.
  virtual void Init(int32_t level, GridElement* element);
  // One tier up after a merge, a fill or a step-up raise; reports the tier to the unlocks. It has
  // no top-tier guard: callers keep the tier within the table.
  virtual void UpgradeLevel();
  // The piece moved to an empty cell.
  virtual void SwitchToEmpty();
  virtual void TapOn();
  virtual void HoldStart();
  // Back to Idle at the cell's anchor.
  virtual void HoldFailure();
  virtual bool isBullet() { return true; }

  void SetPosDrag(const engine::Vector3& position);  // only while HoldDrag
  void SetTargetPos(const engine::Vector3& position);
  void SetTargetRot(const engine::Quaternion& rotation);
  void SetPosRotFast(const engine::Vector3& position, const engine::Quaternion& rotation);
  // A clone made by a multiplier buff: the copied piece's tier and cell, starting beside it (to the
  // world left when `left`), then gliding to the target. Its bow boost stays 1 unless the caller
  // copies it.
  void InitOnModifier(BulletMerge* copied, const engine::Vector3& targetPos, const engine::Quaternion& targetRot,
                      bool left);
  // Rank-up buff: one tier up unless at the top tier of the arrow-visual pool; not reported.
  void BuffUpgradeLevel();
  // Rank-down buff: once per piece, never below tier 0.
  void DowngradeLevel();
  // Shows the can-merge marker when this arrow has the held tier and that tier can still merge.
  void HoldABullet(int32_t level);
  void StopHoldingABullet();
  // Flies the piece into the bow's current arrow target along the board's curves.
  void ToBow();
  void SetIsOnFire(bool on);
  void SetIsOnFrost(bool on);
  void SetIsOnLightning(bool on);
  void SetIsTrippled(bool on);
  void SetIsDoubled(bool on);
  void SetIsGrown(bool on) { IsGrown = on; }

 protected:
  void FixedUpdate() override;
  void OnDestroy() override;

  // A visual of the current tier at the piece's pose (none when the pool has none).
  void TakeVisual();
  // The current visual, set to idle, back to the pool.
  void ReturnVisual();

 private:
  static engine::Routine ToBowFlight(engine::Ref<BulletMerge> self);
};

}  // namespace quiver
