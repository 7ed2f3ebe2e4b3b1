/*
 * Passes freeze reports on to the registered health receivers, with a verbosity level as the gate.
 * The service implements the same interface as its receivers, so a caller reports to it as to a
 * single sink. The level is checked at the moment of each report, and a report that fails the
 * check is dropped, not stored for later.
 */
#pragma once
#include <memory>

#include "sdk/analytics/AnalyticsInterfaces.h"
#include "sdk/analytics/Registry.h"

namespace brisvane {

// The service only tests for equal to All and not equal to None, so a new level between them would
// behave like Minimal.
enum class AnrCheckerAnalyticsVerbosityLevel { None = 0, Minimal = 1, All = 2 };

class IApplicationHealthAnalyticsService : public IApplicationHealthAnalytics {
 public:
  virtual void AddApplicationHealthAnalytics(std::shared_ptr<IApplicationHealthAnalytics> health) = 0;
  virtual void SetAnrCheckerEventVerbosityLevel(AnrCheckerAnalyticsVerbosityLevel level) = 0;
};

// Freeze and false-alarm reports go out only at verbosity All; previous-run reports at any but None.
class ApplicationHealthAnalyticsService final : public IApplicationHealthAnalyticsService {
 public:
  void AddApplicationHealthAnalytics(std::shared_ptr<IApplicationHealthAnalytics> health) override { items_.Add(std::move(health), this); }
  void SetAnrCheckerEventVerbosityLevel(AnrCheckerAnalyticsVerbosityLevel level) override { verbosity_ = level; }
  AnrCheckerAnalyticsVerbosityLevel AnrCheckerAnalyticsVerbosity() const { return verbosity_; }

  // At Minimal this report is dropped, while LogAnrPreviousSession still passes its own on.
  void LogAnrDetected(const VariantMap& p) override {
    if (verbosity_ == AnrCheckerAnalyticsVerbosityLevel::All) items_.ForEach([&](IApplicationHealthAnalytics& x) { x.LogAnrDetected(p); });
  }
  void LogAnrFalsePositive(const VariantMap& p) override {
    if (verbosity_ == AnrCheckerAnalyticsVerbosityLevel::All)
      items_.ForEach([&](IApplicationHealthAnalytics& x) { x.LogAnrFalsePositive(p); });
  }
  void LogAnrPreviousSession(const VariantMap& p) override {
    if (verbosity_ != AnrCheckerAnalyticsVerbosityLevel::None)
      items_.ForEach([&](IApplicationHealthAnalytics& x) { x.LogAnrPreviousSession(p); });
  }

 private:
  Registry<IApplicationHealthAnalytics> items_;
  // Silent by default: receivers added before a level is set get nothing.
  AnrCheckerAnalyticsVerbosityLevel verbosity_ = AnrCheckerAnalyticsVerbosityLevel::None;
};

}  // namespace brisvane
