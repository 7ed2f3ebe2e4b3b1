#pragma once
// The record of one consent-form display handed to analytics when the form closes.
#include "sdk/analytics/AdActionParams.h"

namespace brisvane {

struct CmpInfo final : ICmpInfo {
  CmpInfo(int num, double createdRealtime) : createdRealtime(createdRealtime) { Num = num; }
  // Real seconds at creation; Time is measured from here to the form's close.
  double createdRealtime = 0.0;
};

}  // namespace brisvane
