/*
 * Answers Firebase Analytics calls locally. Callers reach the client through Current(), and Use()
 * swaps it. Dependency checks and id requests copy their scripted result and pass it to Answer(),
 * which posts it to the main-thread queue or runs it on the spot. Logged events bypass that queue
 * and reach the outbox before LogEvent returns.
 */
#include "clients/firebaseanalytics/FirebaseAnalyticsClient.h"

#include <nlohmann/json.hpp>

#include <stdexcept>

#include "clients/outbox/Outbox.h"
#include "engine/context/InstanceSlot.h"
#include "engine/net/MainThreadQueue.h"

namespace clients {
namespace {
std::shared_ptr<FirebaseAnalyticsClient>& Slot() {
  // The running engine's instance.
  return engine::InstanceSlot<FirebaseAnalyticsClient>::Require("FirebaseAnalyticsClient", [] { return std::make_shared<LocalFirebaseAnalytics>(); });
}
}  // namespace

const char* ToString(DependencyStatus status) {
  switch (status) {
    case DependencyStatus::Available: return "Available";
    case DependencyStatus::UnavailableDisabled: return "UnavailableDisabled";
    case DependencyStatus::UnavailableInvalid: return "UnavailableInvalid";
    case DependencyStatus::UnavailableMissing: return "UnavailableMissing";
    case DependencyStatus::UnavailablePermission: return "UnavailablePermission";
    case DependencyStatus::UnavailableUpdating: return "UnavailableUpdating";
    case DependencyStatus::UnavailableUpdaterequired: return "UnavailableUpdaterequired";
    case DependencyStatus::UnavailableOther: return "UnavailableOther";
  }
  // Reached only by a value outside the enumerators, such as a cast integer.
  return "UnavailableOther";
}

const char* ToString(FirebaseLogLevel level) {
  switch (level) {
    case FirebaseLogLevel::Verbose: return "Verbose";
    case FirebaseLogLevel::Debug: return "Debug";
    case FirebaseLogLevel::Info: return "Info";
    case FirebaseLogLevel::Warning: return "Warning";
    case FirebaseLogLevel::Error: return "Error";
    case FirebaseLogLevel::Assert: return "Assert";
  }
  return "Info";
}

FirebaseAnalyticsClient& FirebaseAnalyticsClient::Current() { return *Slot(); }

void FirebaseAnalyticsClient::Use(std::shared_ptr<FirebaseAnalyticsClient> client) {
  // Null is replaced here because Current() dereferences the slot unchecked. References taken
  // earlier last only while something still owns the old client.
  Slot() = client ? std::move(client) : std::make_shared<LocalFirebaseAnalytics>();
}

void LocalFirebaseAnalytics::Answer(std::function<void()> action) {
  // Without a running engine there is no main thread to come back to: answer at once.
  auto queue = answerInline ? nullptr : engine::MainThreadQueue::ForCurrentEngine();
  // A false from Post() is taken as not queued, so the action runs here and the caller still gets
  // its answer.
  if (!queue || !queue->Post(action)) action();
}

void LocalFirebaseAnalytics::CheckAndFixDependenciesAsync(std::function<void(DependencyStatus)> continuation) {
  ++dependencyChecks;
  // Copied now, so changing the script before the answer arrives does not alter it.
  const DependencyStatus status = dependencyStatus;
  Answer([continuation = std::move(continuation), status] {
    if (continuation) continuation(status);
  });
}

void LocalFirebaseAnalytics::LogEvent(const std::string& name, const std::vector<FirebaseParameter>& parameters) {
  events.push_back({name, parameters});
  nlohmann::ordered_json params = nlohmann::ordered_json::object();
  // A repeated name keeps its last value in the JSON, while events holds both: a=1 then a=2 is
  // written as a=2.
  for (const auto& p : parameters) std::visit([&](const auto& v) { params[p.name] = v; }, p.value);
  nlohmann::ordered_json line = {{"event", name}, {"params", params}};
  // Indent -1 keeps the record on one line; replace substitutes invalid UTF-8, where the default
  // handler would throw.
  Outbox::Write("firebase", line.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace));
}

void LocalFirebaseAnalytics::GetAnalyticsInstanceIdAsync(InstanceIdCallback continuation) {
  ++instanceIdRequests;
  const auto id = instanceId;
  Answer([continuation = std::move(continuation), id] {
    if (!continuation) return;
    // Only an empty optional is a failure; an empty string still counts as an id.
    if (id) continuation(id, nullptr);
    else continuation(std::nullopt, std::make_exception_ptr(std::runtime_error("app-instance id is not available")));
  });
}

}  // namespace clients
