#pragma once
// The one rewarded flow of the game's buttons: a click checks the connection, checks that a
// rewarded advertisement is loaded for the placement, shows it through the facade and ends in
// exactly one of the owner's callbacks. In token mode a skip-it token pays instead.
//
// Every wait on the facade is bounded: a connectivity answer or an advertisement result that never
// comes (a check replaced by another caller's, the listener place taken by another flow) ends the
// flow after its time-out, so the button is never left busy until the scene reloads.
//
// A button hidden while its advertisement is on its way stays the facade's listener: the result
// that arrives later still ends the flow in its callback, so a watched advertisement always pays.
#include <functional>
#include <string>

#include "engine/scene/Behaviour.h"
#include "engine/scene/Ref.h"
#include "engine/time/Routine.h"
#include "engine/ui/Button.h"
#include "game/ads/IAdCompleted.h"

namespace quiver {

class GenericSkipItConverter;
class RewardedButtonStateBehaviour;

class GenericRewardedButton : public engine::Behaviour, public IAdCompleted {
 public:
  using Action = std::function<void()>;

  engine::Ref<engine::Button> button;
  engine::Ref<engine::Button> continueWithoutWatchButton;
  engine::Ref<RewardedButtonStateBehaviour> stateBehaviour;
  float postClickDelay = 0.1f;
  float postAdDelay = 0.02f;
  Action preAction;
  Action successAction;
  Action showFailAction;
  Action watchFailAction;
  engine::RoutineHandle clickedRewardedRoutine;
  bool canContinue = false;
  bool rewardGained = false;
  std::string placementName;
  bool skipItMode = false;
  engine::Ref<GenericSkipItConverter> skipItConverter;
  bool useLock = false;
  // Unscaled seconds the flow waits for the connectivity answer (then reads as offline) and for
  // the advertisement's result (then reads as closed without a reward).
  float connectionWaitTimeout = 10.f;
  float adResultWaitTimeout = 120.f;

  static constexpr const char* kOfflineText = "Network Not Found!";
  static constexpr const char* kNotLoadedText = "Ad not loaded!";
  static constexpr float kMessagePeriod = 2.f;

  void OnClickRewarded();
  void OnAdComplete(AdCompleteStatus status) override;
  void ToggleSkipItMode(bool newMode, GenericSkipItConverter* converter);
  void ClickedOnSkipItMode();
  // The token was spent: ends the flow and pays.
  void CallSuccessAction();
  // The token path ended without a spend (too few tokens, the converter went away).
  void EndSkipItWithoutSpend();
  bool IsBusy() const { return busy_; }

  // The placement the button and its look agree on.
  void SyncPlacementName();

  // Routes the flow's four endings to `owner`'s members for as long as the owner lives.
  template <class Owner>
  void ConnectTo(Owner* owner, void (Owner::*pre)(), void (Owner::*success)(), void (Owner::*watchFail)(),
                 void (Owner::*showFail)()) {
    const engine::Ref<Owner> self(owner);
    auto call = [self](void (Owner::*member)()) -> Action {
      return [self, member] {
        if (Owner* alive = self.get()) (alive->*member)();
      };
    };
    preAction = call(pre);
    successAction = call(success);
    watchFailAction = call(watchFail);
    showFailAction = call(showFail);
  }

 protected:
  void Start() override;
  void OnDisable() override;

 private:
  engine::Routine ClickedRewardedRoutine();
  void EndFlow();
  // Ends the flow by its result: success or watch failure.
  void FinishWithResult();
  static void Call(const Action& action) {
    if (action) action();
  }

  bool busy_ = false;
  bool listening_ = false;        // added to button's click
  bool awaitingResult_ = false;   // the advertisement is showing; its result has not come
  bool detached_ = false;         // hidden while awaiting: the routine is gone, OnAdComplete ends the flow
  double resultDeadline_ = 0.0;   // real time after which an awaited result counts as lost
};

}  // namespace quiver
