#pragma once
// Locks the game while the device is offline: the full-screen no-connection panel shows and the
// global time scale drops to 0.1 until the connection is back. Created in the loading scene and
// kept across scene loads with its panel. Checks start 30 scaled seconds after it first starts,
// then every 5 real seconds while online and every second while offline.
#include "engine/scene/Behaviour.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Ref.h"
#include "engine/time/Routine.h"

namespace quiver {

class NoInternetBarrier : public engine::Behaviour {
 public:
  bool connectionExist = false;                     // the last check's answer
  engine::Ref<engine::GameObject> noConnectionPanel;  // shown exactly while locked
  bool checking = true;                             // the check loop runs while set
  bool lastState = true;                            // the lock state last applied (true = locked)

  static constexpr float kFirstCheckDelay = 30.f;     // scaled seconds
  static constexpr float kOnlineInterval = 5.f;       // real seconds
  static constexpr float kOfflineInterval = 1.f;      // real seconds
  static constexpr float kLockedTimeScale = 0.1f;

  // One check of the platform's reachability, applied to the lock; returns the answer.
  bool CheckConnection();

 protected:
  void Awake() override;
  void Start() override;

 private:
  // The time scale is written only when the lock state changes, so others may set it meanwhile.
  void ApplyLock(bool locked);
  engine::Routine CheckLoop();
};

}  // namespace quiver
