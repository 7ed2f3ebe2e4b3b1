/*
 * Stores a control's two predicates and passes the activity check's answer to UpdateActivity;
 * without a check, Refresh() does nothing.
 */
#include "sdk/debug/DebugObjectWithStateUpdate.h"

namespace brisvane {

void DebugObjectWithStateUpdate::InitUpdate(std::function<bool()> isUpdateNeeded, std::function<bool()> activityCheck) {
  if (isUpdateNeeded) IsUpdateNeeded = std::move(isUpdateNeeded);
  ActivityCheck = std::move(activityCheck);
  Refresh();
}

void DebugObjectWithStateUpdate::Refresh() {
  if (ActivityCheck) UpdateActivity(ActivityCheck());
}

}  // namespace brisvane
