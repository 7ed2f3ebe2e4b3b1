#pragma once
// The fan-out of level and screen reports, and the stored last reported completed level.
#include <memory>

#include "engine/scene/Event.h"
#include "sdk/analytics/AnalyticsInterfaces.h"
#include "sdk/analytics/Registry.h"
#include "sdk/core/IResolvable.h"

namespace brisvane {

class IAnalyticsGameService : public IAnalyticsGame {
 public:
  static constexpr const char* LastNotifiedLevelCompleteKey = "CurrentNotifiedLevelCompleteKey";

  engine::Event<> OnAnyEventSent;
  virtual void AddAnalyticsGame(std::shared_ptr<IAnalyticsGame> game) = 0;
  virtual bool IsLegacyEventSystemEnabled() const = 0;
  virtual int LastNotifiedLevelCompleteValue() = 0;
};

class AnalyticsGameService final : public IAnalyticsGameService, public IResolvable {
 public:
  void ResolveDependencies(ServiceLocator& serviceLocator) override;

  void AddAnalyticsGame(std::shared_ptr<IAnalyticsGame> game) override { games_.Add(std::move(game), this); }
  bool IsLegacyEventSystemEnabled() const override { return legacy_; }
  void SetLegacyEventSystemEnabled(bool enabled) { legacy_ = enabled; }
  // Read from the store once ("CurrentNotifiedLevelCompleteKey", 0 when missing), then held.
  int LastNotifiedLevelCompleteValue() override;
  // Only ever rises: a lower value is ignored. Written to the store only when it changes.
  void SetLastNotifiedLevelCompleteValue(int level);

  // To every registered object, then OnAnyEventSent.
  void NotifyLevelStart(int level, const std::string& levelId, const VariantMap* data) override;
  void NotifyLevelContinue(int level, const std::string& levelId, const VariantMap* data) override;
  // To every registered object (all compare with the value from before this completion), then
  // a won level becomes the stored value, then OnAnyEventSent.
  void NotifyLevelCompleted(int level, const std::string& levelId, bool completed, const VariantMap* data) override;
  void SendScreenShow(const std::string& screenName, std::optional<int> levelNumber, const VariantMap* parameters) override;
  void SendScreenAction(const std::string& screenName, const std::string& screenAction, std::optional<int> levelNumber,
                        const VariantMap* parameters) override;

 private:
  Registry<IAnalyticsGame> games_;
  bool legacy_ = false;
  int lastNotified_ = -1;
};

}  // namespace brisvane
