#pragma once
// The tap-to-shoot prompt at the start of the shooting phase: shown while it waits, it ends on the
// first touch (or a finger held for inputDelay) and releases its enemy group.
#include "core/base/Singleton.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Ref.h"

namespace quiver {

class IEnemyGroup;

class FPSTutorialController : public Singleton<FPSTutorialController> {
 public:
  engine::Ref<engine::GameObject> tutorialObj;
  float openDelay = 0.f;
  float yaziDelay = 1.f;   // seconds the prompt stays after the touch
  float inputDelay = 0.8f;
  float crosshairFirstScale = 2.f;
  IEnemyGroup* enemyGroup = nullptr;
  engine::Ref<engine::Behaviour> enemyGroupOwner;  // the group's component: a vanished group is none
  bool isWaiting = false;
  float startTime = 0.f;

  void FPSStarted();
  void StartWaiting(IEnemyGroup* newGroup);
  bool IsWaiting() const { return isWaiting; }

 protected:
  void Awake() override;
  void Update() override;

 private:
  void End();
};

}  // namespace quiver
