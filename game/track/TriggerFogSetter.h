#pragma once
// Sets the scene's fog distances and, optionally, eases the main camera's far plane to a new
// distance over a short period.
#include "engine/time/Routine.h"
#include "game/track/LayerTrigger.h"

namespace quiver {

class TriggerFogSetter : public LayerTrigger {
 public:
  float newStart = 0.f;
  float newEnd = 100.f;
  bool isChangingClipping = false;
  float newFar = 1000.f;
  float setPeriod = 0.1f;

 protected:
  void Fire(engine::Collider* other) override;

 private:
  engine::Routine MoveFar();
};

}  // namespace quiver
