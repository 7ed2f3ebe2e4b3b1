/*
 * Lets a test read back the events that pass the name and filter checks of
 * AbstractAnalyticsService, and choose when and with which status the service reports its
 * initialization.
 */
#pragma once
// An outside analytics service that records what reaches it.
#include <string>
#include <vector>

#include "sdk/analytics/AbstractAnalyticsService.h"
#include "sdk/analytics/AnalyticsFilter.h"

namespace analytics_testing {

struct SentEvent {
  std::string name;
  brisvane::VariantMap properties;
  bool force;
};

class FakeAnalyticsService : public brisvane::AbstractAnalyticsService {
 public:
  std::string ServiceName() const override { return name; }
  void Initialize(bool tracking) override {
    AbstractAnalyticsService::Initialize(tracking);
    ++initializeCalls;
    // With reportAtOnce off, Initialize only counts the call, and the test has to call Report
    // itself for the start-up to get an answer.
    if (reportAtOnce) InvokeOnServiceInitialized(status);
  }
  void Report(brisvane::InitializationStatus s) { InvokeOnServiceInitialized(s); }

  std::string name = "Fake";
  brisvane::InitializationStatus status = brisvane::InitializationStatus::Success;
  bool reportAtOnce = true;
  int initializeCalls = 0;
  std::shared_ptr<brisvane::IEventFilter> filter;
  std::vector<SentEvent> sent;

 protected:
  std::shared_ptr<brisvane::IEventFilter> EventFilter() const override { return filter; }
  void SendEventToService(const std::string& eventName, const brisvane::VariantMap* properties, bool force) override {
    // The properties are copied, because the pointer belongs to the caller. Null is stored as an
    // empty map, so the two cannot be told apart afterwards.
    sent.push_back({eventName, properties ? *properties : brisvane::VariantMap{}, force});
  }
};

}  // namespace analytics_testing
