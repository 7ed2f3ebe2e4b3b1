/*
 * Passes a remote-config report on to the registered analytics, one after another on the caller's
 * thread. The service implements the same interface as its receivers, so a sender needs to hold
 * only this one object. With nothing registered a report does nothing, and an exception from one
 * receiver keeps the later ones from being called.
 */
#pragma once
#include <memory>

#include "sdk/analytics/AnalyticsInterfaces.h"
#include "sdk/analytics/Registry.h"

namespace brisvane {

class IRemoteConfigAnalyticsService : public IRemoteConfigAnalytics {
 public:
  virtual void AddAnalytics(std::shared_ptr<IRemoteConfigAnalytics> analytics) = 0;
};

class RemoteConfigAnalyticsService final : public IRemoteConfigAnalyticsService {
 public:
  // Passing `this` lets the registry refuse the service itself, which would otherwise call itself
  // without end on the first report. The result is dropped, so a null or repeated object is
  // ignored silently.
  void AddAnalytics(std::shared_ptr<IRemoteConfigAnalytics> analytics) override { items_.Add(std::move(analytics), this); }
  // Capturing by reference is enough, because ForEach runs the lambda before it returns.
  void SendFilterTestEvent(const std::string& s) override {
    items_.ForEach([&](IRemoteConfigAnalytics& x) { x.SendFilterTestEvent(s); });
  }
  void SendRemotesRequested(const std::string& s) override {
    items_.ForEach([&](IRemoteConfigAnalytics& x) { x.SendRemotesRequested(s); });
  }
  void SendRemotesResponse(const std::string& s, const VariantMap& kv) override {
    items_.ForEach([&](IRemoteConfigAnalytics& x) { x.SendRemotesResponse(s, kv); });
  }
  void SendRemotesResponseError(const std::string& s, const std::string& e) override {
    items_.ForEach([&](IRemoteConfigAnalytics& x) { x.SendRemotesResponseError(s, e); });
  }
  void SendRemotesUpdate(const std::string& s, const VariantMap& kv) override {
    items_.ForEach([&](IRemoteConfigAnalytics& x) { x.SendRemotesUpdate(s, kv); });
  }
  void SetAbProperties(const std::string& a, const std::map<std::string, std::string>& p) override {
    items_.ForEach([&](IRemoteConfigAnalytics& x) { x.SetAbProperties(a, p); });
  }

 private:
  Registry<IRemoteConfigAnalytics> items_;
};

}  // namespace brisvane
