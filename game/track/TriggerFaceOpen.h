#pragma once
// Shows the boss's face when the player reaches it; stays armed while there is no boss.
#include "engine/log/Log.h"
#include "game/enemies/Boss.h"
#include "game/track/LayerTrigger.h"

namespace quiver {

class TriggerFaceOpen : public LayerTrigger {
 public:
  void OnTriggerEnter(engine::Collider* other) override {
    if (didActivate || !Counts(other)) return;
    Boss* boss = Boss::Instance.get();
    if (!boss) {
      engine::Log::Info("Boss is null");
      return;
    }
    didActivate = true;
    if (boss->faceObj) boss->faceObj->SetActive(true);
    if (boss->textObj) boss->textObj->SetActive(false);
  }

 protected:
  void Fire(engine::Collider*) override {}
};

}  // namespace quiver
