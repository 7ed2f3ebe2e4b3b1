/*
 * Builds a LocalizationModel with nlohmann::json and turns its exceptions into one logged error,
 * so the caller gets a whole table or none. Absent fields are no error: "{}" gives a default
 * model.
 */
#include "sdk/core/LocalizationJsonParser.h"

#include <nlohmann/json.hpp>

#include "sdk/core/Brisvane.h"

namespace brisvane {

std::optional<LocalizationModel> LocalizationJsonParser::Parse(const std::string& json) {
  try {
    const nlohmann::json root = nlohmann::json::parse(json);
    LocalizationModel model;
    // get throws on a wrong type, so one number among the languages discards the whole table.
    if (root.contains("Languages")) model.Languages = root.at("Languages").get<std::vector<std::string>>();
    if (root.contains("Entries")) {
      for (const auto& entry : root.at("Entries")) {
        EntryModel e;
        if (entry.contains("Key")) e.Key = entry.at("Key").get<std::string>();
        if (entry.contains("Texts")) e.Texts = entry.at("Texts").get<std::vector<std::string>>();
        model.Entries.push_back(std::move(e));
      }
    }
    return model;
  } catch (const std::exception& e) {
    Brisvane::Logger().LogError(std::string("Failed to parse JSON: ") + e.what());
    return std::nullopt;
  }
}

}  // namespace brisvane
