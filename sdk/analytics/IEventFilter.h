#pragma once
#include <set>
#include <string>
#include <vector>

namespace brisvane {

class IEventFilter {
 public:
  virtual ~IEventFilter() = default;
  virtual bool CanSendEvent(const std::string& eventName) const = 0;
  virtual std::vector<std::string> GetBlockedEvents() const = 0;
};

// Blocks exactly the listed names (letter case counts).
class EventsFilter final : public IEventFilter {
 public:
  explicit EventsFilter(const std::vector<std::string>& blockedEvents);
  bool CanSendEvent(const std::string& eventName) const override { return !blocked_.contains(eventName); }
  // In the order first listed.
  std::vector<std::string> GetBlockedEvents() const override { return order_; }

 private:
  std::set<std::string> blocked_;
  std::vector<std::string> order_;
};

}  // namespace brisvane
