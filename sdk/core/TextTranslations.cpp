/*
 * Keeps at most one text per language. A second text for a language is refused and the first one
 * stays. Both failures are logged and reported through the return value, so callers have to check
 * it.
 */
#include "sdk/core/TextTranslations.h"

#include "sdk/core/Brisvane.h"

namespace brisvane {

bool TextTranslations::AddText(SystemLanguage language, const std::string& text) {
  if (texts_.contains(language)) {
    Brisvane::Logger().LogError(std::string("Text for ") + ToString(language) + " language already exists");
    return false;
  }
  texts_.emplace(language, text);
  return true;
}

std::optional<std::string> TextTranslations::GetText(const std::string& key, SystemLanguage language) const {
  auto it = texts_.find(language);
  if (it == texts_.end()) {
    Brisvane::Logger().LogWarning("Text with key:" + key + " in not presented in " + ToString(language));
    return std::nullopt;
  }
  return it->second;
}

}  // namespace brisvane
