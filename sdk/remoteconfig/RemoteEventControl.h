#pragma once
// Applies the remote event filters of FilterData to the analytics dispatch: at construction, once
// the remote configuration is fully initialised, and on every FilterData refresh.
#include <memory>
#include <string>

#include "sdk/analytics/AnalyticsFilter.h"
#include "sdk/core/IResolvable.h"

namespace brisvane {

class FilterData;
class IRemoteConfig;

class RemoteEventControl final : public IResolvable, public std::enable_shared_from_this<RemoteEventControl> {
 public:
  void ResolveDependencies(ServiceLocator& serviceLocator) override;
  // Sets the OrmAnalytics, AppMetrica, Firebase and AppsFlyer filters (in that order).
  void ApplyFilters();
  // The filter of one JSON text, or null (logged) when it does not parse or has no list.
  static std::shared_ptr<IEventFilter> MakeFilter(const std::string& label, const std::string& json);

 private:
  void OnFullyInitialized();

  ServiceLocator* locator_ = nullptr;
  std::shared_ptr<FilterData> filterData_;
  bool subscribed_ = false;
};

}  // namespace brisvane
