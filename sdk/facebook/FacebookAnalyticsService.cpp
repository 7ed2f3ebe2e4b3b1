/*
 * Starts the Facebook client and turns its asynchronous callback into one service status.
 * Initialize hands over a callback, which leads to CompleteInitialization; that applies the
 * privacy options and the tracking flag first, then activates the app and reports Success, or
 * reports Failed. Events take no part in this: they end in a log line.
 */
#include "sdk/facebook/FacebookAnalyticsService.h"

#include "clients/facebook/FacebookClient.h"
#include "sdk/analytics/AnalyticsFilter.h"
#include "sdk/core/Brisvane.h"
#include "sdk/facebook/FacebookSDKConstants.h"

namespace brisvane {

std::shared_ptr<IEventFilter> FacebookAnalyticsService::EventFilter() const { return AnalyticsFilter::FacebookAnalyticsFilter(); }

void FacebookAnalyticsService::Initialize(bool isTrackingEnabled) {
  AbstractAnalyticsService::Initialize(isTrackingEnabled);
  Brisvane::Logger().LogInfo("Initialize Facebook");
  // The callback may come after the service is gone, so it holds a weak pointer and then does
  // nothing. This needs the service to be owned by a shared_ptr.
  std::weak_ptr<FacebookAnalyticsService> weak = weak_from_this();
  clients::FacebookClient::Current().Init([weak, isTrackingEnabled] {
    if (auto self = weak.lock()) self->CompleteInitialization(isTrackingEnabled);
  });
}

void FacebookAnalyticsService::CompleteInitialization(bool isTrackingEnabled) {
  // Both privacy settings go in before ActivateApp, so that activation already runs under them.
  // The outcome is read from the client, as the callback carries no result.
  SetDataProcessingOptions();
  SetFBAdvertiserTracking(isTrackingEnabled);
  auto& client = clients::FacebookClient::Current();
  if (client.IsInitialized()) {
    client.ActivateApp();
    InvokeOnServiceInitialized(InitializationStatus::Success);
  } else {
    Brisvane::Logger().LogError("Facebook SDK is not initialized");
    InvokeOnServiceInitialized(InitializationStatus::Failed);
  }
}

void FacebookAnalyticsService::SetDataProcessingOptions() {
  Brisvane::Logger().LogInfo("Enable Facebook Core LDU");
  clients::FacebookClient::Current().SetDataProcessingOptions(FacebookSDKConstants::DataProcessingStrings(),
                                                              FacebookSDKConstants::DataProcessingCountry,
                                                              FacebookSDKConstants::DataProcessingState);
}

void FacebookAnalyticsService::SetFBAdvertiserTracking(bool value) {
  auto& client = clients::FacebookClient::Current();
  client.SetAdvertiserTrackingEnabled(value);
  client.SetAdvertiserIDCollectionEnabled(value);
}

void FacebookAnalyticsService::SendEvent(const std::string& eventName, const VariantMap* properties, bool force) {
  SendEventToService(eventName, properties, force);
}

void FacebookAnalyticsService::SendEventToService(const std::string&, const VariantMap*, bool) {
  Brisvane::Logger().LogError("Facebook Analytics event sending not supported");
}

}  // namespace brisvane
