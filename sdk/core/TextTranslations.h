#pragma once
// The texts of one localisation key, one per language.
#include <map>
#include <optional>
#include <string>

#include "sdk/core/SystemLanguage.h"

namespace brisvane {

class TextTranslations {
 public:
  TextTranslations() = default;
  explicit TextTranslations(std::map<SystemLanguage, std::string> texts) : texts_(std::move(texts)) {}

  // Refuses a second text for a language with the error "Text for <language> language already exists".
  bool AddText(SystemLanguage language, const std::string& text);
  bool HasText(SystemLanguage language) const { return texts_.contains(language); }
  // The text, or nothing with the warning "Text with key:<key> in not presented in <language>".
  std::optional<std::string> GetText(const std::string& key, SystemLanguage language) const;
  const std::map<SystemLanguage, std::string>& texts() const { return texts_; }

 private:
  std::map<SystemLanguage, std::string> texts_;
};

}  // namespace brisvane
