#pragma once
// The game-facing facade of level reports. Each call resolves IAnalyticsGameService on first
// use and keeps it while it lives; without an analytics module every call does nothing.
#include <optional>
#include <string>

#include "sdk/core/Variant.h"

namespace brisvane {

class CommonEvents {
 public:
  static void NotifyLevelStart(int level, const std::string& levelId, const VariantMap* data = nullptr);
  static void NotifyLevelContinue(int level, const std::string& levelId, const VariantMap* data = nullptr);
  static void NotifyLevelCompleted(int level, const std::string& levelId, bool completed, const VariantMap* data = nullptr);
  static void SendScreenShow(const std::string& screenName, std::optional<int> levelNumber = std::nullopt,
                             const VariantMap* parameters = nullptr);
  static void SendScreenAction(const std::string& screenName, const std::string& screenAction,
                               std::optional<int> levelNumber = std::nullopt, const VariantMap* parameters = nullptr);
};

}  // namespace brisvane
