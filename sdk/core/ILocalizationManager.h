/*
 * Sets the contract for looking up text by key, either with a language named in the call or
 * without one.
 */
#pragma once
#include <map>
#include <string>

#include "engine/scene/Event.h"
#include "sdk/core/LocalizationModel.h"
#include "sdk/core/SystemLanguage.h"

namespace brisvane {

class ILocalizationManager {
 public:
  virtual ~ILocalizationManager() = default;
  // A member of the interface itself, so listeners subscribe without knowing the implementation,
  // which has to raise it.
  engine::Event<SystemLanguage> OnLanguageChanged;
  virtual void SetLanguage(SystemLanguage language) = 0;
  virtual void AddTranslation(const std::string& key, SystemLanguage language, const std::string& text) = 0;
  virtual void AddTranslations(const std::string& key, const std::map<SystemLanguage, std::string>& translations) = 0;
  virtual void AddTranslations(const LocalizationModel* model) = 0;
  virtual std::string Translate(const std::string& key) = 0;
  virtual std::string Translate(const std::string& key, SystemLanguage language) = 0;
};

}  // namespace brisvane
