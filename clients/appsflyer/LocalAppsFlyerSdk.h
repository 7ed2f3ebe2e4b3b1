#pragma once
// A local attribution client: records every call, writes what the real client would send to
// clients::Outbox "appsflyer" (one JSON line per call; the dev key is never written), and answers
// like the real one: after startSDK the scripted conversion result and deep link, after
// attributeAndOpenStore the store link. Answers are handed to a worker thread that posts them to
// the engine's main-thread queue, so they run at the next frame's Input phase. WaitIdle() returns
// once the worker has posted everything handed to it, so tests tick deterministically; with
// `answerInline` answers are posted straight from the calling thread.
#include <condition_variable>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "clients/appsflyer/AppsFlyerSdk.h"
#include "engine/net/MainThreadQueue.h"
#include "engine/scene/Ref.h"

namespace clients {

class LocalAppsFlyerSdk final : public AppsFlyerSdk {
 public:
  struct Call {
    std::string method;
    nlohmann::ordered_json args;
  };

  LocalAppsFlyerSdk();
  ~LocalAppsFlyerSdk() override;

  void setIsDebug(bool isDebug) override;
  void initSDK(const std::string& devKey, const std::string& appId, engine::Component* callbackObject) override;
  void startSDK() override;
  void sendEvent(const std::string& eventName, const AppsFlyerPairs& eventValues) override;
  std::string getAppsFlyerId() override;
  void enableTCFDataCollection(bool enable) override;
  void setConsentData(const AppsFlyerConsent& consent) override;
  void recordCrossPromoteImpression(const std::string& appId, const std::string& campaign, const AppsFlyerPairs& parameters) override;
  void attributeAndOpenStore(const std::string& appId, const std::string& campaign, const AppsFlyerPairs& parameters,
                             engine::Component* callbackObject) override;
  void logAdRevenue(const AFAdRevenueData& revenueData, const AppsFlyerPairs& additionalParameters) override;

  // --- scripting (tests) ---
  // The conversion text delivered after startSDK (default: none is delivered).
  void ScriptConversionData(std::optional<std::string> conversionJson) { conversion_ = std::move(conversionJson); }
  // Delivered instead of conversion data.
  void ScriptConversionFailure(std::optional<std::string> error) { conversionFailure_ = std::move(error); }
  void ScriptDeepLink(std::optional<DeepLinkEventsArgs> args) { deepLink_ = std::move(args); }
  void SetAppsFlyerId(std::string id) { appsFlyerId_ = std::move(id); }
  // Delivers a conversion text now, as on a re-attribution.
  void DeliverConversionData(const std::string& conversionJson);
  void DeliverDeepLink(const DeepLinkEventsArgs& args);
  void DeliverInviteLink(const std::string& link);
  bool answerInline = false;

  // --- inspection ---
  std::vector<Call> Calls() const;
  std::vector<std::string> Methods() const;
  bool IsStarted() const { return started_; }
  bool IsDebug() const { return debug_; }
  const std::string& DevKey() const { return devKey_; }
  // Blocks until the worker has posted every answer handed to it.
  void WaitIdle();

 private:
  void Record(const std::string& method, nlohmann::ordered_json args);
  void Answer(std::function<void()> action);
  void AnswerToCallback(engine::Component* target, std::function<void(engine::Component&)> call);
  void WorkerLoop();

  bool debug_ = false;
  bool started_ = false;
  std::string devKey_;
  std::string appId_;
  engine::Ref<engine::Component> callback_;
  std::string appsFlyerId_ = "1700000000000-0000000000000000000";
  std::optional<std::string> conversion_;
  std::optional<std::string> conversionFailure_;
  std::optional<DeepLinkEventsArgs> deepLink_;

  mutable std::mutex mutex_;
  std::condition_variable wake_;
  std::condition_variable idle_;
  std::deque<std::pair<std::shared_ptr<engine::MainThreadQueue>, std::function<void()>>> handed_;
  size_t inFlight_ = 0;
  bool stop_ = false;
  std::vector<Call> calls_;
  std::thread worker_;
};

}  // namespace clients
