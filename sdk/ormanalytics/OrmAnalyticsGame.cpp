/*
 * Builds the parameters of level and screen events and hands them on. Level start and completion
 * merge their pairs in CreateLevelProperties and leave the sending to the base, while a continued
 * level goes straight to the analytics sink. Screen events are sent by SendScreen first, and then
 * the base's own method runs with the caller's arguments.
 */
#include "sdk/ormanalytics/OrmAnalyticsGame.h"

#include <algorithm>
#include <cctype>

#include "sdk/core/Brisvane.h"
#include "sdk/core/CommonUtility.h"
#include "sdk/ormanalytics/OrmAnalyticsConstants.h"

namespace brisvane {

namespace {
// True for an empty string as well, as all_of holds on an empty range. The unsigned char parameter
// matters: std::isspace is undefined for negative char values.
bool IsBlank(const std::string& s) {
  return std::all_of(s.begin(), s.end(), [](unsigned char c) { return std::isspace(c) != 0; });
}
}  // namespace

VariantMap OrmAnalyticsGame::CreateLevelProperties(int level, const std::string& levelId, const VariantMap* data) {
  VariantMap properties;
  properties.Set(OrmAnalyticsConstants::ParameterName::LevelNumber, level);
  // Level 7 with an id of two spaces gives "7"; an id such as "forest_2" is kept as it is.
  properties.Set(OrmAnalyticsConstants::ParameterName::LevelId, IsBlank(levelId) ? std::to_string(level) : levelId);
  if (data) {
    for (const auto& [key, value] : *data) {
      // The two level pairs are set before the data, so a caller's own "level_number" cannot
      // replace them; the remaining pairs are still added.
      if (!properties.TryAdd(key, value)) Brisvane::Logger().LogError("OrmAnalyticsGame already contain key " + key);
    }
  }
  return properties;
}

void OrmAnalyticsGame::NotifyLevelStart(int level, const std::string& levelId, const VariantMap* data) {
  const VariantMap properties = CreateLevelProperties(level, levelId, data);
  // The base gets the merged map in place of the caller's data. It points to a local, valid only
  // until this method returns.
  AbstractAnalyticsGame::NotifyLevelStart(level, levelId, &properties);
}

void OrmAnalyticsGame::NotifyLevelContinue(int level, const std::string& levelId, const VariantMap* data) {
  const VariantMap properties = CreateLevelProperties(level, levelId, data);
  if (analytics) analytics->SendEvent(OrmAnalyticsConstants::EventName::LevelContinue, properties, false);
}

void OrmAnalyticsGame::NotifyLevelCompleted(int level, const std::string& levelId, bool completed, const VariantMap* data) {
  const VariantMap properties = CreateLevelProperties(level, levelId, data);
  AbstractAnalyticsGame::NotifyLevelCompleted(level, levelId, completed, &properties);
}

void OrmAnalyticsGame::SendScreen(const char* method, const char* eventName, VariantMap properties, std::optional<int> levelNumber,
                                  const std::string& screenName, const VariantMap* data) {
  // Only a warning: the event still goes out, without a level unless the data has one. The names
  // match in exact case.
  if (!levelNumber && (screenName == "game" || screenName == "win" || screenName == "lose"))
    Brisvane::Logger().LogWarning(std::string(method) + ": Please pass level argument for " + screenName + " screen!");
  if (data) CommonUtility::Add(properties, *data, false);
  // Set after the data so that the argument wins: data with level_number 3 and an argument of 5
  // sends 5, while without the argument the 3 stays.
  if (levelNumber) properties.Set(OrmAnalyticsConstants::ParameterName::LevelNumber, *levelNumber);
  if (analytics) analytics->SendEvent(eventName, properties, false);
}

void OrmAnalyticsGame::SendScreenShow(const std::string& screenName, std::optional<int> levelNumber, const VariantMap* data) {
  SendScreen("SendScreenShow", OrmAnalyticsConstants::EventName::ScreenShow,
             VariantMap{{OrmAnalyticsConstants::ParameterName::Screen, screenName}}, levelNumber, screenName, data);
  AbstractAnalyticsGame::SendScreenShow(screenName, levelNumber, data);
}

void OrmAnalyticsGame::SendScreenAction(const std::string& screenName, const std::string& screenActionName, std::optional<int> levelNumber,
                                        const VariantMap* data) {
  SendScreen("SendScreenAction", OrmAnalyticsConstants::EventName::ScreenAction,
             VariantMap{{OrmAnalyticsConstants::ParameterName::Screen, screenName},
                        {OrmAnalyticsConstants::ParameterName::Action, screenActionName}},
             levelNumber, screenName, data);
  AbstractAnalyticsGame::SendScreenAction(screenName, screenActionName, levelNumber, data);
}

}  // namespace brisvane
