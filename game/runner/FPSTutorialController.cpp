/*
 * Holds an enemy group back until the player touches the screen. StartWaiting stores the group and
 * shows the prompt, Update watches the first finger, and End brings in the crosshair, lets enemies
 * move and activates the group, while the prompt is hidden a little later. isWaiting gates this
 * cycle, so a second StartWaiting during a wait is ignored.
 */
#include "game/runner/FPSTutorialController.h"

#include "core/base/UtilityRoutines.h"
#include "engine/input/Input.h"
#include "engine/time/Time.h"
#include "game/common/EnemyTuning.h"
#include "game/common/IEnemyGroup.h"
#include "game/runner/PlayerMovementController.h"
#include "game/runner/PlayerShooter.h"

using namespace engine;

namespace quiver {

void FPSTutorialController::Awake() {
  if (tutorialObj) tutorialObj->SetActive(false);
  if (PlayerShooter* shooter = PlayerShooter::I(); shooter && shooter->crosshairT)
    shooter->crosshairT->gameObject()->SetActive(false);
}

void FPSTutorialController::FPSStarted() {
  Ref<GameObject> obj = tutorialObj;
  if (UtilityRoutines* host = UtilityRoutines::I())
    host->DelayedCall(openDelay, [obj] {
      if (obj) obj->SetActive(true);
    });
}

void FPSTutorialController::StartWaiting(IEnemyGroup* newGroup) {
  if (isWaiting) return;
  isWaiting = true;
  // Only a finger already down needs a start time, since a later touch ends the wait at once. Held
  // from 10.0 with inputDelay 0.8, it ends at 10.8.
  if (Input::touchCount() > 0) startTime = Time::time();
  enemyGroup = newGroup;
  // A group that is not a Behaviour gives a null owner here, and End then skips it.
  enemyGroupOwner = Ref<Behaviour>(dynamic_cast<Behaviour*>(newGroup));
  if (tutorialObj) tutorialObj->SetActive(true);
}

void FPSTutorialController::Update() {
  if (!isWaiting || Input::touchCount() == 0) return;
  const Touch finger = Input::GetTouch(0);
  if (finger.down || (finger.held && Time::time() - startTime >= inputDelay)) End();
}

void FPSTutorialController::End() {
  isWaiting = false;
  Ref<GameObject> obj = tutorialObj;
  if (UtilityRoutines* host = UtilityRoutines::I())
    host->DelayedCall(yaziDelay, [obj] {
      if (obj) obj->SetActive(false);
    });
  if (PlayerShooter* shooter = PlayerShooter::I(); shooter && shooter->crosshairT) {
    shooter->crosshairT->SetLocalScale(Vector3::one() * crosshairFirstScale);
    shooter->crosshairT->gameObject()->SetActive(true);
  }
  if (EnemyTuning* enemies = EnemyTuning::I()) enemies->canFreakingMove = true;
  // The group's owner is checked: a group destroyed meanwhile is not called.
  IEnemyGroup* group = enemyGroupOwner ? enemyGroup : nullptr;
  if (group) {
    group->ActivateGroup();
    // A group with nobody left to shoot would hold the player up, so the run resumes straight
    // away.
    if (group->AreAllEnemiesDead())
      if (PlayerMovementController* player = PlayerMovementController::I()) {
        player->targetSpeed = 8.f;
        player->StartHopping();
      }
  }
}

}  // namespace quiver
