#pragma once
// Base of every debug control: when to refresh (IsUpdateNeeded, by default never) and what decides
// its activity (ActivityCheck, optional). A refresh hands the check's answer to UpdateActivity.
#include <functional>

#include "engine/scene/Behaviour.h"

namespace brisvane {

class DebugObjectWithStateUpdate : public engine::Behaviour {
 public:
  std::function<bool()> IsUpdateNeeded = [] { return false; };
  std::function<bool()> ActivityCheck;

  // A given isUpdateNeeded replaces the default; the activity check is kept and evaluated at once.
  void InitUpdate(std::function<bool()> isUpdateNeeded, std::function<bool()> activityCheck);
  // UpdateActivity(ActivityCheck()) when there is a check.
  void Refresh();
  virtual void UpdateActivity(bool isActive) { (void)isActive; }

 protected:
  void OnEnable() override { Refresh(); }
};

}  // namespace brisvane
