/*
 * Turns the JSON texts held by FilterData into event filters and sets one per analytics service.
 * ResolveDependencies applies what is there at once, then waits for the remote configuration,
 * whose callback applies the texts again and subscribes to later updates. The callbacks hold weak
 * pointers, so they neither keep this object alive nor act after it is gone; for that the object
 * has to be owned by a shared_ptr.
 */
#include "sdk/remoteconfig/RemoteEventControl.h"

#include "sdk/core/Brisvane.h"
#include "sdk/core/ServiceLocator.h"
#include "sdk/remoteconfig/EventFilter.h"
#include "sdk/remoteconfig/FilterData.h"
#include "sdk/remoteconfig/IRemoteConfig.h"
#include "sdk/remoteconfig/StringFormat.h"

namespace brisvane {

void RemoteEventControl::ResolveDependencies(ServiceLocator& serviceLocator) {
  locator_ = &serviceLocator;
  filterData_ = serviceLocator.Resolve<FilterData>();
  ApplyFilters();
  if (auto remoteConfig = serviceLocator.Resolve<IRemoteConfig>()) {
    std::weak_ptr<RemoteEventControl> weak = weak_from_this();
    remoteConfig->InvokeOnFullyInitialized([weak] {
      if (auto self = weak.lock()) self->OnFullyInitialized();
    });
  }
}

void RemoteEventControl::OnFullyInitialized() {
  // FilterData may not have been resolvable earlier, so it is looked up once more.
  if (!filterData_ && locator_) filterData_ = locator_->Resolve<FilterData>();
  ApplyFilters();
  if (!filterData_ || subscribed_) return;
  // Set before subscribing, so a repeated call adds no second handler and a refresh applies the
  // filters once.
  subscribed_ = true;
  std::weak_ptr<RemoteEventControl> weak = weak_from_this();
  filterData_->Updated.Add(std::weak_ptr<const void>(weak), [weak](FilterData&) {
    if (auto self = weak.lock()) self->ApplyFilters();
  });
}

void RemoteEventControl::ApplyFilters() {
  if (!filterData_) return;
  using S = AnalyticsFilter::Service;
  AnalyticsFilter::Set(S::OrmAnalytics, MakeFilter("Orm", filterData_->OrmAnalyticsFilter));
  AnalyticsFilter::Set(S::AppMetrica, MakeFilter("AM", filterData_->AppMetricaAnalyticsFilter));
  AnalyticsFilter::Set(S::Firebase, MakeFilter("FBS", filterData_->FirebaseAnalyticsFilter));
  AnalyticsFilter::Set(S::AppsFlyer, MakeFilter("AF", filterData_->AppsFlyerAnalyticsFilter));
}

std::shared_ptr<IEventFilter> RemoteEventControl::MakeFilter(const std::string& label, const std::string& json) {
  std::string error;
  auto config = EventConfig::FromJson(json, &error);
  if (!config) {
    Brisvane::Logger().LogError(StringFormat("Error during {0} parsing. Please check filter's json format.\n{1}", {json, error}));
    return nullptr;
  }
  // A missing list gives no filter, while a list that is present but empty still gives one.
  if (!config->BlockedEvents) return nullptr;
  std::string line = "Set filter for " + label + " from " + json + " with events";
  for (const auto& name : *config->BlockedEvents) line += " " + name + ";";
  Brisvane::Logger().LogInfo(line);
  // The config is moved away here, so the log line that reads its list has to be built first.
  return std::make_shared<EventFilter>(std::move(config));
}

}  // namespace brisvane
