/*
 * Starts services one at a time and folds their reports into a single result. Run fills the
 * pending list, subscribes to each service, calls its Initialize and waits a frame between starts.
 * An entry leaves the pending list through OnServiceReported or CheckTimeouts, and whichever
 * empties it calls Finish. Reports can arrive inside a service's own Initialize call, so the
 * pending list may shrink at any step of the start loop.
 */
#include "sdk/core/ServicesInitializer.h"

#include <algorithm>

#include "sdk/core/Brisvane.h"
#include "sdk/core/CommonUtility.h"
#include "sdk/core/RoutinesUtility.h"
#include "sdk/core/TypeName.h"
#include "sdk/core/Settings.h"

namespace brisvane {

engine::Routine ServicesInitializer::Initialize(std::vector<std::shared_ptr<IInitializable>> services, bool isTrackingEnabled) {
  return Initialize(std::move(services), isTrackingEnabled, Brisvane::Settings().coreSettings.ServiceInitializationTimeout);
}

engine::Routine ServicesInitializer::Initialize(std::vector<std::shared_ptr<IInitializable>> services, bool isTrackingEnabled,
                                                float timeoutSeconds) {
  // Run is static and takes the owner as a parameter, so the coroutine frame holds a strong
  // reference; a member coroutine would keep only a bare this. shared_from_this throws
  // std::bad_weak_ptr when no shared_ptr owns the object.
  return Run(shared_from_this(), std::move(services), isTrackingEnabled, timeoutSeconds);
}

engine::Routine ServicesInitializer::Run(std::shared_ptr<ServicesInitializer> self,
                                         std::vector<std::shared_ptr<IInitializable>> services, bool isTrackingEnabled,
                                         float timeoutSeconds) {
  std::erase(services, nullptr);
  // With nothing to start, the callbacks run in the same order as in Finish, but with status None
  // and without a frame's wait.
  if (services.empty()) {
    self->BeforeInitializationCallback(InitializationStatus::None);
    self->isInitialized_ = true;
    self->OnInitialized.Invoke(InitializationStatus::None);
    self->AfterInitializationCallback(InitializationStatus::None);
    co_return;
  }
  for (const auto& s : services) {
    // A service listed twice gets one pending entry, so it is started once and one report settles
    // it.
    const bool seen = std::any_of(self->initializing_.begin(), self->initializing_.end(),
                                  [&](const Pending& p) { return p.service == s; });
    if (!seen) self->initializing_.push_back({s, 0.0, false});
  }
  // The loop below walks this copy because reports and time-outs erase from initializing_ while it
  // runs.
  std::vector<std::shared_ptr<IInitializable>> order;
  for (const auto& p : self->initializing_) order.push_back(p.service);
  // Priorities 5, 10, 5 start as 10 first, then the two fives by type name.
  std::stable_sort(order.begin(), order.end(), [](const auto& a, const auto& b) {
    if (a->Priority() != b->Priority()) return a->Priority() > b->Priority();
    return TypeNameOf(DynamicTypeOf(a)) < TypeNameOf(DynamicTypeOf(b));
  });

  std::weak_ptr<ServicesInitializer> weak = self;
  for (const auto& service : order) {
    // Subscribed before Initialize, or a report made during that call would be missed. The weak
    // capture keeps the service's event from owning the initializer.
    service->OnServiceInitialized.Add(std::weak_ptr<const void>(weak), [weak](IInitializable* s, InitializationStatus status) {
      if (auto me = weak.lock()) me->OnServiceReported(s, status);
    });
    // The clock starts at the service's own turn, so time spent queued behind others does not
    // count against it.
    for (auto& p : self->initializing_)
      if (p.service == service) {
        p.started = true;
        p.startedAt = RoutinesUtility::RealtimeNow();
      }
    service->Initialize(isTrackingEnabled);
    co_await engine::NextFrame{};
    self->CheckTimeouts(timeoutSeconds);
  }
  // Skipped when the last report already came during the start loop.
  if (!self->isInitialized_) {
    // The frame keeps `self` alive; the wait holds only a plain pointer (and is a named local:
    // GCC 12 mishandles non-trivial temporaries inside a co_await expression).
    ServicesInitializer* me = self.get();
    engine::WaitUntil untilDone{[me, timeoutSeconds] {
      me->CheckTimeouts(timeoutSeconds);
      return me->isInitialized_;
    }};
    co_await std::move(untilDone);
  }
}

void ServicesInitializer::CheckTimeouts(float timeoutSeconds) {
  if (timeoutSeconds <= 0.f || isInitialized_) return;
  const double now = RoutinesUtility::RealtimeNow();
  // Collected first, because erasing from initializing_ inside the loop over it would invalidate
  // the iteration. With a limit of 10, a service started at 3.0 expires at the first check at 13.0
  // or later.
  std::vector<std::shared_ptr<IInitializable>> expired;
  for (const auto& p : initializing_)
    if (p.started && now - p.startedAt >= timeoutSeconds) expired.push_back(p.service);
  for (const auto& service : expired) {
    Brisvane::Logger().LogError("Service " + TypeNameOf(DynamicTypeOf(service)) + " initialized with status Failed: no report within " +
                                CommonUtility::ToStringInvariant(timeoutSeconds, 1) + " s");
    // Remembered so that OnServiceReported can tell a late first report from a repeated one.
    timedOut_.push_back(service);
    std::erase_if(initializing_, [&](const Pending& p) { return p.service == service; });
    anyFailed_ = true;
  }
  if (!expired.empty() && initializing_.empty()) Finish();
}

void ServicesInitializer::OnServiceReported(IInitializable* service, InitializationStatus status) {
  auto pending = std::find_if(initializing_.begin(), initializing_.end(), [&](const Pending& p) { return p.service.get() == service; });
  if (pending == initializing_.end()) {
    auto late = std::find_if(timedOut_.begin(), timedOut_.end(), [&](const auto& s) { return s.get() == service; });
    if (late == timedOut_.end()) return;  // a second report: the first one counted
    auto keep = *late;
    timedOut_.erase(late);
    Brisvane::Logger().LogWarning("Service " + TypeNameOf(DynamicTypeOf(service)) + " reported " + ToString(status) +
                                  " after its time-out; the start-up went on without it");
    if (status == InitializationStatus::Success) AddAvailable(keep);
    return;
  }
  // Erasing the entry drops its reference, so this copy keeps the service usable below.
  auto keep = pending->service;
  initializing_.erase(pending);
  // A status other than Success or Failed only takes the service off the pending list and does not
  // affect the result.
  if (status == InitializationStatus::Success) {
    AddAvailable(keep);
  } else if (status == InitializationStatus::Failed) {
    anyFailed_ = true;
    Brisvane::Logger().LogError("Service " + TypeNameOf(DynamicTypeOf(service)) + " initialized " + "with status Failed");
    RemoveAvailable(service);
  }
  if (initializing_.empty() && !isInitialized_) Finish();
}

void ServicesInitializer::Finish() {
  const InitializationStatus result = anyFailed_ ? InitializationStatus::Failed : InitializationStatus::Success;
  BeforeInitializationCallback(result);
  // Set between the hook and the event: BeforeInitializationCallback still sees IsInitialized()
  // false, while OnInitialized listeners see it true.
  isInitialized_ = true;
  OnInitialized.Invoke(result);
  AfterInitializationCallback(result);
}

void ServicesInitializer::AddAvailable(const std::shared_ptr<IInitializable>& service) {
  // A repeated success neither duplicates the entry nor calls the hook again.
  if (std::find(available_.begin(), available_.end(), service) != available_.end()) return;
  available_.push_back(service);
  OnAvailableServicesChanged(service, true);
}

void ServicesInitializer::RemoveAvailable(IInitializable* service) {
  auto it = std::find_if(available_.begin(), available_.end(), [&](const auto& s) { return s.get() == service; });
  if (it == available_.end()) return;
  auto keep = *it;
  available_.erase(it);
  OnAvailableServicesChanged(keep, false);
}

}  // namespace brisvane
