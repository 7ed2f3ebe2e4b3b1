/*
 * Keeps each blocked name once, at its first position: a, b, a gives a, b.
 */
#include "sdk/analytics/IEventFilter.h"

namespace brisvane {

EventsFilter::EventsFilter(const std::vector<std::string>& blockedEvents) {
  for (const auto& name : blockedEvents)
    if (blocked_.insert(name).second) order_.push_back(name);
}

}  // namespace brisvane
