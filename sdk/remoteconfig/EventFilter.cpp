/*
 * Applies an optional event config to analytics events; without one the error is logged, but the
 * filter still works and lets each event pass.
 */
#include "sdk/remoteconfig/EventFilter.h"

#include "sdk/core/Brisvane.h"

namespace brisvane {

EventFilter::EventFilter(std::optional<EventConfig> config) : config_(std::move(config)) {
  if (!config_) Brisvane::Logger().LogError("Events config is null. You should not create empty filter");
}

// Returns a copy; no config and no list both give an empty one.
std::vector<std::string> EventFilter::GetBlockedEvents() const {
  if (!config_ || !config_->BlockedEvents) return {};
  return *config_->BlockedEvents;
}

}  // namespace brisvane
