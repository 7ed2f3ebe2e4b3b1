#pragma once
// The Facebook service: initialises the client with limited data use and the advertiser switches
// from the tracking flag, and reports once the client calls back. No event reaches Facebook.
#include <memory>

#include "sdk/analytics/AbstractAnalyticsService.h"
#include "sdk/facebook/IFacebookAnalytics.h"

namespace brisvane {

class FacebookAnalyticsService final : public AbstractAnalyticsService,
                                       public IFacebookAnalytics,
                                       public std::enable_shared_from_this<FacebookAnalyticsService> {
 public:
  void Initialize(bool isTrackingEnabled) override;
  std::string ServiceName() const override { return "Facebook"; }
  int Priority() const override { return 0; }
  // Straight to SendEventToService, without the base's name and filter checks.
  void SendEvent(const std::string& eventName, const VariantMap* properties, bool force) override;
  using IAnalytics::SendEvent;
  void SetFBAdvertiserTracking(bool value);

 protected:
  std::shared_ptr<IEventFilter> EventFilter() const override;
  void SendEventToService(const std::string& eventName, const VariantMap* properties, bool force) override;

 private:
  void CompleteInitialization(bool isTrackingEnabled);
  void SetDataProcessingOptions();
};

}  // namespace brisvane
