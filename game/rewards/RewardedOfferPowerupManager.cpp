/*
 * Filters the configured offers down to this level's candidates, opens one of them, and turns to
 * the review panel when there are none. Start restores the stored state and schedules
 * CreateUsablePopupList, which opens a guaranteed offer at once or leaves the candidates to
 * ShowChoosenPopup, GetUnusedList and Open. Last-use levels and the rotation live in PlayerPrefs
 * and carry over between levels, while showed and gameStarted belong to this instance.
 */
#include "game/rewards/RewardedOfferPowerupManager.h"

#include <algorithm>
#include <cctype>

#include "engine/log/Log.h"
#include "engine/math/Random.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/scene/GameObject.h"
#include "game/levels/LevelManager.h"
#include "game/merge/GridMerge.h"

using namespace engine;

namespace quiver {

// The names "a,b" and "50%" become "a%2Cb,50%25". An empty list gives an empty string, which
// DecodeShownNames turns back into an empty list.
std::string RewardedOfferPowerupManager::EncodeShownNames(const std::vector<std::string>& names) {
  std::string out;
  for (size_t i = 0; i < names.size(); ++i) {
    if (i > 0) out += ',';
    for (char c : names[i]) {
      if (c == ',')
        out += "%2C";
      else if (c == '%')
        out += "%25";
      else
        out += c;
    }
  }
  return out;
}

std::vector<std::string> RewardedOfferPowerupManager::DecodeShownNames(const std::string& stored) {
  std::vector<std::string> names;
  if (stored.empty()) return names;
  bool malformed = false;
  std::string name;
  auto flush = [&] {
    names.push_back(name);
    name.clear();
  };
  for (size_t i = 0; i < stored.size(); ++i) {
    const char c = stored[i];
    if (c == ',') {
      // A bare comma is a separator here, because a comma inside a name was written as an escape.
      flush();
    } else if (c == '%' && i + 2 < stored.size() && stored[i + 1] == '2' &&
               (stored[i + 2] == 'C' || stored[i + 2] == 'c' || stored[i + 2] == '5')) {
      // The third character tells the two escapes apart. Skipping two more characters, besides the
      // loop's own step, passes the whole escape, so "%252C" reads as "%2C" and is not decoded
      // twice.
      name += stored[i + 2] == '5' ? '%' : ',';
      i += 2;
    } else {
      // A lone "%" (a name stored by an older build) stays as it was.
      if (c == '%') malformed = true;
      name += c;
    }
  }
  // The last name has no comma after it and is added here.
  flush();
  if (malformed) Log::Warning("RewardedOfferPowerupManager: \"" + std::string(kShownNamesKey) + "\" holds a lone '%'; read as written");
  return names;
}

int RewardedOfferPowerupManager::StoredLastUse(const std::string& name) {
  // -1 stands for never used, since level 0 is a valid last use.
  return PlayerPrefs::GetInt(name + kLastUseSuffix, -1);
}

int RewardedOfferPowerupManager::Level() const {
  LevelManager* levels = LevelManager::I();
  return levels ? levels->LevelIndex : 0;
}

void RewardedOfferPowerupManager::Start() {
  if (turnedOff) {
    gameObject()->SetActive(false);
    return;
  }
  if (GridMerge* board = GridMerge::I()) board->onButtonPressedFirst.Add(this, [this] { GameStarted(); });
  for (auto& data : rewardedOfferPopupDatas) {
    if (RewardedOfferPopup* popup = data.offerPopup.get()) popup->HidePopup();
    // A single-use offer is used once it has opened in any earlier level.
    if (data.singleUseOffer && StoredLastUse(data.name) >= 0) data.isUsed = true;
  }
  shownOfferNames = DecodeShownNames(PlayerPrefs::GetString(kShownNamesKey, ""));
  Ref<RewardedOfferPowerupManager> self(this);
  // The wait and the Ref are parameters, not captures: a coroutine copies its parameters into its
  // frame, while the captures of this temporary lambda would be gone after the first suspension.
  StartRoutine([](Ref<RewardedOfferPowerupManager> me, float wait) -> Routine {
    co_await WaitForSeconds{wait};
    if (me) me->CreateUsablePopupList();
  }(self, timeBeforePopupShown), "OfferChoice");
}

void RewardedOfferPowerupManager::CreateUsablePopupList() {
  // Play may have been pressed during the wait; then no popup opens over the run.
  if (gameStarted) return;
  const int level = Level();
  last_offer_popup_shown_level = PlayerPrefs::GetInt(kLastUseKey, -1);
  rewardedOfferPopupDataList.clear();
  for (auto& data : rewardedOfferPopupDatas) {
    if (level < data.minLevel) continue;
    if (data.isUsed && data.singleUseOffer) continue;
    const int lastUse = StoredLastUse(data.name);
    // With a cooldown of 2, an offer last opened at level 5 is passed over at level 6 and returns
    // at level 7.
    if (lastUse >= 0 && level - lastUse < levelCooldownForSingle) continue;
    RewardedOfferPopup* popup = data.offerPopup.get();
    // Asked after the level and cooldown gates, because the check may also change the offer's
    // look.
    if (!popup || !popup->CheckConditions()) continue;
    // A guaranteed offer skips the shared cooldown and the rotation, but not the gates above. The
    // first one in list order ends the scan.
    if (data.guarteedAtMinLevel && data.minLevel == level) {
      ShowGuarteedOffer(data);
      return;
    }
    // The shared cooldown empties the list for all ordinary offers at once, which leads to the
    // review panel. The list holds pointers into rewardedOfferPopupDatas, so that vector must not
    // reallocate while they are in use.
    if (last_offer_popup_shown_level < 0 || level - last_offer_popup_shown_level >= levelCooldownForShow)
      rewardedOfferPopupDataList.push_back(&data);
  }
  ShowChoosenPopup();
}

void RewardedOfferPowerupManager::ShowGuarteedOffer(RewardedOfferPopupData& data) { Open(data); }

void RewardedOfferPowerupManager::ShowChoosenPopup() {
  if (showed) return;
  if (rewardedOfferPopupDataList.empty()) {
    CheckShowingReview();
    return;
  }
  std::vector<RewardedOfferPopupData*> pool = GetUnusedList();
  if (pool.empty()) return;
  Open(*pool[static_cast<size_t>(Random::Range(0, static_cast<int>(pool.size())))]);
}

std::vector<RewardedOfferPopupData*> RewardedOfferPowerupManager::GetUnusedList() {
  std::vector<RewardedOfferPopupData*> pool = rewardedOfferPopupDataList;
  for (const std::string& name : shownOfferNames) {
    auto it = std::find_if(pool.begin(), pool.end(), [&name](const RewardedOfferPopupData* d) { return d->name == name; });
    // A stored name with no match in the pool, such as that of an offer not eligible now, is
    // passed over.
    if (it != pool.end()) pool.erase(it);
  }
  if (!pool.empty()) return pool;
  // All candidates have had their turn: with A and B eligible and both stored, the rotation
  // restarts and both are returned. The reset also forgets names of offers that are not candidates
  // now.
  shownOfferNames.clear();
  PlayerPrefs::SetString(kShownNamesKey, "");
  return rewardedOfferPopupDataList;
}

void RewardedOfferPowerupManager::Open(RewardedOfferPopupData& data) {
  if (showed) return;
  const int level = Level();
  PlayerPrefs::SetInt(data.name + kLastUseSuffix, level);
  PlayerPrefs::SetInt(kLastUseKey, level);
  last_offer_popup_shown_level = level;
  shownOfferNames.push_back(data.name);
  PlayerPrefs::SetString(kShownNamesKey, EncodeShownNames(shownOfferNames));
  if (data.singleUseOffer) data.isUsed = true;
  if (RewardedOfferPopup* popup = data.offerPopup.get()) popup->ShowPopup();
  showed = true;
}

void RewardedOfferPowerupManager::CheckShowingReview() {
  const int level = Level();
  const ReviewPanelPopupData& review = reviewPanelSettings;
  if (level < review.minLevel) return;
  const int r = StoredLastUse(review.name);
  // With an interval of 6, a panel shown at level 10 is due again at level 16; a single-use one
  // does not return once a level is stored.
  if (r >= 0 && (review.singleUseOffer || level - r < review.levelInterval)) return;
  GameObject* panel = review.panelPopup.get();
  if (!panel) return;
  panel->SetActive(true);
  showed = true;
  // Stored under the panel's own name and not under kLastUseKey, so the panel does not start the
  // offers' shared cooldown.
  PlayerPrefs::SetInt(review.name + kLastUseSuffix, level);
}

}  // namespace quiver
