/*
 * Keeps texts by key and language, takes them singly, as a map per key or as a parsed model, and
 * looks them up with English as the fallback. The model goes through StringToLanguage and
 * AddTranslation, where unsupported codes drop out. The first text held for a key and language
 * wins; later ones do not replace it.
 */
#include "sdk/core/LocalizationManager.h"

#include <algorithm>
#include <cctype>
#include <utility>

#include "sdk/core/Brisvane.h"

namespace brisvane {
namespace {
// An empty text counts as blank, since all_of is true for an empty range. The unsigned char
// matters: isspace is undefined for the negative values that UTF-8 bytes can have as plain char.
bool IsBlank(const std::string& text) {
  return std::all_of(text.begin(), text.end(), [](unsigned char c) { return std::isspace(c); });
}
}  // namespace

void LocalizationManager::SetLanguage(SystemLanguage language) {
  if (language == language_) return;
  // Stored before the event is raised, so a handler that calls Translate already gets the new
  // language.
  language_ = language;
  OnLanguageChanged.Invoke(language);
}

void LocalizationManager::AddTranslation(const std::string& key, SystemLanguage language, const std::string& text) {
  if (language == SystemLanguage::Unknown || IsBlank(key) || IsBlank(text)) return;
  auto it = translations_.find(key);
  if (it == translations_.end()) {
    // The entry is created only after the checks above; a rejected text therefore leaves no empty
    // key that Translate would take as known.
    translations_[key].AddText(language, text);
    return;
  }
  if (it->second.HasText(language)) return;
  it->second.AddText(language, text);
}

void LocalizationManager::AddTranslations(const std::string& key, const std::map<SystemLanguage, std::string>& translations) {
  if (IsBlank(key)) return;
  auto it = translations_.find(key);
  if (it == translations_.end()) {
    translations_.emplace(key, TextTranslations(translations));
    return;
  }
  for (const auto& [language, text] : translations) {
    if (it->second.HasText(language)) {
      Brisvane::Logger().LogWarning("Text (" + key + ") already presented in " + ToString(language) + ". Skipped");
      continue;
    }
    it->second.AddText(language, text);
  }
}

void LocalizationManager::AddTranslations(const LocalizationModel* model) {
  if (!model || model->Languages.empty() || model->Entries.empty()) return;
  for (const auto& entry : model->Entries) {
    if (IsBlank(entry.Key) || entry.Texts.empty()) continue;
    // Texts match languages by position. With three languages and two texts the third language
    // gets none, and texts beyond the last language are ignored.
    const size_t count = std::min(entry.Texts.size(), model->Languages.size());
    for (size_t i = 0; i < count; ++i) {
      // AddTranslation would drop a blank text too, but skipping it here spares the language
      // lookup and its possible log line.
      if (IsBlank(entry.Texts[i])) continue;
      AddTranslation(entry.Key, StringToLanguage(model->Languages[i]), entry.Texts[i]);
    }
  }
}

std::string LocalizationManager::Translate(const std::string& key, SystemLanguage language) {
  if (IsBlank(key)) return "";
  auto it = translations_.find(key);
  if (it == translations_.end()) {
    Brisvane::Logger().LogError("Key " + key + " is not presented.");
    return "";
  }
  if (auto text = it->second.GetText(key, language)) return *text;
  // English was the language just tried, so a second lookup could find nothing new.
  if (language == DefaultLanguage) return "";
  Brisvane::Logger().LogInfo("Trying to get text (" + key + ") in default language: " + ToString(DefaultLanguage));
  return it->second.GetText(key, DefaultLanguage).value_or("");
}

SystemLanguage LocalizationManager::StringToLanguage(const std::string& code) {
  static const std::pair<const char*, SystemLanguage> codes[] = {
      {"en", SystemLanguage::English},     {"ru", SystemLanguage::Russian},
      {"de", SystemLanguage::German},      {"fr", SystemLanguage::French},
      {"es", SystemLanguage::Spanish},     {"it", SystemLanguage::Italian},
      {"pt", SystemLanguage::Portuguese},  {"ja", SystemLanguage::Japanese},
      {"ko", SystemLanguage::Korean},      {"zh_HANS", SystemLanguage::ChineseSimplified},
      {"zh_HANT", SystemLanguage::ChineseTraditional}, {"tr", SystemLanguage::Turkish},
      {"th", SystemLanguage::Thai},        {"vi", SystemLanguage::Vietnamese},
      {"in", SystemLanguage::Indonesian},  {"hi", SystemLanguage::Hindi},
  };
  // The comparison is exact and case-sensitive: "EN" or a bare "zh" gives Unknown, which
  // AddTranslation then ignores.
  for (const auto& [name, language] : codes)
    if (code == name) return language;
  Brisvane::Logger().LogInfo("Not supported language: " + code);
  return SystemLanguage::Unknown;
}

}  // namespace brisvane
