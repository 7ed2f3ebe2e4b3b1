#pragma once
// The look of a rewarded button: offline, loading (polling every 2 s for a loaded advertisement),
// or ready (pulsing; the poll has ended). Driven by the facade's connection broadcasts.
#include <string>

#include "engine/math/Vector3.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Ref.h"
#include "engine/scene/Transform.h"
#include "engine/time/Routine.h"

namespace quiver {

class RewardedButtonStateBehaviour : public engine::Behaviour {
 public:
  engine::Ref<engine::GameObject> adReadyObject;
  engine::Ref<engine::GameObject> adLoadingObject;
  engine::Ref<engine::GameObject> offlineObject;
  bool currentState = true;
  bool initialized = false;
  engine::RoutineHandle checkRewardedAdRoutine;
  std::string placementName = "default";
  bool bumpOnAdReady = false;
  engine::Ref<engine::Transform> bumpObject;
  bool isBumping = false;
  engine::Vector3 buttonScale0 = engine::Vector3::one();

  static constexpr float kPollPeriod = 2.f;

  void Initialize();
  void NetworkStateUpdate(bool state);

 protected:
  void Awake() override;
  void OnEnable() override;
  void OnDestroy() override;

 private:
  engine::Routine CheckRewardedAdRoutine();
  void StopPulse();
  static void Show(const engine::Ref<engine::GameObject>& object, bool shown) {
    if (object) object->SetActive(shown);
  }
};

}  // namespace quiver
