#pragma once
// Switches a rewarded button between its advertisement look and its token look and spends the
// token. The spend is decided in one step against the stored count, so two converters clicked in
// the same frame for one token give one reward; a host deactivated during the spend still pays a
// token it has taken, and takes none it has not.
#include "engine/scene/Behaviour.h"
#include "engine/scene/Ref.h"
#include "engine/time/Routine.h"
#include "game/economy/GenericSkipItIcon.h"
#include "game/economy/ISkipItCountListener.h"

namespace quiver {

class GenericRewardedButton;
class RewardedButtonStateBehaviour;

class GenericSkipItConverter : public engine::Behaviour, public ISkipItCountListener {
 public:
  int skipItCost = 1;
  bool isSkipItConverted = false;
  engine::Ref<GenericSkipItIcon> skipItIcon;
  engine::Ref<GenericRewardedButton> genericRewardedButton;
  engine::Ref<RewardedButtonStateBehaviour> rewardedButtonStateBehaviour;
  bool skipItEnabled = false;
  engine::RoutineHandle skipItUseRoutine;

  static constexpr float kPostSpendDelay = 0.3f;
  static constexpr const char* kNotEnoughLog = "Hasnt got enough skip it returning to ad version";

  bool CheckEnoughSkipIt();
  void UseSkipIt();
  void UpdateSkipItCount(int count) override;
  virtual void ConvertSkipIt();
  virtual void ConvertAdVersion();
  virtual void CallSuccessAction();
  bool IsSpending() const { return spending_; }

 protected:
  void OnEnable() override;
  void OnDisable() override;
  // The token path ended without a spend.
  virtual void SpendFailed();
  void ShowTokenLook(bool token);

 private:
  engine::Routine UseSkipItRoutine();
  bool spending_ = false;  // a spend was started and its success not yet delivered
  bool spent_ = false;     // ... and the token is already taken
};

}  // namespace quiver
