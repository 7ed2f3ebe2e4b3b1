#pragma once
// SDK start-up ("bv_sdk_init") and consent choice ("cmp_choice"), both forced. The foreground
// event and the consent-update try-show are not sent to OrmAnalytics.
#include "sdk/analytics/AbstractUserAnalytics.h"

namespace brisvane {

class OrmAnalyticsUser final : public AbstractUserAnalytics {
 public:
  using AbstractUserAnalytics::AbstractUserAnalytics;

  void SendBrisvaneSdkInited(const IBrisvaneInitInfo& initInfo) override;
  void SendCmpClosed(const ICmpInfo& info) override;
  void SendTryShowUpdateCmp(int) override {}
  void SendAppForeground() override {}
};

}  // namespace brisvane
