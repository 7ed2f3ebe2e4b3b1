#pragma once
// The Facebook service as other SDK code sees it.
#include "sdk/analytics/IAnalytics.h"

namespace brisvane {

class IFacebookAnalytics : public virtual IAnalytics {};

}  // namespace brisvane
