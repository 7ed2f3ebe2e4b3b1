/*
 * Forwards three kinds of freeze report to the shared analytics object. Each public method only
 * picks an event name and passes the caller's parameters unchanged to one private Send, which
 * makes the call without forcing it.
 */
#pragma once
// Base of the freeze reporters: "anr_detected", "anr_false_positive_detected" and
// "anr_previous_session_error", each with the checker's parameters.
#include <memory>

#include "sdk/analytics/AnalyticsInterfaces.h"
#include "sdk/analytics/IAnalytics.h"

namespace brisvane {

class AbstractApplicationHealthAnalytics : public IApplicationHealthAnalytics {
 public:
  explicit AbstractApplicationHealthAnalytics(std::shared_ptr<IAnalytics> analytics) : analytics(std::move(analytics)) {}

  void LogAnrDetected(const VariantMap& parameters) override { Send("anr_detected", parameters); }
  void LogAnrFalsePositive(const VariantMap& parameters) override { Send("anr_false_positive_detected", parameters); }
  void LogAnrPreviousSession(const VariantMap& parameters) override { Send("anr_previous_session_error", parameters); }

 protected:
  std::shared_ptr<IAnalytics> analytics;

 private:
  void Send(const char* eventName, const VariantMap& parameters) {
    // A null analytics object is allowed: the report is then dropped without a log line.
    if (analytics) analytics->SendEvent(eventName, parameters, false);
  }
};

}  // namespace brisvane
