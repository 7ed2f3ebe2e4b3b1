/*
 * Connects the SDK's analytics calls to the Firebase client library. Initialize reads the consent
 * flag and starts the dependency check; OnDependencies then sets the log level and queues the
 * outcome, running the static ready handlers before reporting success. Events are converted to
 * typed parameters, forwarded and then logged. ResolveDependencies has to run before Initialize
 * for the consent check to find AppUtility. Pending callbacks hold the service weakly, so they do
 * nothing once it is destroyed.
 */
#include "sdk/firebase/FirebaseAnalyticsService.h"

#include <charconv>
#include <exception>

#include "clients/firebaseanalytics/FirebaseAnalyticsClient.h"
#include "engine/log/Log.h"
#include "sdk/Gpp/DecodingException.h"
#include "sdk/Gpp/ExceptionCause.h"
#include "sdk/Gpp/TcfEuV2.h"
#include "sdk/analytics/AnalyticsFilter.h"
#include "sdk/core/AppUtility.h"
#include "sdk/core/Brisvane.h"
#include "sdk/core/JsonUtility.h"
#include "sdk/core/MainThreadDispatcher.h"
#include "sdk/firebase/FirebaseConstants.h"
#include "sdk/core/Settings.h"

namespace brisvane {
namespace {

// to_chars without a precision writes the shortest text that reads back as the same float,
// whatever the locale: 0.1f becomes "0.1", while widening it to double first would give
// 0.10000000149011612.
std::string FloatText(float value) {
  char buffer[32];
  auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, value);
  return ec == std::errc() ? std::string(buffer, end) : std::string();
}

// Single-precision numbers, booleans and everything else travel as their text.
std::string TextOf(const Variant& value) {
  switch (value.kind()) {
    // Returned as it stands; going through Serialize would treat it as a JSON value instead of
    // plain text.
    case Variant::Kind::String: return value.AsString();
    case Variant::Kind::Bool: return value.AsBool() ? "True" : "False";
    case Variant::Kind::Float: return FloatText(*value.GetIf<float>());
    default: return JsonUtility::Serialize(value);
  }
}

// A null map gives an empty list. Both integer kinds travel as int64_t, and a null value becomes
// an empty string so that its key is still sent.
std::vector<clients::FirebaseParameter> ToParameters(const VariantMap* properties) {
  std::vector<clients::FirebaseParameter> out;
  if (!properties) return out;
  for (const auto& [key, value] : *properties) {
    switch (value.kind()) {
      case Variant::Kind::Null: out.push_back({key, std::string()}); break;
      case Variant::Kind::Long: out.push_back({key, *value.GetIf<int64_t>()}); break;
      case Variant::Kind::Int: out.push_back({key, static_cast<int64_t>(*value.GetIf<int32_t>())}); break;
      case Variant::Kind::Double: out.push_back({key, *value.GetIf<double>()}); break;
      default: out.push_back({key, TextOf(value)}); break;
    }
  }
  return out;
}

// The whole cause chain, for the platform log.
std::string Describe(const std::exception& e) {
  std::string text = e.what();
  // Only a DecodingException carries a cause; for other exceptions the text is just what().
  const auto* decoding = dynamic_cast<const gpp::DecodingException*>(&e);
  if (decoding && decoding->Cause()) text += " (cause: " + gpp::CauseMessage(decoding->Cause()) + ")";
  return text;
}

}  // namespace

// ---------------------------------------------------------------- OnFirebaseDependenciesReady

std::atomic<std::shared_ptr<const FirebaseAnalyticsService::HandlerList>>& FirebaseAnalyticsService::Handlers() {
  // The list starts empty rather than null, so callers can dereference load() without a check.
  static std::atomic<std::shared_ptr<const HandlerList>> handlers{std::make_shared<const HandlerList>()};
  return handlers;
}

uint64_t FirebaseAnalyticsService::AddOnFirebaseDependenciesReady(std::function<void()> handler) {
  static std::atomic<uint64_t> nextId{1};
  // Ids start at 1, which leaves 0 to mean that an empty handler was not added.
  if (!handler) return 0;
  const uint64_t id = nextId.fetch_add(1);
  auto& handlers = Handlers();
  auto current = handlers.load();
  std::shared_ptr<const HandlerList> next;
  // A published list is never changed, only replaced by an altered copy. If another thread swaps
  // first, the failed exchange reloads current and the copy is rebuilt from it, so neither change
  // is lost.
  do {
    auto copy = std::make_shared<HandlerList>(*current);
    // The handler is copied, not moved, because another round of the loop may need it again.
    copy->push_back({id, handler});
    next = std::move(copy);
  } while (!handlers.compare_exchange_weak(current, next));
  return id;
}

// Uses the same copy-and-swap loop as adding. An unknown id, including 0, just swaps in a list
// with the same handlers.
void FirebaseAnalyticsService::RemoveOnFirebaseDependenciesReady(uint64_t id) {
  auto& handlers = Handlers();
  auto current = handlers.load();
  std::shared_ptr<const HandlerList> next;
  do {
    auto copy = std::make_shared<HandlerList>();
    for (const auto& h : *current)
      if (h.id != id) copy->push_back(h);
    next = std::move(copy);
  } while (!handlers.compare_exchange_weak(current, next));
}

bool FirebaseAnalyticsService::HasOnFirebaseDependenciesReady() { return !Handlers().load()->empty(); }

void FirebaseAnalyticsService::RaiseOnFirebaseDependenciesReady() {
  const auto snapshot = Handlers().load();  // a handler may unsubscribe while the list runs
  // Handlers run in the order they were added. One removed during the run is still called this
  // time, and one added during it waits for the next raise.
  for (const auto& h : *snapshot) h.fn();
}

// ---------------------------------------------------------------- service

std::string FirebaseAnalyticsService::ServiceName() const { return FirebaseConstants::ServiceName; }

std::shared_ptr<IEventFilter> FirebaseAnalyticsService::EventFilter() const { return AnalyticsFilter::FirebaseAnalyticsFilter(); }

void FirebaseAnalyticsService::ResolveDependencies(ServiceLocator& serviceLocator) {
  serviceLocator_ = &serviceLocator;
  if (auto dispatcher = serviceLocator.Resolve<MainThreadDispatcher>()) mainThreadQueue_ = dispatcher->queue();
  loggingSettings_ = serviceLocator.Resolve<LoggingSettings>();
}

// A refused Post runs the action at once on the calling thread, so the continuation is not lost.
void FirebaseAnalyticsService::Enqueue(std::function<void()> action) {
  // Without the SDK's queue (no root yet) the continuation is already on the main thread.
  if (!mainThreadQueue_ || !mainThreadQueue_->Post(action)) action();
}

void FirebaseAnalyticsService::Initialize(bool isTrackingEnabled) {
  AbstractAnalyticsService::Initialize(isTrackingEnabled);
  Brisvane::Logger().LogInfo("Initialize Firebase");
  // Stored before the dependency check starts; GetAnalyticsInstanceIdAsync later reads this flag
  // instead of parsing the consent string again.
  _isStoreAndAccessDeviceInfoAllowed = GetIsStoreAndAccessDeviceInfoAllowed();
  std::weak_ptr<FirebaseAnalyticsService> weak = weak_from_this();
  clients::FirebaseAnalyticsClient::Current().CheckAndFixDependenciesAsync([weak](clients::DependencyStatus status) {
    if (auto self = weak.lock()) self->OnDependencies(static_cast<int>(status));
  });
}

void FirebaseAnalyticsService::OnDependencies(int statusValue) {
  // The status travels as an int so that the header needs no client type; Initialize made the
  // opposite cast.
  const auto status = static_cast<clients::DependencyStatus>(statusValue);
  std::weak_ptr<FirebaseAnalyticsService> weak = weak_from_this();
  if (status != clients::DependencyStatus::Available) {
    // Turned into text now, so the queued action carries its own copy.
    const std::string name = clients::ToString(status);
    Enqueue([weak, name] {
      auto self = weak.lock();
      if (!self) return;
      Brisvane::Logger().LogError("Could not resolve all Firebase dependencies: " + name);
      self->InvokeOnServiceInitialized(InitializationStatus::Failed);
    });
    return;
  }
  auto& client = clients::FirebaseAnalyticsClient::Current();
  client.DefaultInstance();
  // The resolved LoggingSettings take precedence; the global settings serve only when none were
  // resolved.
  const LogLevel level = loggingSettings_ ? loggingSettings_->CurrentLogLevel() : Brisvane::Settings().loggingSettings.CurrentLogLevel();
  switch (level) {
    // Info maps to the library's Debug level, while Warning and Error keep their names. An
    // unsupported level logs an error and leaves the library's level alone, and the start still
    // goes on to Success.
    case LogLevel::Info: client.SetLogLevel(clients::FirebaseLogLevel::Debug); break;
    case LogLevel::Warning: client.SetLogLevel(clients::FirebaseLogLevel::Warning); break;
    case LogLevel::Error: client.SetLogLevel(clients::FirebaseLogLevel::Error); break;
    default: Brisvane::Logger().LogError("Unsupported LogLevel"); break;
  }
  Enqueue([weak] {
    // This strong reference keeps the service alive through both calls below, even if a ready
    // handler releases the last other owner.
    auto self = weak.lock();
    if (!self) return;
    if (HasOnFirebaseDependenciesReady()) RaiseOnFirebaseDependenciesReady();
    self->InvokeOnServiceInitialized(InitializationStatus::Success);
  });
}

// Gives false only when a consent string was parsed and its first purpose is refused; every other
// path ends in true.
bool FirebaseAnalyticsService::GetIsStoreAndAccessDeviceInfoAllowed() const {
  auto appUtility = serviceLocator_ ? serviceLocator_->Resolve<AppUtility>() : nullptr;
  if (!appUtility) return true;
  if (appUtility->GetCachedIntValue(AppUtility::IABTCF_gdprApplies) == 0) return true;
  const std::string tcString = appUtility->GetCachedStringValue(AppUtility::IABTCF_TCString);
  if (tcString.empty()) return true;
  // An unreadable string counts as allowed: this answer only chooses how loudly a failed
  // app-instance id request is logged, it does not gate any event.
  try {
    gpp::TcfEuV2 tcf(tcString);
    const std::vector<bool>& consents = tcf.GetPurposeConsents();
    // Throwing sends an empty list down the same path as an unreadable string, logged and counted
    // as allowed, and keeps consents[0] from reading past the end.
    if (consents.empty()) throw gpp::DecodingException("the purpose consents list is empty");
    // The list counts from 0, so index 0 is purpose 1: a list starting false, true gives false.
    return consents[0];
  } catch (const std::exception& e) {
    Brisvane::Logger().LogError(std::string("Failed to parse tcf string: ") + e.what());
    engine::Log::Error("Firebase: " + Describe(e));
  } catch (...) {
    // Catches what does not derive from std::exception, so that Initialize can still go on to the
    // dependency check.
    Brisvane::Logger().LogError("Failed to parse tcf string: unknown exception");
    engine::Log::Error("Firebase: unknown exception while reading the TC string");
  }
  return true;
}

void FirebaseAnalyticsService::GetAnalyticsInstanceIdAsync(std::function<void(const std::string&)> callback) {
  std::weak_ptr<FirebaseAnalyticsService> weak = weak_from_this();
  clients::FirebaseAnalyticsClient::Current().GetAnalyticsInstanceIdAsync(
      [weak, callback = std::move(callback)](std::optional<std::string> id, std::exception_ptr failure) {
        auto self = weak.lock();
        // Once the service is gone the callback is not called, even if an id arrived.
        if (!self) return;
        if (id) {
          if (callback) callback(*id);
          return;
        }
        // The flag is read when the answer arrives, not when the id was requested, so an
        // Initialize in between counts.
        const bool allowed = self->_isStoreAndAccessDeviceInfoAllowed;
        const std::string message = std::string("Failed to get analytics instance id. ") +
                                    "Store and access info allowed: " + (allowed ? "True" : "False");
        if (allowed) {
          Brisvane::Logger().LogError(message);
          // The failure pointer may be null, in which case only the general message is logged.
          if (failure) engine::Log::Error("Firebase: " + gpp::CauseMessage(failure));
        } else {
          // Without consent the library is expected to withhold the id; no id is passed on.
          Brisvane::Logger().LogWarning(message);
        }
      });
}

void FirebaseAnalyticsService::SendEventToService(const std::string& eventName, const VariantMap* properties, bool force) {
  (void)force;  // the library batches by itself
  auto parameters = ToParameters(properties);
  auto& client = clients::FirebaseAnalyticsClient::Current();
  // A null map and an empty one both end up here, in the overload without parameters.
  if (parameters.empty()) client.LogEvent(eventName);
  else client.LogEvent(eventName, parameters);
  // Logs the caller's original properties, not the converted parameters, so widened integers and
  // text forms do not show in this line.
  Brisvane::Logger().LogEvent(FirebaseConstants::ServiceName, eventName, properties);
}

}  // namespace brisvane
