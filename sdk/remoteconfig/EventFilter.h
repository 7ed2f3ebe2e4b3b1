#pragma once
// The analytics filter of one remote EventConfig: an event may be sent unless the config blocks it.
#include <optional>

#include "sdk/analytics/IEventFilter.h"
#include "sdk/remoteconfig/EventConfig.h"

namespace brisvane {

class EventFilter final : public IEventFilter {
 public:
  // Without a config logs the error "Events config is null. You should not create empty filter".
  explicit EventFilter(std::optional<EventConfig> config);
  bool CanSendEvent(const std::string& eventName) const override { return !config_ || !config_->IsEventBlocked(eventName); }
  std::vector<std::string> GetBlockedEvents() const override;

 private:
  std::optional<EventConfig> config_;
};

}  // namespace brisvane
