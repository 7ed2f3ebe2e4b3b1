/*
 * Plays the attribution client locally: calls are recorded in memory and mostly also written to
 * the outbox, and scripted answers are sent back asynchronously. An answer goes from Answer to the
 * `handed_` list, from there through the worker thread to the main-thread queue, and only then to
 * the callback component or the deep-link event. `mutex_` guards the call list and the hand-over
 * state, while a separate mutex guards which client is installed. Scripted answers have to be set
 * before startSDK, which is what sends them.
 */
#include "clients/appsflyer/LocalAppsFlyerSdk.h"

#include "clients/appsflyer/AppsFlyerCallbackComponent.h"
#include "clients/outbox/Outbox.h"
#include "engine/context/InstanceSlot.h"
#include "engine/scene/GameObject.h"

namespace clients {

namespace {
std::mutex& InstanceMutex() {
  static std::mutex m;
  return m;
}
// The running engine's instance; none until first asked for.
std::shared_ptr<AppsFlyerSdk>& Current() {
  // The factory gives an empty pointer so that Local() can look without creating a client;
  // Instance() fills the slot when one is needed.
  return engine::InstanceSlot<AppsFlyerSdk>::Require("AppsFlyerSdk", [] { return std::shared_ptr<AppsFlyerSdk>(); });
}

// A repeated key keeps its first position but takes the last value: a=1, b=2, a=3 becomes
// {"a":"3","b":"2"}.
nlohmann::ordered_json Pairs(const AppsFlyerPairs& pairs) {
  auto out = nlohmann::ordered_json::object();
  for (const auto& [k, v] : pairs) out[k] = v;
  return out;
}

// An unset flag is recorded as null, which keeps "not given" apart from an explicit false.
nlohmann::ordered_json Optional(const std::optional<bool>& flag) { return flag ? nlohmann::ordered_json(*flag) : nullptr; }

// Accepts the callback component itself or any component on the same object; null when neither
// leads to one.
AppsFlyerCallbackComponent* CallbackOf(engine::Component* target) {
  if (!target) return nullptr;
  if (auto* direct = dynamic_cast<AppsFlyerCallbackComponent*>(target)) return direct;
  return target->gameObject() ? target->gameObject()->GetComponent<AppsFlyerCallbackComponent>() : nullptr;
}
}  // namespace

AppsFlyerSdk& AppsFlyerSdk::Instance() {
  std::lock_guard lock(InstanceMutex());
  auto& current = Current();
  if (!current) current = std::make_shared<LocalAppsFlyerSdk>();
  return *current;
}

// Null empties the slot, and the next Instance() then makes a new local client.
void AppsFlyerSdk::Use(std::shared_ptr<AppsFlyerSdk> sdk) {
  std::lock_guard lock(InstanceMutex());
  Current() = std::move(sdk);
}

AppsFlyerSdk::DeepLinkEvent& AppsFlyerSdk::OnDeepLinkReceived() {
  return *engine::InstanceSlot<DeepLinkEvent>::Require("AppsFlyerSdk", [] { return std::make_shared<DeepLinkEvent>(); });
}

std::shared_ptr<LocalAppsFlyerSdk> AppsFlyerSdk::ResetLocal() {
  auto made = std::make_shared<LocalAppsFlyerSdk>();
  Use(made);
  return made;
}

std::shared_ptr<LocalAppsFlyerSdk> AppsFlyerSdk::Local() {
  std::lock_guard lock(InstanceMutex());
  return std::dynamic_pointer_cast<LocalAppsFlyerSdk>(Current());
}

// The thread may run at once, so the mutex, condition variables and state it uses must be
// constructed before `worker_`.
LocalAppsFlyerSdk::LocalAppsFlyerSdk() : worker_([this] { WorkerLoop(); }) {}

LocalAppsFlyerSdk::~LocalAppsFlyerSdk() {
  {
    std::lock_guard lock(mutex_);
    // Set under the lock so the worker cannot miss it between testing its condition and going to
    // sleep. Clearing the list drops answers not yet posted; their count stays in `inFlight_`,
    // which is why WaitIdle also tests `stop_`.
    stop_ = true;
    handed_.clear();
  }
  wake_.notify_all();
  idle_.notify_all();
  // The worker uses this object's members, so it must have ended before they are destroyed.
  if (worker_.joinable()) worker_.join();
}

// The arguments are laid flat beside the method name: enableTCFDataCollection(true) gives
// {"call":"enableTCFDataCollection","enable":true}. The line is built first because `args` is then
// moved into `calls_`, and the outbox is written after the lock is released.
void LocalAppsFlyerSdk::Record(const std::string& method, nlohmann::ordered_json args) {
  nlohmann::ordered_json line;
  line["call"] = method;
  for (auto it = args.begin(); it != args.end(); ++it) line[it.key()] = it.value();
  {
    std::lock_guard lock(mutex_);
    calls_.push_back(Call{method, std::move(args)});
  }
  Outbox::Write("appsflyer", line.dump());
}

void LocalAppsFlyerSdk::Answer(std::function<void()> action) {
  // The queue of the engine running now; answers posted after it shut down go nowhere.
  auto queue = engine::MainThreadQueue::ForCurrentEngine();
  if (!queue) return;
  // Skips only the worker thread; the action still waits in the main-thread queue and does not run
  // inside this call.
  if (answerInline) {
    queue->Post(std::move(action));
    return;
  }
  {
    std::lock_guard lock(mutex_);
    if (stop_) return;
    handed_.emplace_back(std::move(queue), std::move(action));
    ++inFlight_;
  }
  wake_.notify_one();
}

// The reference is tested when the action runs, not when it is handed over, so the object may go
// away in between. A null target is dropped the same way.
void LocalAppsFlyerSdk::AnswerToCallback(engine::Component* target, std::function<void(engine::Component&)> call) {
  engine::Ref<engine::Component> ref(target);
  Answer([ref, call = std::move(call)] {
    if (ref) call(*ref.get());  // a destroyed callback object hears nothing
  });
}

void LocalAppsFlyerSdk::WorkerLoop() {
  std::unique_lock lock(mutex_);
  for (;;) {
    wake_.wait(lock, [this] { return stop_ || !handed_.empty(); });
    if (stop_) return;
    while (!handed_.empty()) {
      auto [queue, action] = std::move(handed_.front());
      handed_.pop_front();
      // Posting happens unlocked so that other threads can record calls and hand over answers
      // meanwhile. The count drops only after the post, so zero means that every handed-over
      // answer has reached its queue.
      lock.unlock();
      queue->Post(std::move(action));
      lock.lock();
      --inFlight_;
    }
    idle_.notify_all();
  }
}

// Waits until answers are posted, not until they have run; the main-thread queue still has to be
// processed before callbacks are seen.
void LocalAppsFlyerSdk::WaitIdle() {
  std::unique_lock lock(mutex_);
  idle_.wait(lock, [this] { return inFlight_ == 0 || stop_; });
}

// Recorded in memory only; unlike the calls that go through Record, it writes no outbox line.
void LocalAppsFlyerSdk::setIsDebug(bool isDebug) {
  debug_ = isDebug;
  std::lock_guard lock(mutex_);
  calls_.push_back(Call{"setIsDebug", {{"debug", isDebug}}});
}

void LocalAppsFlyerSdk::initSDK(const std::string& devKey, const std::string& appId, engine::Component* callbackObject) {
  devKey_ = devKey;
  appId_ = appId;
  callback_ = engine::Ref<engine::Component>(callbackObject);
  // Only whether a key was given is recorded, never the key itself.
  Record("initSDK", {{"app_id", appId}, {"dev_key_set", !devKey.empty()}, {"callback", callbackObject != nullptr}});
}

void LocalAppsFlyerSdk::startSDK() {
  started_ = true;
  Record("startSDK", nlohmann::ordered_json::object());
  // A scripted failure wins over scripted conversion data, so at most one of the two is sent. With
  // neither set, no conversion answer comes. The deep link is independent of both and is handed
  // over last.
  if (conversionFailure_) {
    const std::string error = *conversionFailure_;
    AnswerToCallback(callback_.get(), [error](engine::Component& c) {
      if (auto* cb = CallbackOf(&c)) cb->onConversionDataFail(error);
    });
  } else if (conversion_) {
    DeliverConversionData(*conversion_);
  }
  if (deepLink_) DeliverDeepLink(*deepLink_);
}

void LocalAppsFlyerSdk::DeliverConversionData(const std::string& conversionJson) {
  AnswerToCallback(callback_.get(), [conversionJson](engine::Component& c) {
    if (auto* cb = CallbackOf(&c)) cb->onConversionDataSuccess(conversionJson);
  });
}

void LocalAppsFlyerSdk::DeliverDeepLink(const DeepLinkEventsArgs& args) {
  const void* sender = this;
  // The sender is passed on as a bare address and the arguments are copied, so the action does not
  // touch this client when it runs later.
  Answer([sender, args] { AppsFlyerSdk::OnDeepLinkReceived().Invoke(sender, args); });
}

void LocalAppsFlyerSdk::DeliverInviteLink(const std::string& link) {
  AnswerToCallback(callback_.get(), [link](engine::Component& c) {
    if (auto* cb = CallbackOf(&c)) cb->onInviteLinkGenerated(link);
  });
}

void LocalAppsFlyerSdk::sendEvent(const std::string& eventName, const AppsFlyerPairs& eventValues) {
  // The id is the one in force at the time of the call.
  Record("sendEvent", {{"event", eventName}, {"values", Pairs(eventValues)}, {"appsflyer_id", appsFlyerId_}});
}

std::string LocalAppsFlyerSdk::getAppsFlyerId() { return appsFlyerId_; }

void LocalAppsFlyerSdk::enableTCFDataCollection(bool enable) { Record("enableTCFDataCollection", {{"enable", enable}}); }

void LocalAppsFlyerSdk::setConsentData(const AppsFlyerConsent& consent) {
  Record("setConsentData", {{"is_user_subject_to_gdpr", Optional(consent.isUserSubjectToGDPR)},
                            {"has_consent_for_data_usage", Optional(consent.hasConsentForDataUsage)},
                            {"has_consent_for_ads_personalization", Optional(consent.hasConsentForAdsPersonalization)},
                            {"has_consent_for_ad_storage", Optional(consent.hasConsentForAdStorage)}});
}

void LocalAppsFlyerSdk::recordCrossPromoteImpression(const std::string& appId, const std::string& campaign,
                                                     const AppsFlyerPairs& parameters) {
  Record("recordCrossPromoteImpression", {{"app_id", appId}, {"campaign", campaign}, {"parameters", Pairs(parameters)}});
}

void LocalAppsFlyerSdk::attributeAndOpenStore(const std::string& appId, const std::string& campaign, const AppsFlyerPairs& parameters,
                                              engine::Component* callbackObject) {
  Record("attributeAndOpenStore", {{"app_id", appId}, {"campaign", campaign}, {"parameters", Pairs(parameters)}});
  const std::string link = "https://play.google.com/store/apps/details?id=" + appId;
  // The answer goes to the object passed to this call, not to the one kept from initSDK.
  AnswerToCallback(callbackObject, [link](engine::Component& c) {
    if (auto* cb = CallbackOf(&c)) cb->onOpenStoreLinkGenerated(link);
  });
}

void LocalAppsFlyerSdk::logAdRevenue(const AFAdRevenueData& revenueData, const AppsFlyerPairs& additionalParameters) {
  // The network is written as its enum number, so ApplovinMax appears as 3.
  Record("logAdRevenue", {{"monetization_network", revenueData.monetizationNetwork},
                          {"mediation_network", static_cast<int>(revenueData.mediationNetwork)},
                          {"currency", revenueData.currencyIsoCode},
                          {"revenue", revenueData.eventRevenue},
                          {"parameters", Pairs(additionalParameters)}});
}

// Returns a copy made under the lock, so the caller can walk it while further calls are recorded.
std::vector<LocalAppsFlyerSdk::Call> LocalAppsFlyerSdk::Calls() const {
  std::lock_guard lock(mutex_);
  return calls_;
}

std::vector<std::string> LocalAppsFlyerSdk::Methods() const {
  std::lock_guard lock(mutex_);
  std::vector<std::string> out;
  for (const auto& c : calls_) out.push_back(c.method);
  return out;
}

}  // namespace clients
