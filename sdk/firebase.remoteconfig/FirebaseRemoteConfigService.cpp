/*
 * Drives the remote config library through fetch, activation and typed reads. Fetch creates an
 * Attempt that the library callbacks and the timeout share; whichever ends it first marks it
 * finished or cancelled, and the others then see the mark and drop out. A successful fetch leads
 * to Activate, and only a successful activation is announced as completed. The getters first
 * consult remoteKeys_, filled from the defaults and later replaced by the library's own keys.
 */
#include "sdk/firebase.remoteconfig/FirebaseRemoteConfigService.h"

#include <cmath>
#include <ctime>
#include <exception>
#include <stdexcept>

#include "sdk/core/Brisvane.h"
#include "sdk/core/IRoutineRunner.h"
#include "sdk/firebase.remoteconfig/FirebaseRemoteConfigSettings.h"
#include "sdk/remoteconfig/StringFormat.h"
#include "sdk/remoteconfig/RemoteConfigSettings.h"
#include "sdk/core/Settings.h"

namespace brisvane {

using clients::LastFetchStatus;
using clients::TaskResult;
using ErrorType = RemoteConfigError::Type;

// Looks the library up on first use and keeps it. A null result is not kept, so later calls try
// again.
std::shared_ptr<clients::RemoteConfigClient> FirebaseRemoteConfigService::Library() {
  if (!library_) library_ = clients::RemoteConfigClient::Current();
  return library_;
}

void FirebaseRemoteConfigService::Initialize(const KeyValueMap& defaults) {
  AbstractRemoteConfigService::Initialize(defaults);
  std::map<std::string, std::string> texts;
  for (const auto& [key, value] : defaults) {
    // Default keys count as known, so the getters ask the library for them even before a fetch.
    remoteKeys_.insert(key);
    texts.emplace(key, value.StringValue());
  }
  if (auto library = Library()) library->SetDefaultsAsync(texts, {});
}

void FirebaseRemoteConfigService::Fetch() {
  fetchCancelled_ = false;
  // The replaced attempt ends silently: its callbacks see the mark and return, and no failure is
  // announced for it.
  if (attempt_ && !attempt_->finished) attempt_->cancelled = true;  // a new fetch replaces the running one
  auto attempt = std::make_shared<Attempt>();
  attempt_ = attempt;
  auto library = Library();
  if (!library) {
    Fail(attempt, ErrorType::FetchFailed, "Fetch was not completed, error occured no remote config library;");
    return;
  }
  std::weak_ptr<AbstractRemoteConfigService> weakBase = weak_from_this();
  try {
    // The lambda shares ownership of the attempt, which stays readable after attempt_ has moved
    // on, but holds the service weakly. The cast is needed because weak_from_this yields the base
    // type.
    library->FetchAsync(FirebaseRemoteConfigSettings::FetchExpiration(), [weakBase, attempt](const TaskResult& result) {
      auto self = std::static_pointer_cast<FirebaseRemoteConfigService>(weakBase.lock());
      if (!self || attempt->cancelled || attempt->finished) return;
      self->OnFetchCompleted(result, attempt);
    });
  } catch (const std::exception& e) {
    Fail(attempt, ErrorType::FetchFailed, StringFormat("Fetch was not completed, error occured {0};", {e.what()}));
    return;
  }
  // Armed last, so a fetch that threw gets no timer. The limit also covers activation, since the
  // attempt is not finished until that ends.
  ArmTimeout(attempt);
}

namespace {
// The parameters are taken by value because the coroutine outlives the call that starts it;
// references could dangle after the wait.
engine::Routine TimeoutRoutine(float seconds, std::weak_ptr<AbstractRemoteConfigService> weak, std::function<void()> onTimeout) {
  co_await engine::WaitForSecondsRealtime{seconds};
  if (weak.lock()) onTimeout();
}
}  // namespace

void FirebaseRemoteConfigService::ArmTimeout(const std::shared_ptr<Attempt>& attempt) {
  const float seconds = Brisvane::Settings().remoteConfigSettings->FetchTimeoutInSeconds;
  // A limit of zero or less turns the timeout off. The attempt may already be finished if the
  // library called back inside FetchAsync.
  if (seconds <= 0.f || attempt->finished) return;
  auto runner = Brisvane::ServiceLocator().Resolve<IRoutineRunner>();
  if (!runner) return;
  std::weak_ptr<AbstractRemoteConfigService> weakBase = weak_from_this();
  std::weak_ptr<Attempt> weakAttempt = attempt;
  runner->Run(TimeoutRoutine(seconds, weakBase, [weakBase, weakAttempt, seconds] {
    auto self = std::static_pointer_cast<FirebaseRemoteConfigService>(weakBase.lock());
    auto attempt = weakAttempt.lock();
    if (!self || !attempt || attempt->cancelled || attempt->finished) return;
    // Marked before the failure is announced, so a library answer that arrives later is ignored.
    // The message drops fractions: 2.5 seconds is reported as 2.
    attempt->cancelled = true;
    self->Fail(attempt, ErrorType::Timeout,
               StringFormat("{0} Fetch was not completed in {1} seconds;", {self->RemoteConfigLabel(), std::to_string(static_cast<int>(seconds))}));
  }));
}

void FirebaseRemoteConfigService::CancelFetch() {
  fetchCancelled_ = true;
  // The local copy keeps the attempt alive even if a failure handler starts a new fetch and
  // replaces attempt_. With nothing running, the status is logged but no failure is announced.
  std::shared_ptr<Attempt> running = attempt_ && !attempt_->finished && !attempt_->cancelled ? attempt_ : nullptr;
  if (running) running->cancelled = true;
  Brisvane::Logger().LogInfo(StringFormat("[RemoteConfig] actual status on cancel {0}", {ToString(GetActualStatus())}));
  if (running) Fail(running, ErrorType::Cancelled, "Fetch was manually cancelled;");
}

// Finishes the attempt before notifying, so a handler that calls Fetch again finds this one
// closed. A null attempt only notifies.
void FirebaseRemoteConfigService::Fail(const std::shared_ptr<Attempt>& attempt, RemoteConfigError::Type type, const std::string& text) {
  if (attempt) attempt->finished = true;
  NotifyFetchFailed(type, text);
}

void FirebaseRemoteConfigService::OnFetchCompleted(const TaskResult& result, const std::shared_ptr<Attempt>& attempt) {
  auto library = Library();
  const clients::ConfigInfo info = library->Info();
  const std::string reason = clients::ToString(info.LastFetchFailureReason);
  const std::string label = RemoteConfigLabel();
  if (fetchCancelled_) {
    Fail(attempt, ErrorType::Cancelled, "Fetch was manually cancelled");
    return;
  }
  // The task's own result comes first; the library's last fetch status is trusted only when the
  // task completed without a fault.
  if (!result.IsCompleted() || result.IsFaulted()) {
    Fail(attempt, ErrorType::FetchFailed, StringFormat("Fetch was not completed, last failure reason: {0}", {reason}));
    return;
  }
  switch (info.LastFetchStatus) {
    case LastFetchStatus::Pending:
      Fail(attempt, ErrorType::FetchPending, StringFormat("{0} Fetch still in pending, last failure reason: {1}", {label, reason}));
      return;
    case LastFetchStatus::Success:
      Brisvane::Logger().LogInfo(label + "Fetch is completed");
      Activate(attempt);
      return;
    case LastFetchStatus::Failure:
      Fail(attempt, ErrorType::FetchFailed, StringFormat("{0} Fetch failed with reason: {1}", {label, reason}));
      return;
  }
  // Reached only by a status value outside the three cases, so that the attempt still ends with a
  // notification.
  Fail(attempt, ErrorType::FetchFailed, StringFormat("{0} Fetch failed with unknown status, last failure reason: {1}", {label, reason}));
}

// Makes fetched values current and ends the attempt with either a completed or an activation
// failure notice. An activation that changed nothing still counts as completed.
void FirebaseRemoteConfigService::Activate(const std::shared_ptr<Attempt>& attempt) {
  auto library = Library();
  const std::string label = RemoteConfigLabel();
  std::weak_ptr<AbstractRemoteConfigService> weakBase = weak_from_this();
  try {
    library->ActivateAsync([weakBase, attempt](const TaskResult& result, bool /*changed: not used*/) {
      auto self = std::static_pointer_cast<FirebaseRemoteConfigService>(weakBase.lock());
      if (!self || attempt->cancelled || attempt->finished) return;
      const std::string label = self->RemoteConfigLabel();
      if (!result.IsCompleted() || result.IsFaulted()) {
        self->Fail(attempt, ErrorType::ActivationFailed,
                   StringFormat("{0} activation failed: {1} {2}", {label, clients::ToString(result.Status), result.Error}));
        return;
      }
      const double fetchTime = self->Library()->Info().FetchTime;
      // Both terms are in seconds and serve only the log: a fetch at 1000 with an expiration of
      // 600 would show 1600 as local time.
      const double expiresAt = fetchTime + static_cast<double>(FirebaseRemoteConfigSettings::FetchExpiration());
      Brisvane::Logger().LogInfo(label + StringFormat("Remote data loaded and ready for use. Last fetch time {0}. ", {FormatLocalTime(fetchTime)}) +
                                 StringFormat("Will expire at {0}", {FormatLocalTime(expiresAt)}));
      attempt->finished = true;
      self->NotifyFetchCompleted();
    });
  } catch (const std::exception& e) {
    Fail(attempt, ErrorType::ActivationFailed, StringFormat("{0} activation failed: {1}", {label, e.what()}));
  }
}

void FirebaseRemoteConfigService::UpdateValues() {
  // A real-time update: the new values are fetched already and only need activating.
  auto attempt = std::make_shared<Attempt>();
  // This attempt is not stored in attempt_, so Fetch and CancelFetch do not affect it, and no
  // timeout is armed. Listeners get the same notices as after a fetch.
  Activate(attempt);
}

void FirebaseRemoteConfigService::CacheKeys() {
  auto library = Library();
  if (!library) return;
  auto keys = library->Keys();
  // Replaces rather than merges: known keys a and b with library keys b and c leave b and c, and a
  // then reads as missing. An empty list keeps the known keys.
  if (!keys.empty()) remoteKeys_ = std::set<std::string>(keys.begin(), keys.end());
}

// Derives the status from the age and result of the last fetch. A success within
// FetchThresholdSeconds is Remotes; otherwise a fetch time of 0 means Defaults, and an older or
// failed fetch with a recorded time means Cached.
RemoteConfigStatus FirebaseRemoteConfigService::GetActualStatus() {
  auto library = Library();
  if (!library) return RemoteConfigStatus::Defaults;
  const clients::ConfigInfo info = library->Info();
  const double seconds = std::floor(library->LocalNow() - info.FetchTime);
  const bool hasKeys = !library->Keys().empty();
  Brisvane::Logger().LogInfo(StringFormat("{0} Last fetch status {1} {2} {3}, time since last fetch {4}, has keys ? {5}",
                                          {RemoteConfigLabel(), clients::ToString(info.LastFetchStatus), FormatLocalTime(info.FetchTime),
                                           clients::ToString(info.LastFetchFailureReason), std::to_string(static_cast<int64_t>(seconds)),
                                           hasKeys ? "True" : "False"}));
  if (seconds <= FetchThresholdSeconds && info.LastFetchStatus == LastFetchStatus::Success) return RemoteConfigStatus::Remotes;
  if (info.FetchTime == 0.0) return RemoteConfigStatus::Defaults;
  return RemoteConfigStatus::Cached;
}

bool FirebaseRemoteConfigService::HasKey(const std::string& key) {
  if (remoteKeys_.contains(key)) return true;
  Brisvane::Logger().LogWarning(RemoteConfigLabel() + " Has no data for " + key + ", return type default value");
  return false;
}

bool FirebaseRemoteConfigService::GetBool(const std::string& key) { return HasKey(key) && Library()->GetValue(key).BooleanValue(); }
std::string FirebaseRemoteConfigService::GetString(const std::string& key) { return HasKey(key) ? Library()->GetValue(key).StringValue : std::string(); }
int64_t FirebaseRemoteConfigService::GetLong(const std::string& key) { return HasKey(key) ? Library()->GetValue(key).LongValue() : 0; }
double FirebaseRemoteConfigService::GetDouble(const std::string& key) { return HasKey(key) ? Library()->GetValue(key).DoubleValue() : 0.0; }
std::vector<uint8_t> FirebaseRemoteConfigService::GetBytes(const std::string& key) {
  return HasKey(key) ? Library()->GetValue(key).ByteArrayValue() : std::vector<uint8_t>{};
}
// Keeps the low 32 bits instead of clamping: 4294967297 becomes 1, and 2147483648 becomes
// -2147483648.
int32_t FirebaseRemoteConfigService::GetInt(const std::string& key) {
  return static_cast<int32_t>(static_cast<uint32_t>(static_cast<uint64_t>(GetLong(key))));
}
float FirebaseRemoteConfigService::GetFloat(const std::string& key) { return static_cast<float>(GetDouble(key)); }

// A missing key is parsed as empty text, and text that Parse rejects throws. GetEnumOrZero returns
// 0 in that case.
int64_t FirebaseRemoteConfigService::GetEnum(const std::string& key, const EnumInfo& type) {
  const std::string text = GetString(key);
  auto value = type.Parse(text);
  if (!value) throw std::invalid_argument("Requested value '" + text + "' was not found in " + type.Name);
  return *value;
}

int64_t FirebaseRemoteConfigService::GetEnumOrZero(const std::string& key, const EnumInfo& type) {
  return type.Parse(GetString(key)).value_or(0);
}

// Reads straight from the library without the remoteKeys_ check, and wraps each value's text.
// Without a library the map is empty.
KeyValueMap FirebaseRemoteConfigService::GetAllKeyValues() {
  KeyValueMap all;
  if (auto library = Library())
    for (const auto& [key, value] : library->AllValues()) all.emplace(key, ConfigValue(value.StringValue));
  return all;
}

std::string FirebaseRemoteConfigService::FormatLocalTime(double unixSeconds) {
  // Rounds down to whole seconds, so 59.9 shows as second 59. A four-digit year gives 19
  // characters, which fit the buffer with the terminator.
  const std::time_t t = static_cast<std::time_t>(std::floor(unixSeconds));
  std::tm tm{};
  localtime_r(&t, &tm);
  char buffer[32];
  std::strftime(buffer, sizeof buffer, "%Y-%m-%d %H:%M:%S", &tm);
  return buffer;
}

}  // namespace brisvane
