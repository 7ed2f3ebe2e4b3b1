/*
 * Wraps remote-configuration notices in small maps and passes them to the analytics object,
 * unforced. The public methods differ only in event name and in what they add beside the source;
 * they all go through Send, so its null check covers them all.
 */
#include "sdk/analytics/AbstractRemoteConfigAnalytics.h"

namespace brisvane {

void AbstractRemoteConfigAnalytics::Send(const char* eventName, const VariantMap& properties) {
  if (analytics) analytics->SendEvent(eventName, properties, false);
}

void AbstractRemoteConfigAnalytics::SendFilterTestEvent(const std::string& serviceName) {
  Send("test_event", VariantMap{{"source", serviceName}});
}

void AbstractRemoteConfigAnalytics::SendRemotesRequested(const std::string& serviceName) {
  Send("remote_config_request", VariantMap{{"source", serviceName}});
}

void AbstractRemoteConfigAnalytics::SendRemotesResponse(const std::string& serviceName, const VariantMap& keyValues) {
  // The received values stay together as one nested map under a single key, so their names cannot
  // clash with "source".
  Send("remote_config_response", VariantMap{{"source", serviceName}, {"config_params", keyValues}});
}

void AbstractRemoteConfigAnalytics::SendRemotesResponseError(const std::string& serviceName, const std::string& errorMessage) {
  Send("remote_config_response_error", VariantMap{{"source", serviceName}, {"error_type", errorMessage}});
}

void AbstractRemoteConfigAnalytics::SendRemotesUpdate(const std::string& serviceName, const VariantMap& keyValues) {
  Send("remote_config_update", VariantMap{{"source", serviceName}, {"config_params", keyValues}});
}

}  // namespace brisvane
