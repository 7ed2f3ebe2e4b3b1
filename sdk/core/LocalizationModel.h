#pragma once
// Translations as a table: the language codes ("en", "zh_HANS", ...) and, per key, its texts in
// the order of the codes.
#include <string>
#include <vector>

namespace brisvane {

struct EntryModel {
  std::string Key;
  std::vector<std::string> Texts;
};

struct LocalizationModel {
  std::vector<std::string> Languages;
  std::vector<EntryModel> Entries;
};

}  // namespace brisvane
