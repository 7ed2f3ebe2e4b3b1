#pragma once
// The end of a level: watches the groups that guard the chest; when all are dead it blasts their
// bodies away and shows the chest. The chest's opening records a completed level end, then wins
// the level, first unlocks the next column buff or bow tier, or lets the player run on.
#include <functional>
#include <vector>

#include "engine/scene/Behaviour.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Ref.h"
#include "engine/scene/Transform.h"

namespace quiver {

class IEnemyGroup;
class LevelEndTreasure;

class LevelEnd : public engine::Behaviour {
 public:
  engine::Ref<LevelEndTreasure> treasure;
  engine::Ref<engine::GameObject> treasureObj;  // shown when the guards are dead
  std::vector<IEnemyGroup*> groups;             // the guards (set before it wakes)
  std::vector<IEnemyGroup*> aliveGroups;
  bool isAllGroupsDead = false;
  float explosionForce = 10.f, explosionRange = 20.f, explosionUpwardsModifier = 0.6f;
  float treasureOpenTreasureDelay = 1.f;
  bool winOnTreasureOpen = true;
  float treasureOpenWinDelay = 1.f;
  float targetSpeed = 3.f;  // the run speed when the player runs on
  bool isGivingModifier = false;
  bool isBossLevel = false;
  engine::Ref<engine::Transform> bossCam;
  bool isUsed = false;
  // The merge phase's unlocks: the next column buff, or else the next base bow tier; each answers
  // whether it unlocked something (the unlock panel then carries the win on). Unset: nothing left.
  std::function<bool()> unlockNextModifier;
  std::function<bool()> unlockNextBaseBow;

  void OnTreasureOpen();
  void OnAllDead(IEnemyGroup* group);
  void AllGroupsDead();

 protected:
  void Start() override;

 private:
  void RunOn();
};

}  // namespace quiver
