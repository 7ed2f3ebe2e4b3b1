#pragma once
// One body part of the limb boss: hit points shown divided by 10, a hit flash, the muscles
// directly attached to it, and limbs whose damage it shares. At 0 hit points it is cut off the
// puppet with everything below it, turns grey and disappears.
#include <cstdint>
#include <vector>

#include "core/modules/EffectModuleMaterialPropertyLerpColor.h"
#include "engine/physics/Collider.h"
#include "engine/puppet/MuscleCollisionBroadcaster.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/Event.h"
#include "engine/scene/Ref.h"
#include "engine/time/Routine.h"
#include "engine/ui/WorldText.h"

namespace quiver {

class EnemyBossLimbController;

class EnemyBossLimb : public engine::Behaviour {
 public:
  engine::Ref<engine::Collider> col;
  engine::Ref<engine::MuscleCollisionBroadcaster> colBroadcaster;
  engine::Ref<EffectModuleMaterialPropertyLerpColor> flash;
  int32_t health = 1;
  engine::Ref<engine::WorldText> text;  // optional
  std::vector<int32_t> immediateChildren;
  // Limbs whose damage this limb shares. They must not list this limb in turn, directly or through
  // others: such a link is refused at start with an error line.
  std::vector<engine::Ref<EnemyBossLimb>> otherLimbsToHealth;
  engine::Event<int32_t> getDamaged;
  engine::Event<> onHealthUpdate;
  bool isSevered = false;
  engine::Ref<EnemyBossLimbController> limbController;
  engine::RoutineHandle destroyRoutine;

  void GetDamaged(int32_t tempDamage);
  void SetHealth(int32_t to);
  void Die();
  void Sever();
  void SeverImmediateChildren();
  void SetGray();
  void UpdateText();
  void SetTextEnabled(bool on = true);
  void DestRoySht();
  void StopDestroy() { StopRoutine(destroyRoutine); }
  int32_t MuscleIndex() const { return colBroadcaster ? colBroadcaster->muscleIndex : -1; }

 protected:
  void Start() override;

 private:
  // Whether `target` shares damage from `from`, through the lists (the link from -> ... -> target).
  static bool Reaches(const EnemyBossLimb* from, const EnemyBossLimb* target, int depth);
  engine::Routine ShrinkAway();
  bool started_ = false;
  bool passing_ = false;  // inside GetDamaged or UpdateText: a loop that slipped through stops here
};

}  // namespace quiver
