/*
 * Hands ids from two services to OrmAnalytics in two different ways. The Firebase id is requested
 * once per call and arrives in a callback, while the AppsFlyer id is polled by a coroutine that
 * compares each reading with the last id sent. Neither path holds this object strongly, so waiting
 * work does not prolong its life.
 */
#include "sdk/analytics/AnalyticsServicesEvents.h"

#include "sdk/core/Brisvane.h"
#include "sdk/core/IRoutineRunner.h"

namespace brisvane {

ServiceLocator& AnalyticsServicesEvents::Locator() const { return locator_ ? *locator_ : Brisvane::ServiceLocator(); }

// Only a successful lookup is cached; after a null result the next call asks the locator again.
std::shared_ptr<IOrmAnalytics> AnalyticsServicesEvents::OrmAnalytics() {
  if (!orm_) orm_ = Locator().ResolveInterface<IOrmAnalytics>();
  return orm_;
}

void AnalyticsServicesEvents::SendFirebaseIdIfNeeded() {
  auto firebase = Locator().ResolveInterface<IFirebaseAnalytics>();
  auto orm = OrmAnalytics();
  if (!firebase || !orm) return;
  std::weak_ptr<IOrmAnalytics> weak = orm;
  firebase->GetAnalyticsInstanceIdAsync([weak](const std::string& id) {
    if (auto o = weak.lock()) o->SetFirebaseId(id);
  });
}

namespace {
engine::Routine AppsFlyerIdCheck(std::weak_ptr<AnalyticsServicesEvents> weak, std::shared_ptr<IAppsFlyerAnalytics> appsFlyer,
                                 std::function<std::shared_ptr<IOrmAnalytics>()> orm,
                                 std::function<void(const std::string&)> remember,
                                 std::function<std::optional<std::string>()> last) {
  while (!weak.expired()) {
    auto sink = orm();
    // A missing sink ends the polling for good, since nothing here restarts it.
    if (!sink) co_return;
    const std::string id = appsFlyer->GetUserId();
    const auto previous = last();
    // With nothing sent yet, "a" goes out; a second "a" is skipped, and a later "b" goes out. An
    // empty id is neither sent nor remembered.
    if (!id.empty() && (!previous || *previous != id)) {
      sink->SetAppsFlyerId(id);
      remember(id);
    }
    co_await engine::WaitForSecondsRealtime{AnalyticsServicesEvents::AppsFlyerIdCheckIntervalSeconds};
  }
}
}  // namespace

void AnalyticsServicesEvents::StartAppsFlyerIdCheck() {
  auto runner = Locator().Resolve<IRoutineRunner>();
  auto appsFlyer = Locator().ResolveInterface<IAppsFlyerAnalytics>();
  if (!runner || !appsFlyer) return;
  std::weak_ptr<AnalyticsServicesEvents> weak = weak_from_this();
  runner->Run(AppsFlyerIdCheck(
      weak, appsFlyer,
      [weak]() -> std::shared_ptr<IOrmAnalytics> {
        auto me = weak.lock();
        return me ? me->OrmAnalytics() : nullptr;
      },
      [weak](const std::string& id) {
        if (auto me = weak.lock()) me->lastAppsFlyerId_ = id;
      },
      [weak]() -> std::optional<std::string> {
        auto me = weak.lock();
        return me ? me->lastAppsFlyerId_ : std::nullopt;
      }));
}

}  // namespace brisvane
