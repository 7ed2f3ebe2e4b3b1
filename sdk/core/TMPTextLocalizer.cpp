/*
 * Looks the localization manager up anew for each operation instead of storing it, so only the
 * connection id outlives a call.
 */
#include "sdk/core/TMPTextLocalizer.h"

#include "engine/ui/Text.h"
#include "sdk/core/Brisvane.h"
#include "sdk/core/ILocalizationManager.h"

namespace brisvane {

void TMPTextLocalizer::SetKey(std::string key) {
  key_ = std::move(key);
  if (isActiveAndEnabled()) Refresh();
}

void TMPTextLocalizer::OnEnable() {
  auto manager = Brisvane::ServiceLocator().Resolve<ILocalizationManager>();
  if (!manager) return;
  Refresh();
  // A nonzero id means already subscribed, which prevents a second connection.
  if (!languageConnection_) languageConnection_ = manager->OnLanguageChanged.Add(this, [this](SystemLanguage) { Refresh(); });
}

void TMPTextLocalizer::OnDisable() {
  if (!languageConnection_) return;
  if (auto manager = Brisvane::ServiceLocator().Resolve<ILocalizationManager>()) manager->OnLanguageChanged.Remove(languageConnection_);
  // Cleared even when the manager is no longer bound, so the next OnEnable can subscribe again.
  languageConnection_ = 0;
}

void TMPTextLocalizer::Refresh() {
  auto manager = Brisvane::ServiceLocator().Resolve<ILocalizationManager>();
  auto* text = GetComponent<engine::Text>();
  if (!manager || !text) return;
  std::string translated = manager->Translate(key_);
  if (!translated.empty()) text->SetText(std::move(translated));
}

}  // namespace brisvane
