/*
 * Drives the level end through two events: group deaths empty aliveGroups until a blast is
 * scheduled, and the chest's onOpen leads to a win, an unlock or the player running on. The blast
 * and the win go through UtilityRoutines after a delay, or run at once when no host exists. Their
 * callbacks hold a Ref and test it first, since this object may be destroyed while they wait.
 */
#include "game/runner/LevelEnd.h"

#include <algorithm>

#include "core/base/UtilityRoutines.h"
#include "core/sound/SoundModule.h"
#include "engine/log/Log.h"
#include "game/common/GameStates.h"
#include "game/common/IEnemyGroup.h"
#include "game/levels/LevelMatrixHolder.h"
#include "game/runner/LevelEndTreasure.h"
#include "game/runner/PlayerMovementController.h"

using namespace engine;

namespace quiver {

void LevelEnd::Start() {
  aliveGroups = groups;
  Ref<LevelEnd> self(this);
  for (IEnemyGroup* g : groups)
    if (g)
      g->AllDeadEvent().Add(this, [self](IEnemyGroup* dead) {
        if (self) self->OnAllDead(dead);
      });
  if (treasure)
    treasure->onOpen.Add(this, [self] {
      if (self) self->OnTreasureOpen();
    });
}

void LevelEnd::OnAllDead(IEnemyGroup* group) {
  if (isAllGroupsDead) return;
  auto it = std::find(aliveGroups.begin(), aliveGroups.end(), group);
  // A group already removed stops here. This also covers the blast delay: isAllGroupsDead is still
  // false then, but a repeated event cannot schedule a second blast.
  if (it == aliveGroups.end()) return;
  aliveGroups.erase(it);
  if (aliveGroups.empty()) AllGroupsDead();
}

void LevelEnd::AllGroupsDead() {
  Ref<LevelEnd> self(this);
  auto blast = [self] {
    if (!self) return;
    self->isAllGroupsDead = true;
    const Vector3 from = self->treasureObj ? self->treasureObj->transform()->position() : self->transform()->position();
    for (IEnemyGroup* g : self->groups)
      if (g) g->BlastBodies(from, self->explosionForce, self->explosionRange, self->explosionUpwardsModifier);
    // The chest object is shown after the bodies are pushed away from its position.
    if (self->treasureObj) self->treasureObj->SetActive(true);
  };
  if (UtilityRoutines* host = UtilityRoutines::I())
    host->DelayedCall(treasureOpenTreasureDelay, blast);
  else
    blast();
}

void LevelEnd::RunOn() {
  if (PlayerMovementController* player = PlayerMovementController::I()) {
    player->targetSpeed = targetSpeed;
    player->StartHopping();
  }
}

void LevelEnd::OnTreasureOpen() {
  if (isUsed) return;
  // Set before anything else runs, so a second opening neither records the level again nor
  // schedules another win.
  isUsed = true;
  if (LevelMatrixHolder* matrix = LevelMatrixHolder::Instance()) {
    if (isBossLevel)
      matrix->BossLevelCompleted();
    else
      matrix->HexaEndCompleted();
  }
  if (!winOnTreasureOpen) {
    RunOn();
    return;
  }
  Ref<LevelEnd> self(this);
  auto win = [self] {
    if (!self) return;
    GameStates* states = GameStates::I();
    // With shooterFirst the player runs on, and neither the unlocks nor the win below are reached.
    if (states && states->shooterFirst) {
      self->RunOn();
      return;
    }
    bool unlocked = false;
    if (self->isGivingModifier) {
      Log::Info("Unlocking modifier");
      unlocked = self->unlockNextModifier && self->unlockNextModifier();
      // The bow tier is tried only if the modifier call is unset or returned false, so one opening
      // grants at most one unlock.
      if (!unlocked) unlocked = self->unlockNextBaseBow && self->unlockNextBaseBow();
      if (SoundModule* sound = SoundModule::Instance.get()) sound->PlayClip(SoundModule::SoundPlayableType::LevelComplete, 1.f);
    }
    if (unlocked) return;  // the unlock panel carries the win on
    if (states) states->BigWin();
  };
  // With the default delay of 1, a boss level waits 2 and others wait 1.
  const float delay = treasureOpenWinDelay + (isBossLevel ? 1.f : 0.f);
  if (UtilityRoutines* host = UtilityRoutines::I())
    host->DelayedCall(delay, win);
  else
    win();
}

}  // namespace quiver
