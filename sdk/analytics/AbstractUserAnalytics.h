#pragma once
// Base of the user reporters: the device profile ("application_start", forced) and the time
// spent in the background ("app_fg" with "time_in_bg" in seconds, 2 decimals). The background
// time is measured on the engine's monotonic clock; a return to the foreground with no move to
// the background noted sends nothing. The SDK-initialised and consent hooks do nothing here.
#include <memory>
#include <optional>
#include <string>

#include "sdk/analytics/AnalyticsInterfaces.h"
#include "sdk/analytics/IAnalytics.h"

namespace brisvane {

class AbstractUserAnalytics : public IAnalyticsUser {
 public:
  explicit AbstractUserAnalytics(std::shared_ptr<IAnalytics> analytics) : analytics(std::move(analytics)) {}

  virtual std::string UserInfoEventName() const { return "application_start"; }
  virtual std::string AppForegroundEventName() const { return "app_fg"; }
  virtual std::string TimeInBackgroundParameter() const { return "time_in_bg"; }

  void SendUserInfo(const IUserAnalyticsInfo* userAnalyticsInfo, const VariantMap& data) override;
  void SendAppBackground() override;
  void SendAppForeground() override;
  void SendBrisvaneSdkInited(const IBrisvaneInitInfo&) override {}
  void SendCmpClosed(const ICmpInfo&) override {}
  void SendTryShowUpdateCmp(int) override {}

  // Real seconds at the last move to the background, until the return.
  const std::optional<double>& backgroundSince() const { return backgroundSince_; }

 protected:
  std::shared_ptr<IAnalytics> analytics;

 private:
  std::optional<double> backgroundSince_;
};

}  // namespace brisvane
