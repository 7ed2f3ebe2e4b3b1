/*
 * Puts the real BrisvaneRemoteConfig between two test doubles: ScriptedBackend delivers results on
 * command, and AnalyticsRecorder notes what the analytics service passes on. SetUp binds them in
 * the global service locator and Facade resolves from there, so a test can still change bindings
 * before its first Facade call. Fetch merely counts; Complete, FailWith and RemoteUpdate play the
 * part of the network by calling the base class's notifications.
 */
#pragma once
// A facade over a scripted backend, with the remote data classes and an analytics recorder bound
// in the SDK's locator, on a fresh engine and SDK per test.
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/prefs/PlayerPrefs.h"
#include "engine/runtime/Engine.h"
#include "sdk/analytics/AnalyticsFilter.h"
#include "sdk/analytics/RemoteConfigAnalyticsService.h"
#include "sdk/core/Brisvane.h"
#include "sdk/remoteconfig/AbstractRemoteConfigService.h"
#include "sdk/remoteconfig/BrisvaneRemoteConfig.h"
#include "sdk/remoteconfig/RemoteConfigDefaults.h"
#include "support/LogCapture.h"

namespace remoteconfig_testing {

// A backend whose values and status the test sets.
class ScriptedBackend final : public brisvane::AbstractRemoteConfigService {
 public:
  std::string ServiceName() const override { return "TST"; }
  std::string RemoteConfigLabel() const override { return "[RemoteConfig] [Test] "; }
  void Initialize(const brisvane::KeyValueMap& defaults) override {
    // The base class still gets the defaults; the copy below exists only for tests to inspect.
    AbstractRemoteConfigService::Initialize(defaults);
    initializedWith = defaults;
  }
  void Fetch() override {
    // Counted before the throw, so a failed attempt counts as a fetch too.
    ++fetches;
    if (throwOnFetch) throw std::runtime_error("no network stack");
  }
  void CancelFetch() override { ++cancels; }

  // An exact comparison, stricter than ConfigValue: "True" is false here.
  bool GetBool(const std::string& key) override { return Text(key) == "true"; }
  std::string GetString(const std::string& key) override { return Text(key); }
  int32_t GetInt(const std::string& key) override { return static_cast<int32_t>(GetLong(key)); }
  // std::stoll throws on text that does not start with a number, so a key read this way must be
  // scripted with one. A missing key gives 0.
  int64_t GetLong(const std::string& key) override { return values.contains(key) ? std::stoll(values[key]) : 0; }
  float GetFloat(const std::string& key) override { return static_cast<float>(GetDouble(key)); }
  double GetDouble(const std::string& key) override { return values.contains(key) ? std::stod(values[key]) : 0.0; }
  std::vector<uint8_t> GetBytes(const std::string&) override { return {}; }
  int64_t GetEnum(const std::string& key, const brisvane::EnumInfo& type) override {
    auto v = type.Parse(Text(key));
    // Throws where GetEnumOrZero returns 0, which lets tests check that the facade contains the
    // exception.
    if (!v) throw std::invalid_argument("no member '" + Text(key) + "'");
    return *v;
  }
  int64_t GetEnumOrZero(const std::string& key, const brisvane::EnumInfo& type) override { return type.Parse(Text(key)).value_or(0); }
  // Builds a new map on each call, so later edits of values do not reach a map handed out earlier.
  brisvane::KeyValueMap GetAllKeyValues() override {
    brisvane::KeyValueMap all;
    for (const auto& [k, v] : values) all.emplace(k, brisvane::ConfigValue(v));
    return all;
  }

  // A fetch outcome as the real backends report it.
  void Complete(brisvane::RemoteConfigStatus status) {
    // GetActualStatus returns next, so it has to be set before the base class is notified.
    next = status;
    NotifyFetchCompleted();
  }
  void FailWith(brisvane::RemoteConfigStatus status, brisvane::RemoteConfigError::Type type, const std::string& text) {
    next = status;
    NotifyFetchFailed(type, text);
  }
  // Takes no status and leaves next as it was.
  void RemoteUpdate() { OnRemoteUpdated(); }

  std::map<std::string, std::string> values;
  brisvane::KeyValueMap initializedWith;
  brisvane::RemoteConfigStatus next = brisvane::RemoteConfigStatus::Remotes;
  int fetches = 0, cancels = 0;
  bool throwOnFetch = false;

 protected:
  brisvane::RemoteConfigStatus GetActualStatus() override { return next; }

 private:
  // The contains check matters: indexing the map with a missing key would insert an empty entry,
  // which GetAllKeyValues would then report as a remote value.
  std::string Text(const std::string& key) { return values.contains(key) ? values[key] : std::string(); }
};

// call holds the short label that tests compare; detail is the error text, a "key=value;" list or
// empty.
struct Recorded {
  std::string call, service, detail;
};

class AnalyticsRecorder final : public brisvane::IRemoteConfigAnalytics {
 public:
  void SendFilterTestEvent(const std::string& s) override { calls.push_back({"filter_test", s, ""}); }
  void SendRemotesRequested(const std::string& s) override { calls.push_back({"requested", s, ""}); }
  void SendRemotesResponse(const std::string& s, const brisvane::VariantMap& kv) override { calls.push_back({"response", s, Keys(kv)}); }
  void SendRemotesResponseError(const std::string& s, const std::string& e) override { calls.push_back({"error", s, e}); }
  void SendRemotesUpdate(const std::string& s, const brisvane::VariantMap& kv) override { calls.push_back({"update", s, Keys(kv)}); }
  void SetAbProperties(const std::string& a, const std::map<std::string, std::string>& p) override {
    std::string d;
    // std::map iterates in key order, so the text does not depend on the order in which the
    // properties were added.
    for (const auto& [k, v] : p) d += k + "=" + v + ";";
    calls.push_back({"ab", a, d});
  }
  std::vector<std::string> Names() const {
    std::vector<std::string> n;
    for (const auto& c : calls) n.push_back(c.call);
    return n;
  }
  std::vector<Recorded> calls;

 private:
  // Writes the values as well as the keys: k with the value remote becomes "k=remote;".
  static std::string Keys(const brisvane::VariantMap& kv) {
    std::string d;
    for (const auto& [k, v] : kv) d += k + "=" + v.AsString() + ";";
    return d;
  }
};

class RemoteConfigFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    // The SDK, the filters and the preferences are global and outlive a test, so they are cleared
    // here and again in TearDown.
    brisvane::Brisvane::Reset();
    brisvane::AnalyticsFilter::Reset();
    engine::PlayerPrefs::DeleteAll();
    auto& locator = brisvane::Brisvane::ServiceLocator();
    defaults = std::make_shared<brisvane::RemoteConfigDefaults>();
    locator.Bind<brisvane::IRemoteConfigDefaults>().FromInstance(defaults);
    locator.Bind<brisvane::IRemoteConfigService>().FromInstance(backend);
    auto analytics = std::make_shared<brisvane::RemoteConfigAnalyticsService>();
    analytics->AddAnalytics(recorder);
    locator.Bind<brisvane::IRemoteConfigAnalyticsService>().FromInstance(analytics);
    locator.Bind<brisvane::IRemoteConfig>().AsSingleton<brisvane::BrisvaneRemoteConfig>();
  }
  void TearDown() override {
    brisvane::Brisvane::Reset();
    brisvane::AnalyticsFilter::Reset();
    engine::PlayerPrefs::DeleteAll();
  }
  std::shared_ptr<brisvane::BrisvaneRemoteConfig> Facade() {
    // The cast is unchecked: a test that binds another class as IRemoteConfig must not use this
    // helper.
    return std::static_pointer_cast<brisvane::BrisvaneRemoteConfig>(brisvane::Brisvane::ServiceLocator().Resolve<brisvane::IRemoteConfig>());
  }
  void Default(std::string key, std::string value) { defaults->KeyValues.push_back({std::move(key), std::move(value)}); }

  // Declared before the engine, so it is created first and destroyed last and can capture what the
  // engine logs throughout its life.
  testing_support::LogCapture log;
  engine::Engine engine;
  std::shared_ptr<brisvane::RemoteConfigDefaults> defaults;
  std::shared_ptr<ScriptedBackend> backend = std::make_shared<ScriptedBackend>();
  std::shared_ptr<AnalyticsRecorder> recorder = std::make_shared<AnalyticsRecorder>();
};

}  // namespace remoteconfig_testing
