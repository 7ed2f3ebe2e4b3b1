#pragma once
// One rewarded advertisement asked for by a board item or a panel: connectivity, availability,
// show, and the result handed to the given actions. It ends in every case: a result that never
// comes is taken as a failed watch after `resultTimeout` real seconds.
#include <functional>
#include <string>

#include "engine/scene/Behaviour.h"
#include "engine/scene/Ref.h"
#include "engine/time/Routine.h"
#include "game/ads/IAdCompleted.h"

namespace quiver {

class RewardedRequest : public engine::Behaviour, public IAdCompleted {
 public:
  static constexpr const char* kNetworkNotFound = "Network Not Found!";
  static constexpr const char* kAdNotLoaded = "Ad not loaded!";

  std::string placement;
  float resultTimeout = 90.f;
  std::function<void()> preAction;
  std::function<void()> onSuccess;
  std::function<void()> onWatchFailed;  // closed before the reward
  std::function<void()> onShowFailed;   // offline, not loaded, or failed to show

  // Starts the flow unless one runs.
  void Click();
  bool Running() const { return running_; }
  void OnAdComplete(AdCompleteStatus status) override;

 private:
  static engine::Routine Flow(engine::Ref<RewardedRequest> self);
  bool running_ = false;
  bool answered_ = false;
  AdCompleteStatus status_ = AdCompleteStatus::NONE;
};

}  // namespace quiver
