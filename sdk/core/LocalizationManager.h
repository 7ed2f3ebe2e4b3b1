#pragma once
// Texts by key and language, in the current language (the device's at creation) with English as
// the fallback. Bound as ILocalizationManager (a lazy singleton) when the locator is made.
#include <map>
#include <string>

#include "sdk/core/ILocalizationManager.h"
#include "sdk/core/TextTranslations.h"

namespace brisvane {

class LocalizationManager final : public ILocalizationManager {
 public:
  static constexpr SystemLanguage DefaultLanguage = SystemLanguage::English;

  LocalizationManager() : language_(DeviceSystemLanguage()) {}

  SystemLanguage CurrentLanguage() const { return language_; }
  // Raises OnLanguageChanged only for a different language.
  void SetLanguage(SystemLanguage language) override;
  // Ignored without a message for Unknown, a blank key or text, or a text already held.
  void AddTranslation(const std::string& key, SystemLanguage language, const std::string& text) override;
  // A known key keeps its texts: each language it has already is skipped with a warning.
  void AddTranslations(const std::string& key, const std::map<SystemLanguage, std::string>& translations) override;
  void AddTranslations(const LocalizationModel* model) override;
  std::string Translate(const std::string& key) override { return Translate(key, language_); }
  // Empty for a blank or unknown key; a missing text falls back to English (empty when that is
  // missing too).
  std::string Translate(const std::string& key, SystemLanguage language) override;

  // "en" English ... "zh_HANS", "zh_HANT" ... "hi" Hindi; any other code is Unknown (logged).
  static SystemLanguage StringToLanguage(const std::string& code);

 private:
  std::map<std::string, TextTranslations> translations_;
  SystemLanguage language_;
};

}  // namespace brisvane
