#pragma once
// The per-service analytics event filters, each an EventConfig in JSON. Refreshed on every update.
#include <string>

#include "sdk/remoteconfig/AbstractRemoteData.h"

namespace brisvane {

class FilterData final : public AbstractRemoteData<FilterData> {
 public:
  static constexpr const char* EmptyFilter = "{\"BlockedEvents\":[\"\"]}";
  static const char* const DefaultOrmFilter;

  std::string AppMetricaAnalyticsFilter = EmptyFilter;  // "AMEventsFilter"
  std::string AppsFlyerAnalyticsFilter = EmptyFilter;   // "AFEventsFilter"
  std::string FirebaseAnalyticsFilter = EmptyFilter;    // "FBSEventsFilter"
  std::string OrmAnalyticsFilter = DefaultOrmFilter;    // "OrmEventsFilter"

  bool IsPermanent() const override { return false; }
  std::vector<RemoteField> Fields() override;
};

}  // namespace brisvane
