#pragma once
// The new-tier panel's rewarded button: a watched advertisement gives the bonus and closes the
// panel; a watch that failed says so and closes it; a show failure leaves it open.
#include "engine/scene/Behaviour.h"
#include "engine/scene/Ref.h"
#include "engine/time/Routine.h"

namespace quiver {

class ArrowUnlockPanel;
class RewardedRequest;

class ArrowUnlockPanelRewardBehaviour : public engine::Behaviour {
 public:
  static constexpr const char* kWatchFailed = "Watch Failed";
  engine::Ref<RewardedRequest> rewardedButton;
  engine::Ref<ArrowUnlockPanel> arrowUnlockPanel;
  engine::RoutineHandle rewardTakenRoutine;

  void OnRewardGranted();
  void OnWatchFailed();

 protected:
  void Start() override;

 private:
  static engine::Routine RewardTaken(engine::Ref<ArrowUnlockPanelRewardBehaviour> self);
};

}  // namespace quiver
