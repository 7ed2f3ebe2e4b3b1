#pragma once
// Chooses the one offer popup of a level, a few seconds into the merge phase and only before Play:
// level gates, cooldowns counted in levels, offers guaranteed at their first level and a rotation
// that shows every eligible offer once before any repeats; else, when due, the rate-us panel.
//
// The rotation is stored as the names joined with ","; a "," or "%" inside a name is written as
// "%2C" or "%25", so any name survives and a list stored by older builds (plain names) reads the same.
// An offer never opened has no cooldown of its own, and a single-use offer that opened once is used.
#include <string>
#include <vector>

#include "engine/scene/Behaviour.h"
#include "game/rewards/ReviewPanelPopupData.h"
#include "game/rewards/RewardedOfferPopupData.h"

namespace quiver {

class RewardedOfferPowerupManager : public engine::Behaviour {
 public:
  float timeBeforePopupShown = 3.f;
  int levelCooldownForSingle = 2;
  int levelCooldownForShow = 1;
  int last_offer_popup_shown_level = -1;
  std::vector<RewardedOfferPopupData> rewardedOfferPopupDatas;  // priority order
  std::vector<RewardedOfferPopupData*> rewardedOfferPopupDataList;  // this level's candidates
  ReviewPanelPopupData reviewPanelSettings;
  std::vector<std::string> shownOfferNames;
  bool gameStarted = false;
  bool turnedOff = false;
  bool showed = false;

  static constexpr const char* kLastUseKey = "offer_popup_last_use";
  static constexpr const char* kLastUseSuffix = "_popup_last_use";
  static constexpr const char* kShownNamesKey = "shown_offer_names";

  // Play was pressed (GridMerge.onButtonPressedFirst).
  void GameStarted() { gameStarted = true; }
  void CreateUsablePopupList();
  void ShowGuarteedOffer(RewardedOfferPopupData& data);
  void ShowChoosenPopup();
  std::vector<RewardedOfferPopupData*> GetUnusedList();
  void CheckShowingReview();

  static std::string EncodeShownNames(const std::vector<std::string>& names);
  static std::vector<std::string> DecodeShownNames(const std::string& stored);

 protected:
  void Start() override;

 private:
  int Level() const;
  void Open(RewardedOfferPopupData& data);
  static int StoredLastUse(const std::string& name);
};

}  // namespace quiver
