#pragma once
// Reads a LocalizationModel from JSON: {"Languages": ["en", ...], "Entries": [{"Key": "k",
// "Texts": ["...", ...]}, ...]}.
#include <optional>
#include <string>

#include "sdk/core/LocalizationModel.h"

namespace brisvane {

class LocalizationJsonParser {
 public:
  // Nothing, with the error "Failed to parse JSON: <reason>", for text that is not such a table.
  static std::optional<LocalizationModel> Parse(const std::string& json);
};

}  // namespace brisvane
