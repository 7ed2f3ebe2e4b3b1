#pragma once
// Turns the freeze checker's events into health reports. No freeze checker is bound in this
// system; without one the handler does nothing at all.
#include <functional>
#include <memory>

#include "engine/scene/Event.h"
#include "sdk/analytics/ApplicationHealthAnalyticsService.h"
#include "sdk/core/IResolvable.h"

namespace brisvane {

// The freeze checker's contract as far as the handler reads it.
class IAnrChecker {
 public:
  virtual ~IAnrChecker() = default;
  engine::Event<const VariantMap&> OnPossibleAnr;   // {"title", "device", "stack_trace"}
  engine::Event<const VariantMap&> OnFalseAlarm;
  virtual AnrCheckerAnalyticsVerbosityLevel EventVerbosity() const = 0;
  // The previous run's freeze data, when it froze.
  virtual std::optional<VariantMap> PreviousSessionAnr() const = 0;
};

class ApplicationHealthAnalyticsEventHandler final : public IResolvable {
 public:
  void ResolveDependencies(ServiceLocator& serviceLocator) override;
  void CheckPreviousSession();

 private:
  std::shared_ptr<IAnrChecker> checker_;
  std::shared_ptr<IApplicationHealthAnalyticsService> health_;
};

}  // namespace brisvane
