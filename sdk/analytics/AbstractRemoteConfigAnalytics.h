#pragma once
// Base of the remote-configuration reporters, each event with "source" = the remote service:
// "test_event", "remote_config_request", "remote_config_response" and "remote_config_update"
// (with "config_params"), "remote_config_response_error" (with "error_type"). A/B properties
// do nothing here.
#include <map>
#include <memory>
#include <string>

#include "sdk/analytics/AnalyticsInterfaces.h"
#include "sdk/analytics/IAnalytics.h"

namespace brisvane {

class AbstractRemoteConfigAnalytics : public IRemoteConfigAnalytics {
 public:
  explicit AbstractRemoteConfigAnalytics(std::shared_ptr<IAnalytics> analytics) : analytics(std::move(analytics)) {}

  void SendFilterTestEvent(const std::string& serviceName) override;
  void SendRemotesRequested(const std::string& serviceName) override;
  void SendRemotesResponse(const std::string& serviceName, const VariantMap& keyValues) override;
  void SendRemotesResponseError(const std::string& serviceName, const std::string& errorMessage) override;
  void SendRemotesUpdate(const std::string& serviceName, const VariantMap& keyValues) override;
  void SetAbProperties(const std::string&, const std::map<std::string, std::string>&) override {}

 protected:
  std::shared_ptr<IAnalytics> analytics;

 private:
  void Send(const char* eventName, const VariantMap& properties);
};

}  // namespace brisvane
