#pragma once
// Base of every outside analytics service: drops blank and filtered event names before the
// outside call. The force flag passes neither check.
#include <memory>

#include "sdk/analytics/IAnalytics.h"
#include "sdk/analytics/IEventFilter.h"
#include "sdk/core/IInitializable.h"

namespace brisvane {

class AbstractAnalyticsService : public AbstractInitializable, public virtual IAnalytics {
 public:
  void SendEvent(const std::string& eventName, const VariantMap* properties, bool force) override;
  using IAnalytics::SendEvent;

 protected:
  // The service's filter, or null.
  virtual std::shared_ptr<IEventFilter> EventFilter() const = 0;
  virtual void SendEventToService(const std::string& eventName, const VariantMap* properties, bool force) = 0;
  // A blank name: the error "<service> : has empty event name"; a filtered one: the information
  // "<service> : <event> was blocked by filter".
  virtual bool ShouldSendEvent(const std::string& eventName) const;
};

}  // namespace brisvane
