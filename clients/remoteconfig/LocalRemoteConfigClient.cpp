/*
 * Simulates a remote configuration service with values in separate stages. A fetch copies server_
 * into fetched_, activation copies fetched_ into active_, and reads look in active_ before
 * defaults_. Asynchronous answers wait in scheduled_ until the engine's update hook calls
 * PostDue(), which passes those that are due to the main-thread queue. Without an engine they are
 * never delivered. The object must be owned by a shared_ptr, because the delayed fetch, activation
 * and update actions hold weak references to it.
 */
#include "clients/remoteconfig/LocalRemoteConfigClient.h"

#include <algorithm>
#include <stdexcept>

#include "engine/context/FramePhase.h"

namespace clients {

LocalRemoteConfigClient::LocalRemoteConfigClient() {
  engine_ = engine::Engine::Current();
  // With no engine there is no hook, so scheduled actions simply stay in the list.
  if (!engine_) return;
  queue_ = engine::MainThreadQueue::ForCurrentEngine();
  // The hooks may outlive this object or the engine; each side checks the other is still there.
  auto alive = std::make_shared<LocalRemoteConfigClient*>(this);
  // weak_from_this() cannot work inside a constructor, as no shared_ptr owns the object yet; this
  // separate token does the job for the hooks.
  alive_ = alive;
  std::weak_ptr<LocalRemoteConfigClient*> weak = alive;
  hook_ = engine_->AddHook(engine::FramePhase::Update, [weak] {
    if (auto self = weak.lock()) (*self)->PostDue();
  });
  // After shutdown the engine pointer is null, so LocalNow() falls back to the wall-clock base and
  // PostDue() returns early.
  engine_->AddShutdownHook([weak] {
    if (auto self = weak.lock()) {
      (*self)->engine_ = nullptr;
      (*self)->scheduled_.clear();
      (*self)->queue_.reset();
    }
  });
}

LocalRemoteConfigClient::~LocalRemoteConfigClient() {
  // Expires the token first, so a hook that stays registered does nothing when it runs.
  alive_.reset();
  if (engine_ && engine::Engine::Current() == engine_) engine_->RemoveHook(hook_);
}

// Fetch times use this scale: a base of 1000 with the engine clock at 12.5 gives 1012.5.
double LocalRemoteConfigClient::LocalNow() const { return wallClockBase_ + (engine_ ? engine_->clock().Now() : 0.0); }

size_t LocalRemoteConfigClient::CountCalls(const std::string& prefix) const {
  return static_cast<size_t>(std::count_if(calls_.begin(), calls_.end(), [&](const std::string& c) { return c.rfind(prefix, 0) == 0; }));
}

void LocalRemoteConfigClient::Schedule(float delaySeconds, std::function<void()> action) {
  const double now = engine_ ? engine_->clock().Now() : 0.0;
  // Negative delays count as zero, and even a zero delay waits for PostDue(). The sequence number
  // settles ties between equal due times.
  scheduled_.push_back(Entry{now + std::max(0.f, delaySeconds), seq_++, std::move(action)});
}

void LocalRemoteConfigClient::PostDue() {
  if (scheduled_.empty() || !queue_ || !engine_) return;
  const double now = engine_->clock().Now();
  // Entries still waiting move to the front. At time 5, due times 4.9, 6 and 5 leave 6 in the list
  // and take out the other two.
  auto split = std::stable_partition(scheduled_.begin(), scheduled_.end(), [now](const Entry& e) { return e.due > now; });
  std::vector<Entry> due(std::make_move_iterator(split), std::make_move_iterator(scheduled_.end()));
  scheduled_.erase(split, scheduled_.end());
  // Latencies differ, so the order of insertion is not the order of delivery; an entry added later
  // may be due sooner.
  std::sort(due.begin(), due.end(), [](const Entry& a, const Entry& b) { return a.due != b.due ? a.due < b.due : a.seq < b.seq; });
  for (auto& e : due) queue_->Post(std::move(e.action));
}

void LocalRemoteConfigClient::SeedEarlierRun(std::map<std::string, std::string> values, double fetchTime) {
  active_ = values;
  fetched_ = std::move(values);
  // Nothing is pending after seeding, so activating at once reports no change. The seeded fetch
  // time can let the first fetch be answered from the cache.
  hasFetched_ = false;
  info_.FetchTime = fetchTime;
  info_.LastFetchStatus = LastFetchStatus::Success;
}

std::vector<std::string> LocalRemoteConfigClient::Keys() const {
  std::vector<std::string> keys;
  for (const auto& [k, _] : active_) keys.push_back(k);
  for (const auto& [k, _] : defaults_)
    if (!active_.contains(k)) keys.push_back(k);
  std::sort(keys.begin(), keys.end());
  return keys;
}

ConfigValue LocalRemoteConfigClient::GetValue(const std::string& key) const {
  // An active value wins even when it is empty; an unknown key gives empty text marked
  // StaticValue.
  if (auto it = active_.find(key); it != active_.end()) return {it->second, ValueSource::RemoteValue};
  if (auto it = defaults_.find(key); it != defaults_.end()) return {it->second, ValueSource::DefaultValue};
  return {"", ValueSource::StaticValue};
}

std::map<std::string, ConfigValue> LocalRemoteConfigClient::AllValues() const {
  std::map<std::string, ConfigValue> all;
  for (const auto& key : Keys()) all.emplace(key, GetValue(key));
  return all;
}

std::vector<std::string> LocalRemoteConfigClient::GetKeysByPrefix(const std::string& prefix) const {
  // Recorded before the scripted errors, so a call that throws is still counted.
  calls_.push_back("GetKeysByPrefix(" + prefix + ")");
  if (keysError == KeysError::MissingObject) throw MissingObjectError("Object reference not set to an instance of an object");
  if (keysError == KeysError::Other) throw std::runtime_error("remote configuration is not ready");
  std::vector<std::string> keys;
  for (const auto& key : Keys())
    if (key.rfind(prefix, 0) == 0) keys.push_back(key);
  return keys;
}

void LocalRemoteConfigClient::SetDefaultsAsync(const std::map<std::string, std::string>& defaults,
                                               std::function<void(const TaskResult&)> done) {
  calls_.push_back("SetDefaultsAsync(" + std::to_string(defaults.size()) + ")");
  // Replaces the whole set rather than merging, and takes effect before done is called.
  defaults_ = defaults;
  if (done) Schedule(0.f, [done = std::move(done)] { done(TaskResult{}); });
}

void LocalRemoteConfigClient::FetchAsync(uint64_t cacheExpirationSeconds, std::function<void(const TaskResult&)> done) {
  calls_.push_back("FetchAsync(" + std::to_string(cacheExpirationSeconds) + ")");
  std::weak_ptr<LocalRemoteConfigClient> weak = weak_from_this();
  const double now = LocalNow();
  // With a fetch time of 1000 and an expiration of 3600, time 4599 is answered from the cache and
  // 4600 is not. A cached answer uses up no script.
  if (info_.FetchTime > 0.0 && now - info_.FetchTime < static_cast<double>(cacheExpirationSeconds)) {
    // Young enough: answered from the cache without the network; the fetch time stays.
    Schedule(0.f, [weak, done] {
      auto self = weak.lock();
      if (!self) return;
      self->info_.LastFetchStatus = LastFetchStatus::Success;
      if (done) done(TaskResult{});
    });
    return;
  }
  FetchScript script = defaultFetch;
  if (!fetchScripts_.empty()) {
    script = std::move(fetchScripts_.front());
    fetchScripts_.pop_front();
  }
  // Thrown to the caller directly, so done is never called, though the script has been consumed.
  if (script.throwAtOnce) throw std::runtime_error(script.error);
  if (script.outcome == FetchScript::Outcome::NeverAnswers) return;
  Schedule(script.latency, [weak, done, script] {
    auto self = weak.lock();
    if (!self) return;
    TaskResult result;
    switch (script.outcome) {
      case FetchScript::Outcome::Success:
        // Reads the server values when the answer arrives, so a push during the latency is
        // included. Readers see them only after activation.
        self->fetched_ = self->server_;
        self->hasFetched_ = true;
        self->info_.FetchTime = self->LocalNow();
        self->info_.LastFetchStatus = LastFetchStatus::Success;
        break;
      // The task itself does not fault here; the failure shows only in info_, and the earlier
      // fetched values and fetch time stay.
      case FetchScript::Outcome::Failure:
        self->info_.LastFetchStatus = LastFetchStatus::Failure;
        self->info_.LastFetchFailureReason = script.reason;
        break;
      case FetchScript::Outcome::Pending:
        self->info_.LastFetchStatus = LastFetchStatus::Pending;
        self->info_.LastFetchFailureReason = script.reason;
        break;
      case FetchScript::Outcome::Faulted:
      // Returned before scheduling, so this case is not reached.
      case FetchScript::Outcome::NeverAnswers:
        self->info_.LastFetchStatus = LastFetchStatus::Failure;
        self->info_.LastFetchFailureReason = FetchFailureReason::Error;
        result = TaskResult{TaskStatus::Faulted, script.error};
        break;
    }
    if (done) done(result);
  });
}

void LocalRemoteConfigClient::ActivateAsync(std::function<void(const TaskResult&, bool)> done) {
  calls_.push_back("ActivateAsync");
  ActivateScript script = defaultActivate;
  if (!activateScripts_.empty()) {
    script = std::move(activateScripts_.front());
    activateScripts_.pop_front();
  }
  if (script.throwAtOnce) throw std::runtime_error(script.error);
  std::weak_ptr<LocalRemoteConfigClient> weak = weak_from_this();
  Schedule(script.latency, [weak, done, script] {
    auto self = weak.lock();
    if (!self) return;
    // A faulted activation leaves the fetched values pending for a later attempt.
    if (script.faulted) {
      if (done) done(TaskResult{TaskStatus::Faulted, script.error}, false);
      return;
    }
    // Compared before the copy below, which would make both sides equal. Fetching values identical
    // to the active ones gives false.
    const bool changed = self->hasFetched_ && self->fetched_ != self->active_;
    if (self->hasFetched_) self->active_ = self->fetched_;
    // A second activation without a new fetch therefore reports no change.
    self->hasFetched_ = false;
    if (done) done(TaskResult{}, changed);
  });
}

void LocalRemoteConfigClient::PushServerUpdate(std::map<std::string, std::string> values) {
  std::vector<std::string> changed;
  for (auto& [key, value] : values) {
    auto it = server_.find(key);
    // Must run before the value is moved into server_. Keys absent from the push keep their server
    // values.
    if (it == server_.end() || it->second != value) changed.push_back(key);
    server_[key] = std::move(value);
  }
  // With no listener the server values are still updated, and the next completed fetch picks them
  // up.
  if (changed.empty() || !IsListening()) return;
  std::weak_ptr<LocalRemoteConfigClient> weak = weak_from_this();
  Schedule(updateLatency, [weak, changed] {
    auto self = weak.lock();
    // Checked again because the last listener may have left during the latency.
    if (!self || !self->IsListening()) return;
    self->fetched_ = self->server_;
    self->hasFetched_ = true;
    self->info_.FetchTime = self->LocalNow();
    self->info_.LastFetchStatus = LastFetchStatus::Success;
    // Lists only this push's changed keys, though fetched_ holds the full server set. Nothing is
    // activated here; the listener has to call ActivateAsync().
    self->OnConfigUpdate.Invoke(ConfigUpdate{"", changed});
  });
}

void LocalRemoteConfigClient::PushUpdateError(std::string error) {
  if (!IsListening()) return;
  std::weak_ptr<LocalRemoteConfigClient> weak = weak_from_this();
  Schedule(updateLatency, [weak, error = std::move(error)] {
    // An error carries no keys and leaves the fetched values and fetch info untouched.
    if (auto self = weak.lock()) self->OnConfigUpdate.Invoke(ConfigUpdate{error, {}});
  });
}

}  // namespace clients
