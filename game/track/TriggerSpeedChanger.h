#pragma once
// Changes the run speed inside an area: on every counted enter a net speed replaces the base speed
// (dropping every multiplier), or the multiplier joins the run's product; leaving takes it off
// again. A non-stop area keeps the player running with the finger up.
#include "game/track/LayerTrigger.h"

namespace quiver {

class TriggerSpeedChanger : public LayerTrigger {
 public:
  float speedMlp = 1.f;
  bool netSpeedChanger = false;
  float newNetSpeed = 7.f;
  bool affectCamera = true;
  bool changeImmediately = true;
  bool useCustomAccelerationPeriod = false;
  float accelerationPeriod = 0.1f;
  bool nonStopArea = false;
  bool removeOnExit = true;

  TriggerSpeedChanger() { canMultipleActivate = true; }
  void OnTriggerExit(engine::Collider* other) override;
  bool IsApplied() const { return applied_; }
  // A net changer drops every applied multiplier: the ones applied forget theirs.
  static void DropAll();

 protected:
  void Fire(engine::Collider* other) override;
  void OnDestroy() override;

 private:
  void Remove();
  bool applied_ = false;
};

}  // namespace quiver
