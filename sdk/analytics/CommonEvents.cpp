/*
 * Static entry points that forward level and screen reports to the game analytics service. Each
 * one goes through Service(), which returns the remembered instance or asks the locator, and drops
 * the report when the result is null. Nothing is queued, so a report made before the service is
 * bound is lost.
 */
#include "sdk/analytics/CommonEvents.h"

#include <memory>

#include "sdk/analytics/AnalyticsGameService.h"
#include "sdk/core/Brisvane.h"

namespace brisvane {
namespace {
// Held weakly: the locator owns the service; a reset SDK makes the next call resolve again.
std::shared_ptr<IAnalyticsGameService> Service() {
  static std::weak_ptr<IAnalyticsGameService> kept;
  // The shared_ptr returned here keeps the service alive until the caller's forwarding call has
  // finished.
  if (auto live = kept.lock()) return live;
  auto resolved = Brisvane::ServiceLocator().Resolve<IAnalyticsGameService>();
  // Storing a null result leaves the weak pointer empty, so a service bound later is found by the
  // next call.
  kept = resolved;
  return resolved;
}
}  // namespace

void CommonEvents::NotifyLevelStart(int level, const std::string& levelId, const VariantMap* data) {
  if (auto s = Service()) s->NotifyLevelStart(level, levelId, data);
}

void CommonEvents::NotifyLevelContinue(int level, const std::string& levelId, const VariantMap* data) {
  if (auto s = Service()) s->NotifyLevelContinue(level, levelId, data);
}

void CommonEvents::NotifyLevelCompleted(int level, const std::string& levelId, bool completed, const VariantMap* data) {
  if (auto s = Service()) s->NotifyLevelCompleted(level, levelId, completed, data);
}

void CommonEvents::SendScreenShow(const std::string& screenName, std::optional<int> levelNumber, const VariantMap* parameters) {
  if (auto s = Service()) s->SendScreenShow(screenName, levelNumber, parameters);
}

void CommonEvents::SendScreenAction(const std::string& screenName, const std::string& screenAction, std::optional<int> levelNumber,
                                    const VariantMap* parameters) {
  if (auto s = Service()) s->SendScreenAction(screenName, screenAction, levelNumber, parameters);
}

}  // namespace brisvane
