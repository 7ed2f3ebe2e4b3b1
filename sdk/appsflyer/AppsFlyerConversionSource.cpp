/*
 * Forwards conversion data from the AppsFlyerEvents hub to its own subscribers when the data's
 * hash differs from the one saved in PlayerPrefs. The subscription lasts from construction to
 * Dispose.
 */
#include "sdk/appsflyer/AppsFlyerConversionSource.h"

#include <algorithm>
#include <vector>

#include "engine/prefs/PlayerPrefs.h"
#include "sdk/appsflyer/AppsFlyerEvents.h"
#include "sdk/appsflyer/AppsFlyerText.h"
#include "sdk/core/SaveUtility.h"

namespace brisvane {

AppsFlyerConversionSource::AppsFlyerConversionSource() {
  subscription_ = AppsFlyerEvents::ConversionDataSuccess.Add([this](const VariantMap& data) { OnConversionDataSuccess(data); });
}

AppsFlyerConversionSource::~AppsFlyerConversionSource() { Dispose(); }

// Zero marks no subscription, so the destructor can call this again after an explicit Dispose. The
// removal is needed because the handler captures this.
void AppsFlyerConversionSource::Dispose() {
  if (subscription_) AppsFlyerEvents::ConversionDataSuccess.Remove(subscription_);
  subscription_ = 0;
}

// An empty result means nothing was saved yet, which a stored hash of 0 could not express.
std::optional<int32_t> AppsFlyerConversionSource::LastReceivedConversionHash() {
  if (!SaveUtility::HashExists(ConversionHashKey)) return std::nullopt;
  return SaveUtility::GetHash(ConversionHashKey);
}

int32_t AppsFlyerConversionSource::ConversionHash(const VariantMap& data) {
  std::string text;
  for (const auto& [key, value] : data) {
    if (appsflyer_text::EqualsIgnoreCase(key, "is_first_launch")) continue;
    // Entries a = 1 and b = x become "[a, 1][b, x]". Changing this format would make saved hashes
    // mismatch and unchanged data go out again.
    text += "[" + key + ", " + appsflyer_text::ToText(value) + "]";
  }
  return SaveUtility::Hash(text);
}

void AppsFlyerConversionSource::OnConversionDataSuccess(const VariantMap& data) {
  std::vector<VariantMap::Entry> kept;
  for (const auto& entry : data) {
    if (appsflyer_text::EqualsIgnoreCase(entry.first, "idfa") || appsflyer_text::EqualsIgnoreCase(entry.first, "advertising_id")) continue;
    kept.push_back(entry);
  }
  if (kept.empty()) return;
  std::stable_sort(kept.begin(), kept.end(), [](const auto& a, const auto& b) { return appsflyer_text::LessIgnoreCase(a.first, b.first); });
  VariantMap sorted;
  // Moves from the copies in kept; data stays intact for the hash below.
  for (auto& [k, v] : kept) sorted.Set(k, std::move(v));

  const int32_t hash = ConversionHash(data);
  if (auto last = LastReceivedConversionHash(); last && *last == hash) return;
  // Saved before the event fires, so a subscriber that throws does not get the same data again.
  engine::PlayerPrefs::SetInt(ConversionHashKey, hash);
  engine::PlayerPrefs::Save();
  OnConversionDataReceived.Invoke(this, sorted);
}

}  // namespace brisvane
