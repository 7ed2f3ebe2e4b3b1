/*
 * Connects the freeze checker to the health service. ResolveDependencies must run first: it copies
 * the verbosity and forwards both events, and CheckPreviousSession then relies on the two pointers
 * it stored.
 */
#include "sdk/analytics/ApplicationHealthAnalyticsEventHandler.h"

#include "sdk/core/ServiceLocator.h"

namespace brisvane {

void ApplicationHealthAnalyticsEventHandler::ResolveDependencies(ServiceLocator& locator) {
  checker_ = locator.ResolveInterface<IAnrChecker>();
  if (!checker_) return;
  health_ = locator.Resolve<IApplicationHealthAnalyticsService>();
  if (!health_) return;
  // ApplicationHealthAnalyticsService starts at None and drops every report until a level is set,
  // so this comes before the subscriptions.
  health_->SetAnrCheckerEventVerbosityLevel(checker_->EventVerbosity());
  std::weak_ptr<IApplicationHealthAnalyticsService> weak = health_;
  checker_->OnPossibleAnr.Add(std::weak_ptr<const void>(health_), [weak](const VariantMap& p) {
    if (auto h = weak.lock()) h->LogAnrDetected(p);
  });
  checker_->OnFalseAlarm.Add(std::weak_ptr<const void>(health_), [weak](const VariantMap& p) {
    if (auto h = weak.lock()) h->LogAnrFalsePositive(p);
  });
}

void ApplicationHealthAnalyticsEventHandler::CheckPreviousSession() {
  if (!checker_ || !health_) return;
  if (auto previous = checker_->PreviousSessionAnr()) health_->LogAnrPreviousSession(*previous);
}

}  // namespace brisvane
