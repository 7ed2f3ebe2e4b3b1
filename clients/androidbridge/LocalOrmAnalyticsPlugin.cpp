/*
 * Imitates an analytics plugin with separately named instances: it logs calls, queues events as
 * JSON lines and writes them to the Outbox. A plugin call takes mutex_, goes through Record, and
 * then changes its instance's state. Events gather in the instance's queue until it is initialised
 * and the queue is full, or until a forced send or application quit. Server, library and the other
 * settings are added on sending, so they also apply to events queued before they were set.
 */
#include "clients/androidbridge/LocalOrmAnalyticsPlugin.h"

#include <nlohmann/json.hpp>

#include "clients/androidbridge/AndroidJavaException.h"
#include "clients/outbox/Outbox.h"

namespace clients {

namespace {
const char* Flag(bool b) { return b ? "true" : "false"; }

// The plugin takes JSON text from the program; text that is not JSON travels as a string.
nlohmann::ordered_json ParsedOrText(const std::string& text) {
  // With exceptions turned off, a failed parse returns a discarded value. Text such as 5 is valid
  // JSON and becomes a number, while hello becomes a string.
  auto parsed = nlohmann::ordered_json::parse(text, nullptr, false);
  if (parsed.is_discarded()) return nlohmann::ordered_json(text);
  return parsed;
}
}  // namespace

// The caller holds mutex_. The call is logged before a planned failure is thrown, so failed calls
// show in Calls too. Callers run this before touching their instance, so a failure leaves its
// state as it was.
void LocalOrmAnalyticsPlugin::Record(const std::string& method, const std::string& instance, std::vector<std::string> args) {
  calls_.push_back(Call{method, instance, std::move(args)});
  if (auto it = failNext_.find(method); it != failNext_.end()) {
    // Copied first, because erasing the entry destroys its message. The erase makes the failure
    // happen once.
    const std::string message = it->second;
    failNext_.erase(it);
    throw AndroidJavaException(message);
  }
}

void LocalOrmAnalyticsPlugin::init(const std::string& instanceName, const AndroidActivity& activity, const std::string& apiKey) {
  std::lock_guard lock(mutex_);
  // The key itself is not recorded: only whether one was given.
  Record("init", instanceName, {activity.name(), apiKey.empty() ? "" : "<api key>"});
  auto& state = instances_[instanceName];
  state.initialized = true;
  // Events may have been logged before init. If they already fill the queue they go out now; a
  // shorter queue keeps waiting.
  if (state.queue.size() >= MaxQueuedEvents) SendLocked(state);
}

void LocalOrmAnalyticsPlugin::enableForegroundTracking(const std::string& instanceName, const AndroidApplication& application) {
  std::lock_guard lock(mutex_);
  Record("enableForegroundTracking", instanceName, {application.name()});
}

void LocalOrmAnalyticsPlugin::setDebug(const std::string& instanceName, bool isDebug) {
  std::lock_guard lock(mutex_);
  Record("setDebug", instanceName, {Flag(isDebug)});
  instances_[instanceName].debug = isDebug;
}

void LocalOrmAnalyticsPlugin::setTrackingOptions(const std::string& instanceName, const std::string& trackingOptionsJson) {
  std::lock_guard lock(mutex_);
  Record("setTrackingOptions", instanceName, {trackingOptionsJson});
  instances_[instanceName].trackingOptions = trackingOptionsJson;
}

void LocalOrmAnalyticsPlugin::logEvent(const std::string& instanceName, const std::string& evt) {
  std::lock_guard lock(mutex_);
  Record("logEvent", instanceName, {evt});
  // Without properties the line carries an empty object, so the "properties" field is present in
  // either case.
  Enqueue(instanceName, evt, nullptr, false);
}

void LocalOrmAnalyticsPlugin::logEvent(const std::string& instanceName, const std::string& evt, const std::string& propertiesJson) {
  std::lock_guard lock(mutex_);
  Record("logEvent", instanceName, {evt, propertiesJson});
  Enqueue(instanceName, evt, &propertiesJson, false);
}

void LocalOrmAnalyticsPlugin::logEvent(const std::string& instanceName, const std::string& evt, const std::string& propertiesJson,
                                       bool outOfSession) {
  std::lock_guard lock(mutex_);
  Record("logEvent", instanceName, {evt, propertiesJson, Flag(outOfSession)});
  Enqueue(instanceName, evt, &propertiesJson, outOfSession);
}

void LocalOrmAnalyticsPlugin::setAbProperties(const std::string& instanceName, const std::string& abbreviation,
                                              const std::string& propertiesJson) {
  std::lock_guard lock(mutex_);
  Record("setAbProperties", instanceName, {abbreviation, propertiesJson});
  // A second call with the same abbreviation replaces the earlier properties.
  instances_[instanceName].abProperties[abbreviation] = propertiesJson;
}

void LocalOrmAnalyticsPlugin::clearAbProperties(const std::string& instanceName) {
  std::lock_guard lock(mutex_);
  Record("clearAbProperties", instanceName, {});
  // Events still queued lose these properties too, since they are attached on sending.
  instances_[instanceName].abProperties.clear();
}

void LocalOrmAnalyticsPlugin::setServer(const std::string& instanceName, const std::string& server) {
  std::lock_guard lock(mutex_);
  Record("setServer", instanceName, {server});
  instances_[instanceName].server = server;
}

void LocalOrmAnalyticsPlugin::setMinTimeBetweenSessionsMillis(const std::string& instanceName, int64_t millis) {
  std::lock_guard lock(mutex_);
  Record("setMinTimeBetweenSessionsMillis", instanceName, {std::to_string(millis)});
  instances_[instanceName].minTimeBetweenSessionsMillis = millis;
}

void LocalOrmAnalyticsPlugin::setLibraryName(const std::string& instanceName, const std::string& libraryName) {
  std::lock_guard lock(mutex_);
  Record("setLibraryName", instanceName, {libraryName});
  instances_[instanceName].library = libraryName;
}

std::string LocalOrmAnalyticsPlugin::getLibraryVersion(const std::string& instanceName) {
  std::lock_guard lock(mutex_);
  Record("getLibraryVersion", instanceName, {});
  return NativeVersion;
}

void LocalOrmAnalyticsPlugin::enableCoppaControl(const std::string& instanceName) {
  std::lock_guard lock(mutex_);
  Record("enableCoppaControl", instanceName, {});
  instances_[instanceName].coppa = true;
}

void LocalOrmAnalyticsPlugin::disableCoppaControl(const std::string& instanceName) {
  std::lock_guard lock(mutex_);
  Record("disableCoppaControl", instanceName, {});
  instances_[instanceName].coppa = false;
}

void LocalOrmAnalyticsPlugin::setAppsFlyerId(const std::string& instanceName, const std::string& appsFlyerId) {
  std::lock_guard lock(mutex_);
  Record("setAppsFlyerId", instanceName, {appsFlyerId});
  instances_[instanceName].appsFlyerId = appsFlyerId;
}

void LocalOrmAnalyticsPlugin::forceSendEvents(const std::string& instanceName) {
  std::lock_guard lock(mutex_);
  Record("forceSendEvents", instanceName, {});
  auto& state = instances_[instanceName];
  // Before init nothing is sent, and the events stay queued.
  if (state.initialized) SendLocked(state);
}

// Not passed through Record, so quitting leaves no entry in the call log and can't trigger a
// planned failure.
void LocalOrmAnalyticsPlugin::OnApplicationQuit() {
  std::lock_guard lock(mutex_);
  for (auto& [name, state] : instances_)
    if (state.initialized) SendLocked(state);
}

// The caller holds mutex_. The line is stored as text with just the event's own data. In an
// initialised instance the event that brings the queue to MaxQueuedEvents sends the whole queue,
// itself included.
void LocalOrmAnalyticsPlugin::Enqueue(const std::string& instance, const std::string& evt, const std::string* propertiesJson,
                                      bool outOfSession) {
  auto& state = instances_[instance];
  nlohmann::ordered_json line;
  line["instance"] = instance;
  line["event"] = evt;
  line["properties"] = propertiesJson ? ParsedOrText(*propertiesJson) : nlohmann::ordered_json::object();
  // Written only when true, so passing false gives the same line as the overload without the flag.
  if (outOfSession) line["out_of_session"] = true;
  state.queue.push_back(line.dump());
  if (state.initialized && state.queue.size() >= MaxQueuedEvents) SendLocked(state);
}

// The caller holds mutex_ and has checked that the instance is initialised. Lines go out in the
// order they were logged, and the queue is emptied after the last one is written.
void LocalOrmAnalyticsPlugin::SendLocked(Instance& state) {
  for (const auto& queued : state.queue) {
    // Parsing can't fail here, as Enqueue stored the output of dump().
    auto line = nlohmann::ordered_json::parse(queued);
    line["server"] = state.server;
    line["library"] = state.library;
    line["coppa"] = state.coppa;
    // An unset id or an empty property set leaves its field out of the line, whereas server,
    // library and coppa are written each time.
    if (!state.appsFlyerId.empty()) line["appsflyer_id"] = state.appsFlyerId;
    if (!state.abProperties.empty()) {
      auto ab = nlohmann::ordered_json::object();
      for (const auto& [abbreviation, json] : state.abProperties) ab[abbreviation] = ParsedOrText(json);
      line["ab"] = std::move(ab);
    }
    Outbox::Write("ormanalytics", line.dump());
  }
  state.queue.clear();
}

void LocalOrmAnalyticsPlugin::FailNext(const std::string& method, const std::string& message) {
  std::lock_guard lock(mutex_);
  // The name must match what Record receives. It applies to whichever instance calls next, and
  // "logEvent" covers all three overloads. Setting it again before it fires replaces the message.
  failNext_[method] = message;
}

std::vector<LocalOrmAnalyticsPlugin::Call> LocalOrmAnalyticsPlugin::Calls() const {
  std::lock_guard lock(mutex_);
  // Returns a copy, so the caller can read it without the lock while other calls are logged.
  return calls_;
}

std::vector<std::string> LocalOrmAnalyticsPlugin::Methods() const {
  std::lock_guard lock(mutex_);
  std::vector<std::string> out;
  for (const auto& c : calls_) out.push_back(c.method);
  return out;
}

size_t LocalOrmAnalyticsPlugin::Queued(const std::string& instanceName) const {
  std::lock_guard lock(mutex_);
  // Looks up with find, so asking about an unknown instance doesn't create it.
  auto it = instances_.find(instanceName);
  return it == instances_.end() ? 0 : it->second.queue.size();
}

bool LocalOrmAnalyticsPlugin::IsInitialized(const std::string& instanceName) const {
  std::lock_guard lock(mutex_);
  auto it = instances_.find(instanceName);
  return it != instances_.end() && it->second.initialized;
}

void LocalOrmAnalyticsPlugin::ClearCalls() {
  std::lock_guard lock(mutex_);
  // Clears just the log; queued events, settings and planned failures remain.
  calls_.clear();
}

}  // namespace clients
