#pragma once
// Base of the per-service level reporters: which levels are reported (an override set, or every
// N-th up to a maximum), failed levels on request, and each won level once.
#include <memory>
#include <optional>
#include <set>

#include "sdk/analytics/AnalyticsGameService.h"
#include "sdk/analytics/AnalyticsOverridableModule.h"
#include "sdk/analytics/IAnalytics.h"

namespace brisvane {

class AbstractAnalyticsGame : public IAnalyticsGame {
 public:
  // Takes the module's GameEventsOverrideHash when the override asset exists, the module is not
  // None, all its flags are overridden and it has an entry.
  AbstractAnalyticsGame(std::shared_ptr<IAnalyticsGameService> gameService, std::shared_ptr<IAnalytics> analytics,
                        AnalyticsOverridableModule module = AnalyticsOverridableModule::None);

  void NotifyLevelStart(int level, const std::string& levelId, const VariantMap* data) override;
  void NotifyLevelContinue(int, const std::string&, const VariantMap*) override {}
  void NotifyLevelCompleted(int level, const std::string& levelId, bool completed, const VariantMap* data) override;
  void SendScreenShow(const std::string&, std::optional<int>, const VariantMap*) override {}
  void SendScreenAction(const std::string&, const std::string&, std::optional<int>, const VariantMap*) override {}

  bool IsShouldNotify(int value, int maxValue) const;
  const std::optional<std::set<int>>& levelNotificationOverride() const { return _levelNotificationOverride; }

 protected:
  virtual bool IgnoreLastNotifiedLevelCompleteValue() const;
  virtual bool IsSendFailedLevelEventsEnabled() const = 0;
  virtual std::string LevelStartEventName() const = 0;
  virtual std::string LevelCompleteEventName() const = 0;
  virtual std::string LevelFailEventName() const = 0;
  virtual int NotifyEveryNEvent() const = 0;
  virtual int MaxNotifyLevel() const = 0;
  virtual std::string GetLevelStartEventName(int level) const;
  virtual std::string GetLevelCompleteEventName(int level, bool completed) const;

  // Weak: the game service holds this reporter.
  std::weak_ptr<IAnalyticsGameService> analyticsGameService;
  std::shared_ptr<IAnalytics> analytics;
  std::optional<std::set<int>> _levelNotificationOverride;
};

}  // namespace brisvane
