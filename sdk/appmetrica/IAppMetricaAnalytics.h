#pragma once
// The AppMetrica service as other SDK code sees it.
#include "sdk/analytics/IAnalytics.h"

namespace brisvane {

class IAppMetricaAnalytics : public virtual IAnalytics {};

}  // namespace brisvane
