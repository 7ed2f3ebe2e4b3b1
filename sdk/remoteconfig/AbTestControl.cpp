/*
 * Passes A/B test groups to analytics once remote configuration is ready and again on each data
 * update. ResolveDependencies registers the callback, OnFullyInitialized fetches the data, sends
 * it once and subscribes, and Process does the sending. Callbacks hold weak pointers, so they
 * neither keep this object alive nor run on it after it is gone.
 */
#include "sdk/remoteconfig/AbTestControl.h"

#include <map>

#include "sdk/analytics/AnalyticsManager.h"
#include "sdk/core/Brisvane.h"
#include "sdk/core/ServiceLocator.h"
#include "sdk/remoteconfig/AbTestData.h"
#include "sdk/remoteconfig/IRemoteConfig.h"
#include "sdk/remoteconfig/RemoteConfigServiceType.h"
#include "sdk/remoteconfig/RemoteConfigSettings.h"
#include "sdk/core/Settings.h"

namespace brisvane {

const char* AbTestControl::ServiceLabel(RemoteConfigServiceType type) {
  switch (type) {
    case RemoteConfigServiceType::Firebase: return "FBS";
    case RemoteConfigServiceType::GameAnalytics: return "GMA";
  }
  return "Unknown";
}

void AbTestControl::ResolveDependencies(ServiceLocator& serviceLocator) {
  locator_ = &serviceLocator;
  analyticsManager_ = serviceLocator.Resolve<IAnalyticsManager>();
  // Read once here, so a later change of the preferred service does not alter the label.
  if (auto settings = serviceLocator.Resolve<Settings>()) preferred_ = settings->remoteConfigSettings->PreferredRemoteConfigService;
  else preferred_ = Brisvane::Settings().remoteConfigSettings->PreferredRemoteConfigService;
  if (auto remoteConfig = serviceLocator.Resolve<IRemoteConfig>()) {
    std::weak_ptr<AbTestControl> weak = weak_from_this();
    remoteConfig->InvokeOnFullyInitialized([weak] {
      if (auto self = weak.lock()) self->OnFullyInitialized();
    });
  }
}

void AbTestControl::OnFullyInitialized() {
  // Data already held means the subscription exists, so a repeated callback does not add a second
  // one.
  if (!locator_ || data_) return;
  data_ = locator_->Resolve<AbTestData>();
  if (!data_) return;
  // Sent at once, because the subscription below reports later updates and not the present state.
  Process(*data_);
  std::weak_ptr<AbTestControl> weak = weak_from_this();
  connection_ = data_->Updated.Add(std::weak_ptr<const void>(weak), [weak](AbTestData& data) {
    if (auto self = weak.lock()) self->Process(data);
  });
}

void AbTestControl::Process(const AbTestData& data) {
  if (!data.ActiveABTestsExist()) return;
  std::map<std::string, std::string> properties;
  // If two tests share a name, the later one's group replaces the earlier.
  for (const auto& test : data.ABTests) properties[test.Name] = test.Group;
  // Tried again here in case the manager was bound after dependencies were resolved. If there is
  // still none, this update is dropped.
  if (!analyticsManager_ && locator_) analyticsManager_ = locator_->Resolve<IAnalyticsManager>();
  if (!analyticsManager_) return;
  if (auto service = analyticsManager_->RemoteConfigService()) service->SetAbProperties(ServiceLabel(preferred_), properties);
}

void AbTestControl::Dispose() {
  // The connection must be removed before the data pointer is released. A second call finds both
  // cleared and does nothing, so an explicit Dispose followed by the destructor is fine.
  if (data_ && connection_) data_->Updated.Remove(connection_);
  connection_ = 0;
  data_.reset();
}

}  // namespace brisvane
