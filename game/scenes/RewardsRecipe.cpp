/*
 * Builds the rewarded and level-end interface out of the "rewards/rewards" settings and hooks it
 * into panels the HUD already owns. PlaceRewards hands one settings section after another to a
 * helper, which creates objects, fills the public fields of their components and connects buttons.
 * The separate manager objects are switched off before their component is added and switched on
 * only when their fields and buttons are complete, so they do not run half configured. The HUD
 * must exist before the call, and the merge board too if the in-run booster is to be offered. What
 * happens afterwards, such as when a button appears, is left to the components.
 */
#include "game/scenes/RewardsRecipe.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/log/Log.h"
#include "engine/resources/JsonRead.h"
#include "engine/resources/Resources.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/ads/GenericRewardedButton.h"
#include "game/ads/InGameRewardedPowerupManager.h"
#include "game/ads/SpecificSkipItConverter.h"
#include "game/ads/RewardedButtonStateBehaviour.h"
#include "game/economy/CurrencyManager.h"
#include "game/economy/CurrencyTextObject.h"
#include "game/economy/GenericSkipItIcon.h"
#include "game/hud/DelayedReveal.h"
#include "game/economy/MultipliedReward.h"
#include "game/hud/LevelEndPanelFeedbackHolder.h"
#include "game/hud/ReviewCallPanel.h"
#include "game/hud/UIManager.h"
#include "game/merge/GridMerge.h"
#include "game/rewards/MoneyMultiplierRewardManager.h"
#include "game/rewards/MoneyMultiplierRewardPart.h"
#include "game/rewards/FillWithArrowRewardedOfferSpecifics.h"
#include "game/rewards/JackpotPossiblityUpgradeRewardedOfferSpecifics.h"
#include "game/rewards/MinBowUpgradeRewardedOfferSpecifics.h"
#include "game/rewards/MoneyRewardUpgradeRewardedOfferSpecifics.h"
#include "game/rewards/PermanentPetRewardedOfferSpecifics.h"
#include "game/rewards/RewardedOfferPopup.h"
#include "game/rewards/RewardedOfferPowerupManager.h"
#include "game/rewards/RareFreeBuyButtonManager.h"
#include "game/rewards/RunBoosterRewards.h"
#include "game/rewards/SecondSlotMachineManager.h"
#include "game/rewards/SlotMachineLuckTokenManager.h"
#include "game/rewards/TripleGateUpgradeRewardedOfferSpecifics.h"
#include "game/track/TrackContent.h"
#include "game/scenes/PanelParts.h"

using namespace engine;
using namespace quiver::panel_parts;

namespace quiver {
namespace {

// The list under `key`, or an empty one (with a log line when something else stands there).
const nlohmann::json& List(const nlohmann::json& section, const char* key) {
  // Static because the function returns a reference: a local list would be gone before the caller
  // could loop over it. In the normal case the result points into `section`, so the settings must
  // outlive the loop.
  static const nlohmann::json empty = nlohmann::json::array();
  auto it = section.find(key);
  if (it == section.end()) return empty;
  if (!it->is_array()) {
    Log::Warning(std::string("rewards: \"") + key + "\" is not a list; ignored");
    return empty;
  }
  return *it;
}

// "x" followed by the multiplier as designed ("x1.5", "x2").
std::string SlotLabel(float multiplier) {
  // A reward on 1000 coins is the multiplier in whole thousandths, which avoids printing a float:
  // 1.5 gives 1500, split into 1 and a rest of 500.
  const int milli = MultipliedReward(multiplier, 1000);
  std::string text = "x" + std::to_string(milli / 1000);
  int rest = milli % 1000;
  if (rest != 0) {
    // Adding 1000 and dropping the first digit keeps leading zeros. A rest of 50 becomes "1050",
    // then "050", then "05" after trimming, so 1.05 reads "x1.05"; printing 50 directly would make
    // it "x1.5".
    std::string decimals = std::to_string(1000 + rest).substr(1);
    while (!decimals.empty() && decimals.back() == '0') decimals.pop_back();
    text += "." + decimals;
  }
  return text;
}

// The largest counts and numbers rewards.json may ask for: an offer's levels and the multiplier's
// slots each become objects on a panel, and a slot multiplies the level's coins.
struct Bounds {
  static constexpr int kMaxOfferLevels = 20;
  static constexpr size_t kMaxSlots = 9;
  static constexpr float kMaxSlotMultiplier = 100.f;
};

// The result holds between one and nine multipliers, which the slot layout relies on. A list that
// is too long is rejected as a whole, while a bad entry costs only itself: [2, "a", 500, 3] yields
// 2 and 3 with two warnings.
std::vector<float> SlotMultipliers(const nlohmann::json& section) {
  const std::vector<float> fallback{1.5f, 2.f, 3.f, 2.f, 1.5f};
  auto it = section.find("slots");
  if (it == section.end()) return fallback;
  if (it->is_array() && it->size() > Bounds::kMaxSlots) {
    Log::Warning("rewards: \"multiplier.slots\" holds " + std::to_string(it->size()) + " slots, more than " +
                 std::to_string(Bounds::kMaxSlots) + "; using the designed slots");
    return fallback;
  }
  std::vector<float> out;
  if (it->is_array())
    for (const auto& v : *it) {
      // Anything that is not a number is turned into 0, so it fails the same range test as a real
      // zero or negative value and is logged in one place.
      const float multiplier = v.is_number() ? v.get<float>() : 0.f;
      if (multiplier > 0.f && multiplier <= Bounds::kMaxSlotMultiplier) {
        out.push_back(multiplier);
      } else {
        Log::Warning("rewards: \"multiplier.slots\" entry " + v.dump() + " is not a multiplier above 0 and up to " +
                     std::to_string(static_cast<int>(Bounds::kMaxSlotMultiplier)) + "; skipped");
      }
    }
  // Also reached when "slots" is not a list at all, because the loop above is then skipped and
  // nothing was collected.
  if (out.empty()) {
    Log::Warning("rewards: \"multiplier.slots\" holds no positive multiplier; using the designed slots");
    return fallback;
  }
  return out;
}

// The coin icon and a count beside it: the level's coins on a level-end panel.
Text* CoinsRow(Transform* parent) {
  GameObject* row = UiObject("Coins", parent);
  Picture("CoinIcon", row->transform(), kCoin, "coin");
  return Label("Amount", row->transform(), "0");
}

// The in-level coins, kept up to date by their container while the level runs.
void ShowInLevelCoins(Text* amount) {
  CurrencyManager* currency = CurrencyManager::I();
  // Without a currency manager the label keeps the "0" that CoinsRow gave it.
  if (!currency) return;
  auto* counter = amount->gameObject()->AddComponent<CurrencyTextObject>();
  counter->currencyText = Ref<Text>(amount);
  // Writes the present amount at once, since joining the container's list on the next line does
  // not by itself put a number on the label.
  counter->SetText(currency->inGameCoinContainer.currentPreciseCoin);
  currency->inGameCoinContainer.currencyTextObjects.emplace_back(counter);
}

// The advertisement look of a rewarded button: the play triangle while an advertisement is ready,
// "..." while one loads, a cross offline.
RewardedButtonStateBehaviour* AdLook(Button& button, const std::string& placement) {
  GameObject* look = UiObject("AdLook", button.transform());
  auto* state = look->AddComponent<RewardedButtonStateBehaviour>();
  // The look follows one placement, so it has to be the placement the button itself asks for;
  // otherwise the icon would describe a different advertisement from the one played.
  state->placementName = placement;
  // Of the three pictures only this one is left active, so the button shows the triangle until the
  // component first switches them. The look is a child of the button and disappears with it.
  state->adReadyObject = Ref<GameObject>(Glyph("VideoIcon", look->transform(), "\u25B6", Color(1.f, 1.f, 1.f, 1.f))->gameObject());
  GameObject* loading = Label("Loading", look->transform(), "...")->gameObject();
  loading->SetActive(false);
  state->adLoadingObject = Ref<GameObject>(loading);
  GameObject* offline = Glyph("OfflineIcon", look->transform(), "\u2715", Color(0.8f, 0.8f, 0.8f, 1.f))->gameObject();
  offline->SetActive(false);
  state->offlineObject = Ref<GameObject>(offline);
  return state;
}

// Fills the win panel with the coin count, a row of slots, a needle with its two end points and
// the watch button, then applies the timings. It needs the win panel but tolerates a missing
// continue button.
void PlaceMultiplier(UIManager& ui, const nlohmann::json& section) {
  GameObject* win = ui.winUI.get();
  if (!win) {
    Log::Warning("rewards: no win panel; the money multiplier is not placed");
    return;
  }
  // The multiplier leaves the win panel when its burst starts: two levels down, so its
  // great-grandparent is the HUD canvas.
  GameObject* holder = UiObject("MultiplierHolder", win->transform());
  GameObject* root = UiObject("MoneyMultiplier", holder->transform());
  auto* multiplier = root->AddComponent<MoneyMultiplierRewardManager>();
  GameObject* slots = UiObject("Slots", root->transform());
  GameObject* labels = UiObject("Labels", root->transform());
  multiplier->winPanel = Ref<GameObject>(win);
  multiplier->defaultMoneyText = Ref<Text>(CoinsRow(labels->transform()));
  multiplier->defaultMoneyText->SetText("50");
  Picture("Bar", slots->transform(), Color(0.08f, 0.09f, 0.16f, 0.9f));
  const std::vector<float> values = SlotMultipliers(section);
  const float slotWidth = JsonRead::Get(section, "slotWidth", 120.f);
  // Centres the row on the parent's origin. Five slots of width 120 start at -240 and stand at
  // -240, -120, 0, 120 and 240; a single slot stands at 0.
  const float left = -slotWidth * (static_cast<float>(values.size()) - 1.f) / 2.f;
  for (size_t i = 0; i < values.size(); ++i) {
    GameObject* slot = UiObject("Slot" + std::to_string(i), slots->transform());
    slot->transform()->SetLocalPosition(Vector3(left + slotWidth * static_cast<float>(i), 0.f, 0.f));
    // The slot's own image is its highlight: switched on only under the needle.
    auto* highlight = slot->AddComponent<Image>();
    highlight->SetColor(kCoin);
    highlight->SetRaycastTarget(false);
    highlight->SetEnabled(false);
    auto* part = slot->AddComponent<MoneyMultiplierRewardPart>();
    part->rewardAmount = values[i];
    // The label is made from the same value as rewardAmount, so what the player reads cannot drift
    // from what the slot holds.
    part->rewardText = Ref<Text>(Label("Label", slot->transform(), SlotLabel(values[i])));
    // Slots are appended from left to right, so an index in this list matches the slot's position
    // in the row.
    multiplier->multipliers.emplace_back(part);
  }
  // Half the full row width, not the distance to the last slot's centre. With five slots of 120 it
  // is 300 while the outer centres are at 240, so the needle's end points lie on the outer edges
  // and the end slots are as wide for it as the middle ones.
  const float swing = slotWidth * static_cast<float>(values.size()) / 2.f;
  GameObject* nail = UiObject("Needle", root->transform());
  nail->transform()->SetLocalPosition(Vector3(0.f, 60.f, 0.f));
  auto* needle = nail->AddComponent<Image>();
  needle->SetColor(Color(1.f, 1.f, 1.f, 1.f));
  needle->SetRaycastTarget(false);
  GameObject* leftEnd = UiObject("NeedleLeft", root->transform());
  leftEnd->transform()->SetLocalPosition(Vector3(-swing, 40.f, 0.f));
  GameObject* rightEnd = UiObject("NeedleRight", root->transform());
  rightEnd->transform()->SetLocalPosition(Vector3(swing, 40.f, 0.f));
  // The needle and both end markers are children of the same root, so their local positions can be
  // compared directly. The markers carry no graphic; they exist only for their positions.
  multiplier->nail = Ref<Transform>(nail->transform());
  multiplier->nailLeftestRef = Ref<Transform>(leftEnd->transform());
  multiplier->nailRightestRef = Ref<Transform>(rightEnd->transform());

  // Receives the caption through MakeButton's last argument, so the multiplier can rewrite the
  // amount on the button without searching for the child.
  Text* watchLabel = nullptr;
  Button* watch = MakeButton("MultiplierWatchButton", labels->transform(), "+0", kPrimary, &watchLabel);
  multiplier->watchButton = Ref<Button>(watch);
  multiplier->watchButtonText = Ref<Text>(watchLabel);
  multiplier->continueButton = ui.winToBeforeButton;  // the win panel's own continue button
  RewardedButtonStateBehaviour* adLook = AdLook(*watch, MoneyMultiplierRewardManager::kPlacement);

  // The token look of the watch button: one skip-it token pays instead of the advertisement.
  GameObject* icon = UiObject("SkipItIcon", watch->transform());
  auto* tokenIcon = icon->AddComponent<GenericSkipItIcon>();
  // The component sits on the parent object, so hiding this child hides the token look without
  // switching the component off. The count is placed under the picture for the same reason: both
  // appear and vanish together.
  GameObject* iconLook = Picture("Icon", icon->transform(), Color(0.55f, 0.85f, 1.f, 1.f), "skip_it")->gameObject();
  iconLook->SetActive(false);
  tokenIcon->iconObject = Ref<GameObject>(iconLook);
  tokenIcon->skipItCountText = Ref<Text>(Label("Count", iconLook->transform(), ""));
  auto* converter = watch->gameObject()->AddComponent<SpecificSkipItConverter>();
  converter->skipItIcon = Ref<GenericSkipItIcon>(tokenIcon);
  // The converter is given both looks of the one button, the token icon and the advertisement
  // look, and so can swap one for the other.
  converter->rewardedButtonStateBehaviour = Ref<RewardedButtonStateBehaviour>(adLook);
  converter->skipItConvertableObject = Ref<GameObject>(root);
  converter->skipItEnabled = JsonRead::Get(section, "skipItEnabled", true);

  // Passing the field's current value as the fallback means a key absent from the settings leaves
  // the component's own default in force. The same pattern is used for the managers further down,
  // so defaults are changed in the component and not here.
  multiplier->completeMovementPeriod = JsonRead::Get(section, "completeMovementPeriod", multiplier->completeMovementPeriod);
  multiplier->waitAfterClick = JsonRead::Get(section, "waitAfterClick", multiplier->waitAfterClick);
  multiplier->waitAfterAd = JsonRead::Get(section, "waitAfterAd", multiplier->waitAfterAd);
  multiplier->postMoneyCreationPeriod = JsonRead::Get(section, "postMoneyCreationPeriod", multiplier->postMoneyCreationPeriod);
  multiplier->moneyPerMesh = JsonRead::Get(section, "moneyPerMesh", multiplier->moneyPerMesh);
  // Checked after the read, so the field leaves here at 1 or more: 0 and -5 both become 25, while
  // 1 is kept.
  if (multiplier->moneyPerMesh < 1) {
    Log::Warning("rewards: \"multiplier.moneyPerMesh\" below 1; using 25");
    multiplier->moneyPerMesh = 25;
  }
  multiplier->coinPickupTemplate = JsonRead::Get(section, "coinTemplate", multiplier->coinPickupTemplate.c_str());

  // Continue without the multiplier is the secondary choice: it comes a moment after the claim.
  auto* reveal = win->AddComponent<DelayedReveal>();
  // The HUD may have no continue button; the test avoids asking a null button for its object and
  // leaves the target empty instead.
  reveal->target = Ref<GameObject>(ui.winToBeforeButton ? ui.winToBeforeButton->gameObject() : nullptr);
  reveal->delay = JsonRead::Get(section, "continueDelay", reveal->delay);
}

// The panel's title for each level-end case, with the line under it that says what happened.
// `texts` holds for each case either a title or {"title", "line"}.
void PlaceFeedback(GameObject& panel, const nlohmann::json& texts, const char* const fallbacks[4]) {
  GameObject* root = UiObject("LevelEndFeedback", panel.transform());
  auto* holder = root->AddComponent<LevelEndPanelFeedbackHolder>();
  // The keys, the holder's fields below and the caller's fallback titles are parallel: index 2
  // means the failed boss in all three. Reordering or extending one of them without the others
  // would put a title in the wrong group.
  const char* keys[4] = {"standard", "bossSuccess", "bossFail", "bossLevelEnemyFail"};
  std::vector<Ref<GameObject>>* fields[4] = {&holder->standardGroup, &holder->bossSuccessGroup, &holder->bossFailGroup,
                                             &holder->bossLevelEnemyFailGroup};
  for (int i = 0; i < 4; ++i) {
    const auto it = texts.find(keys[i]);
    // Starting from the fallback covers an absent key and a value of an unexpected type. For the
    // win panels, "bossFail": {"line": "So close"} keeps the title "BOSS WINS" and adds the line;
    // a plain string replaces the title only.
    std::string title = fallbacks[i], line;
    if (it != texts.end() && it->is_string()) title = it->get<std::string>();
    if (it != texts.end() && it->is_object()) {
      title = JsonRead::Get(*it, "title", fallbacks[i]);
      line = JsonRead::Get(*it, "line", "");
    }
    GameObject* group = UiObject(keys[i], root->transform());
    Label("Title", group->transform(), title);
    if (!line.empty()) Label("Line", group->transform(), line);
    // All the groups start hidden, and the holder receives them through its lists to show the one
    // that fits the result.
    group->SetActive(false);
    fields[i]->emplace_back(group);
  }
}

// The win panels (with and without the multiplier) and the fail panel, each over a dimmed screen.
void PlaceLevelEndPanels(UIManager& ui, const nlohmann::json& settings) {
  static const char* const kWinTitles[4] = {"LEVEL COMPLETE", "BOSS DEFEATED", "BOSS WINS", "TRY AGAIN"};
  static const char* const kFailTitles[4] = {"LEVEL FAILED", "LEVEL FAILED", "THE BOSS WON", "LEVEL FAILED"};
  // Both win panels share one set of texts, while the fail panel reads its own section, so a boss
  // failure can be worded differently depending on the panel that shows it.
  const nlohmann::json& winTexts = JsonRead::Section(settings, "levelEndFeedback");
  const nlohmann::json& failTexts = JsonRead::Section(settings, "failFeedback");
  for (GameObject* panel : {ui.winUI.get(), ui.noAdWinUI.get(), ui.failUI.get()})
    if (panel) OnLayer(*panel, kPanelLayer);
  // No coin row is added here because PlaceMultiplier has already put one on this panel. Each
  // panel is tested separately, so a HUD without one of them still gets the others.
  if (GameObject* win = ui.winUI.get()) {
    Dim(win->transform());
    PlaceFeedback(*win, winTexts, kWinTitles);
  }
  if (GameObject* noAd = ui.noAdWinUI.get()) {
    Dim(noAd->transform());
    PlaceFeedback(*noAd, winTexts, kWinTitles);
    ShowInLevelCoins(CoinsRow(noAd->transform()));
  }
  if (GameObject* fail = ui.failUI.get()) {
    Dim(fail->transform());
    PlaceFeedback(*fail, failTexts, kFailTitles);
    ShowInLevelCoins(CoinsRow(fail->transform()));
  }
  // The buttons are the HUD's; they take the panels' looks and words.
  auto look = [](const Ref<Button>& button, Color color, const std::string& text) {
    // A missing button, image or label is passed over on its own, so a button without an image
    // still gets its words.
    Button* b = button.get();
    if (!b) return;
    if (Image* image = b->GetComponent<Image>()) image->SetColor(color);
    if (Text* label = b->GetComponentInChildren<Text>(true)) label->SetText(text);
  };
  const nlohmann::json& buttons = JsonRead::Section(settings, "levelEndButtons");
  look(ui.winToBeforeButton, kSecondary, JsonRead::Get(buttons, "winContinue", "No thanks"));
  look(ui.failContinueButton, kPrimary, JsonRead::Get(buttons, "failContinue", "Retry"));
  // This button is found by its object name, not through a HUD field. If the HUD renames it, the
  // lookup returns null and the button silently keeps its old look and caption.
  if (GameObject* noAd = ui.noAdWinUI.get())
    if (Transform* t = noAd->transform()->Find("NoAdWinContinueButton"))
      look(Ref<Button>(t->GetComponent<Button>()), kPrimary, JsonRead::Get(buttons, "noAdWinContinue", "Continue"));
}

// Sets up the booster offered during a run: the manager with its rewards, a hidden group of
// buttons with a life bar, and the signal from the merge board that starts it.
void PlaceRunBooster(UIManager& ui, const nlohmann::json& section) {
  GameObject* run = ui.inGameUI.get();
  GameObject* managerObject = GameObject::Create("InGameRewardedPowerupManager");
  managerObject->SetActive(false);
  auto* manager = managerObject->AddComponent<InGameRewardedPowerupManager>();
  // The rewards component lives on the manager's own object, so the two are destroyed together;
  // the manager knows it only through the interface.
  manager->rewards = Ref<IRunBoosterRewards>(managerObject->AddComponent<RunBoosterRewards>());
  manager->levelTreshold = JsonRead::Get(section, "levelTreshold", manager->levelTreshold);
  manager->spawnFrequency = JsonRead::Get(section, "spawnFrequency", manager->spawnFrequency);
  manager->spawnTime = JsonRead::Get(section, "spawnTime", manager->spawnTime);
  manager->boxLife = JsonRead::Get(section, "boxLife", manager->boxLife);
  manager->intField = JsonRead::Get(section, "intField", manager->intField);

  // The buttons live in the common run panel, so the shooting phase shows them too.
  GameObject* panel = ui.commonIngameUI ? ui.commonIngameUI.get() : run;
  GameObject* parent = panel ? UiObject("BoosterButtons", panel->transform()) : GameObject::Create("BoosterButtons");
  GameObject* bar = UiObject("BoosterLifeBar", parent->transform());
  auto* fill = bar->AddComponent<Image>();
  fill->SetType(Image::Type::Filled);
  manager->fillImage = Ref<Image>(fill);
  manager->buttonsParent = Ref<GameObject>(parent);
  auto makeEntry = [&](const nlohmann::json& entry, std::vector<InGameRewardedPowerupManager::InRunnerBooster>& list) {
    const std::string type = JsonRead::Get(entry, "type", "");
    // The name is resolved before anything is created, so an unknown type leaves no stray button
    // behind. The lookup is the track's own, so a booster is named here as a power-up is named in
    // the track content.
    const auto value = TrackContent::TypeNamed(type);
    if (!value) {
      Log::Warning("rewards: booster type \"" + type + "\" is no power-up; skipped");
      return;
    }
    Button* button = MakeButton(type + "BoosterButton", parent->transform(), JsonRead::Get(entry, "label", type.c_str()));
    auto* rewarded = button->gameObject()->AddComponent<GenericRewardedButton>();
    rewarded->button = Ref<Button>(button);
    rewarded->placementName = JsonRead::Get(entry, "placement", InGameRewardedPowerupManager::kPlacement);
    // Visibility has two levels: each button is hidden here and the whole group is hidden after
    // the loops. Both the group and the button must be switched on before the player sees an
    // offer.
    button->gameObject()->SetActive(false);
    list.push_back({static_cast<int>(*value), Ref<GenericRewardedButton>(rewarded), JsonRead::Get(entry, "minLevel", 0)});
  };
  for (const auto& entry : List(section, "boosters")) makeEntry(entry, manager->boosterButtons);
  for (const auto& entry : List(section, "triggerable")) makeEntry(entry, manager->triggerableBoosterButtons);
  parent->SetActive(false);
  managerObject->SetActive(true);

  // The offer is decided when the board hands its arrows over, i.e. when the run begins.
  if (GridMerge* board = GridMerge::I()) {
    // The handler holds a Ref and tests it on each call instead of keeping the raw pointer, since
    // the board may still raise the event when the manager no longer exists.
    Ref<InGameRewardedPowerupManager> booster(manager);
    board->onDamageRegistered.Add(manager, [booster] {
      if (booster) booster->OnRunnerStarted();
    });
  } else {
    Log::Warning("rewards: no merge board; the in-run booster is never offered");
  }
}

// The offer's behaviour by its "kind"; none (with a log line) for an unknown kind.
RewardedOfferPopupSpecifics* MakeSpecifics(GameObject& popup, const nlohmann::json& offer, Transform* content) {
  const std::string kind = JsonRead::Get(offer, "kind", "");
  // Numbers the pictures from 1 and uses the same text for object and sprite: images("Bow", 3)
  // makes Bow1, Bow2 and Bow3. The content therefore needs a sprite for each step up to the
  // offer's maximum.
  auto images = [&](const char* prefix, int count) {
    std::vector<Ref<GameObject>> out;
    for (int i = 0; i < count; ++i) {
      out.emplace_back(Picture(prefix + std::to_string(i + 1), content, kCoin, prefix + std::to_string(i + 1))->gameObject());
    }
    return out;
  };
  if (kind == "fill") {
    auto* fill = popup.AddComponent<FillWithArrowRewardedOfferSpecifics>();
    fill->arrowLevelTreshold = JsonRead::Get(offer, "arrowLevelTreshold", fill->arrowLevelTreshold);
    fill->minFillLevel = JsonRead::Get(offer, "minFillLevel", fill->minFillLevel);
    // Read within 0 to 20 because this number decides how many picture objects are created below,
    // so a typing error in the settings cannot flood the panel.
    fill->maxFillLevel = JsonRead::GetInRange(offer, "maxFillLevel", fill->maxFillLevel, 0, Bounds::kMaxOfferLevels);
    fill->arrowLevelOffset = JsonRead::Get(offer, "arrowLevelOffset", fill->arrowLevelOffset);
    fill->onlyLevel2 = JsonRead::Get(offer, "onlyLevel2", fill->onlyLevel2);
    // At least one picture is made even for a maximum of 0, so the list is never empty: 0 gives
    // ArrowTier1 alone, 4 gives ArrowTier1 to ArrowTier4. The gate and bow offers below follow the
    // same rule.
    fill->arrowImages = images("ArrowTier", std::max(fill->maxFillLevel, 1));
    return fill;
  }
  // This kind and the next two take no settings and add no pictures, which is why PlaceOffers
  // gives them a single general one.
  if (kind == "jackpot") return popup.AddComponent<JackpotPossiblityUpgradeRewardedOfferSpecifics>();
  if (kind == "coinBonus") return popup.AddComponent<MoneyRewardUpgradeRewardedOfferSpecifics>();
  if (kind == "permanentPet") return popup.AddComponent<PermanentPetRewardedOfferSpecifics>();
  if (kind == "tripleGate") {
    auto* gate = popup.AddComponent<TripleGateUpgradeRewardedOfferSpecifics>();
    gate->maxDoorLevelBoost = JsonRead::GetInRange(offer, "maxDoorLevelBoost", gate->maxDoorLevelBoost, 0, Bounds::kMaxOfferLevels);
    gate->offerImages = images("BoostStep", std::max(gate->maxDoorLevelBoost, 1));
    return gate;
  }
  if (kind == "baseBow") {
    auto* bow = popup.AddComponent<MinBowUpgradeRewardedOfferSpecifics>();
    bow->maxBaseBowLevel = JsonRead::GetInRange(offer, "maxBaseBowLevel", bow->maxBaseBowLevel, 0, Bounds::kMaxOfferLevels);
    bow->bowImages = images("Bow", std::max(bow->maxBaseBowLevel, 1));
    return bow;
  }
  Log::Warning("rewards: offer kind \"" + kind + "\" is unknown; the offer has no behaviour");
  return nullptr;
}

// The rate-us card: title, five stars, a line of text, rate (primary) and later (secondary, later).
GameObject* PlaceReviewPanel(GameObject* merge, const nlohmann::json& review) {
  // The card is a sibling of the merge panel, not a child like the offers, so switching that panel
  // off does not take the card with it. Without a merge panel it has no parent.
  GameObject* reviewObject = UiObject("ReviewPanel", merge ? merge->transform()->parent() : nullptr);
  reviewObject->SetActive(false);
  OnLayer(*reviewObject, kPopupLayer);
  auto* reviewPanel = reviewObject->AddComponent<ReviewCallPanel>();
  GameObject* background = Dim(reviewObject->transform());
  // The group is on the backdrop only, and the card is its sibling, so fading the backdrop leaves
  // the card fully opaque.
  reviewPanel->backgroundCanvasGroup = Ref<CanvasGroup>(background->AddComponent<CanvasGroup>());
  GameObject* card = UiObject("Card", reviewObject->transform());
  card->AddComponent<Image>()->SetColor(kCard);
  Label("Title", card->transform(), JsonRead::Get(review, "title", "Enjoying the game?"));
  GameObject* stars = UiObject("Stars", card->transform());
  for (int i = 1; i <= 5; ++i) Glyph("Star" + std::to_string(i), stars->transform(), "\u2605", kCoin);
  Label("Text", card->transform(), JsonRead::Get(review, "text", "Rate us five stars!"));
  // Both button handlers share this Ref and check it before use, so a tap that arrives after the
  // panel is destroyed does nothing.
  Ref<ReviewCallPanel> panelRef(reviewPanel);
  MakeButton("ReviewRateButton", card->transform(), JsonRead::Get(review, "rate", "Rate"), kPrimary)
      ->onClick.Add(reviewPanel, [panelRef] {
        if (panelRef) panelRef->CallReview();
      });
  Button* later = MakeButton("ReviewCloseButton", card->transform(), JsonRead::Get(review, "later", "Later"));
  later->onClick.Add(reviewPanel, [panelRef] {
    if (panelRef) panelRef->ClosePanel();
  });
  // Only the Later button is held back; Rate is there from the start. No delay is read from the
  // settings, so the component's default applies.
  auto* reveal = reviewObject->AddComponent<DelayedReveal>();
  reveal->target = Ref<GameObject>(later->gameObject());
  return reviewObject;
}

// The popups of the merge phase, in the merge panel: Play hides them with it.
void PlaceOffers(UIManager& ui, const nlohmann::json& section) {
  GameObject* merge = ui.beforeGameUI.get();
  GameObject* managerObject = GameObject::Create("RewardedOfferPowerupManager");
  managerObject->SetActive(false);
  auto* manager = managerObject->AddComponent<RewardedOfferPowerupManager>();
  manager->turnedOff = JsonRead::Get(section, "turnedOff", manager->turnedOff);
  manager->timeBeforePopupShown = JsonRead::Get(section, "timeBeforePopupShown", manager->timeBeforePopupShown);
  manager->levelCooldownForSingle = JsonRead::Get(section, "levelCooldownForSingle", manager->levelCooldownForSingle);
  manager->levelCooldownForShow = JsonRead::Get(section, "levelCooldownForShow", manager->levelCooldownForShow);
  Transform* parent = merge ? merge->transform() : nullptr;
  for (const auto& offer : List(section, "offers")) {
    const std::string name = JsonRead::Get(offer, "name", "");
    const std::string buttonName = JsonRead::Get(offer, "buttonName", "");
    // Both names are required: "name" identifies the offer in the manager's data, while
    // "buttonName" forms the object names and the fallback picture's sprite. The check comes
    // before any object is made, so a skipped entry leaves nothing in the scene.
    if (name.empty() || buttonName.empty()) {
      Log::Warning("rewards: an offer without \"name\" or \"buttonName\"; skipped");
      continue;
    }
    // A card over a dimmed screen: icon and title, close at its top right, the offer's text, watch.
    GameObject* holder = UiObject(buttonName + "OfferPopup", parent);
    OnLayer(*holder, kPopupLayer);
    auto* popup = holder->AddComponent<RewardedOfferPopup>();
    // Backdrop and panel are separate children so that they can be faded and switched
    // independently. Both are switched off below while the holder stays active, which keeps the
    // popup component itself enabled and able to open them.
    GameObject* background = UiObject("Background", holder->transform());
    background->AddComponent<Image>()->SetColor(kDim);
    popup->backgroundCanvasGroup = Ref<CanvasGroup>(background->AddComponent<CanvasGroup>());
    GameObject* panel = UiObject("Panel", holder->transform());
    GameObject* content = UiObject("Content", panel->transform());
    // Created first so that the icon, title, text and buttons, added to Content after it, are
    // drawn over it.
    Picture("Card", content->transform(), kCard);
    GameObject* icons = UiObject("Icon", content->transform());
    Label("Title", content->transform(), JsonRead::Get(offer, "title", name.c_str()));
    Label("Text", content->transform(), JsonRead::Get(offer, "text", ""));
    Button* watch = MakeButton(buttonName + "OfferWatchButton", content->transform(), "Watch", kPrimary);
    // Read once and given to both the look and the rewarded button, so the icon reports on the
    // very advertisement that a tap would request.
    const std::string placement = JsonRead::Get(offer, "placement", "Offer Popup");
    AdLook(*watch, placement);
    auto* rewarded = watch->gameObject()->AddComponent<GenericRewardedButton>();
    rewarded->button = Ref<Button>(watch);
    rewarded->placementName = placement;
    popup->panelObject = Ref<GameObject>(panel);
    popup->rewardedButton = Ref<GenericRewardedButton>(rewarded);
    popup->closeButton = Ref<Button>(MakeButton(buttonName + "OfferCloseButton", content->transform(), "X", kClose));
    // Has to run before the child count is tested below: the step pictures it may add under Icon
    // decide whether the general picture is needed.
    popup->rewardedOfferPopupSpecifics =
        Ref<RewardedOfferPopupSpecifics>(MakeSpecifics(*holder, offer, icons->transform()));
    // Offers without pictures of their own steps show one picture of the offer.
    if (icons->transform()->childCount() == 0) Picture(buttonName, icons->transform(), kCoin, buttonName);
    panel->SetActive(false);
    background->SetActive(false);
    RewardedOfferPopupData data;
    data.name = name;
    data.minLevel = JsonRead::Get(offer, "minLevel", 0);
    data.singleUseOffer = JsonRead::Get(offer, "singleUseOffer", false);
    data.guarteedAtMinLevel = JsonRead::Get(offer, "guarteedAtMinLevel", false);
    data.offerPopup = Ref<RewardedOfferPopup>(popup);
    // Offers are stored in the order of the settings list, without those skipped above, so an
    // index here can differ from the index in the file.
    manager->rewardedOfferPopupDatas.push_back(std::move(data));
  }
  // The review defaults are written out here, unlike the manager's timings above: without a
  // "review" entry the minimum level is 3 and the interval 6.
  const nlohmann::json& review = JsonRead::Section(section, "review");
  manager->reviewPanelSettings.name = JsonRead::Get(review, "name", "review");
  manager->reviewPanelSettings.minLevel = JsonRead::Get(review, "minLevel", 3);
  manager->reviewPanelSettings.levelInterval = JsonRead::Get(review, "levelInterval", 6);
  manager->reviewPanelSettings.singleUseOffer = JsonRead::Get(review, "singleUseOffer", false);
  manager->reviewPanelSettings.panelPopup = Ref<GameObject>(PlaceReviewPanel(merge, review));
  // Switched on after the offers and the review card are in place, so the manager wakes with its
  // full list.
  managerObject->SetActive(true);
}

// Makes a rewarded button that starts hidden; the manager receiving it decides when it appears. It
// carries only its caption, without the advertisement look that the offers' watch buttons get.
GenericRewardedButton* RewardedButton(const std::string& name, Transform* parent, const std::string& label,
                                      const std::string& placement) {
  Button* button = MakeButton(name, parent, label);
  auto* rewarded = button->gameObject()->AddComponent<GenericRewardedButton>();
  rewarded->button = Ref<Button>(button);
  rewarded->placementName = placement;
  button->gameObject()->SetActive(false);
  return rewarded;
}

Image* LifeBar(const std::string& name, Transform* parent) {
  auto* bar = UiObject(name, parent)->AddComponent<Image>();
  // A filled image can be drawn in part, which lets a manager show the remaining time by changing
  // the fill amount and not the bar's size.
  bar->SetType(Image::Type::Filled);
  return bar;
}

// The merge phase's boosters: the free rare arrow on the merge panel, the second buff and the luck
// tokens beside the slot machine (on the canvas: they stay through the roll).
void PlaceMergeBoosters(UIManager& ui, const nlohmann::json& section) {
  GameObject* merge = ui.beforeGameUI.get();
  // The merge panel's parent, used for what must outlast that panel. It is null when there is no
  // merge panel, and the objects below are then created without a parent.
  Transform* canvas = merge ? merge->transform()->parent() : nullptr;

  const nlohmann::json& rare = JsonRead::Section(section, "rareFreeBuy");
  GameObject* rareObject = GameObject::Create("RareFreeBuyButtonManager");
  rareObject->SetActive(false);
  auto* rareManager = rareObject->AddComponent<RareFreeBuyButtonManager>();
  rareManager->levelTreshold = JsonRead::Get(rare, "levelTreshold", rareManager->levelTreshold);
  rareManager->arrowTierTreshold = JsonRead::Get(rare, "arrowTierTreshold", rareManager->arrowTierTreshold);
  rareManager->spawnFrequency = JsonRead::Get(rare, "spawnFrequency", rareManager->spawnFrequency);
  rareManager->spawnTime = JsonRead::Get(rare, "spawnTime", rareManager->spawnTime);
  rareManager->boxLife = JsonRead::Get(rare, "boxLife", rareManager->boxLife);
  GenericRewardedButton* rareButton =
      RewardedButton("RareFreeBuyButton", merge ? merge->transform() : canvas, "Free rare arrow",
                     RareFreeBuyButtonManager::kPlacement);
  rareManager->freeRareSpawnButton = Ref<GenericRewardedButton>(rareButton);
  // The bar is a child of its button, so it needs no hiding of its own; the two luck buttons below
  // get theirs in the same way.
  rareManager->lifeCounterCanvas = Ref<Image>(LifeBar("LifeBar", rareButton->transform()));
  // The board shares the very button the manager controls, so both act on one object. This happens
  // before the manager is switched on; without a board the manager still gets its button.
  if (GridMerge* board = GridMerge::I()) board->rareSpawnButtonWithAd = rareButton->button;
  rareObject->SetActive(true);

  GameObject* rollButtons = UiObject("SlotRollButtons", canvas);
  const nlohmann::json& second = JsonRead::Section(section, "secondBuff");
  GameObject* secondObject = GameObject::Create("SecondSlotMachineManager");
  secondObject->SetActive(false);
  auto* secondManager = secondObject->AddComponent<SecondSlotMachineManager>();
  secondManager->isUsing = JsonRead::Get(second, "isUsing", secondManager->isUsing);
  secondManager->levelTreshold = JsonRead::Get(second, "levelTreshold", secondManager->levelTreshold);
  secondManager->spawnFrequency = JsonRead::Get(second, "spawnFrequency", secondManager->spawnFrequency);
  secondManager->boosterAdButton = Ref<GenericRewardedButton>(
      RewardedButton("SecondBuffButton", rollButtons->transform(), "Second buff", SecondSlotMachineManager::kPlacement));
  secondObject->SetActive(true);

  const nlohmann::json& luck = JsonRead::Section(section, "luckToken");
  GameObject* luckObject = GameObject::Create("SlotMachineLuckTokenManager");
  luckObject->SetActive(false);
  auto* luckManager = luckObject->AddComponent<SlotMachineLuckTokenManager>();
  luckManager->levelTreshold = JsonRead::Get(luck, "levelTreshold", luckManager->levelTreshold);
  luckManager->spawnFrequency = JsonRead::Get(luck, "spawnFrequency", luckManager->spawnFrequency);
  luckManager->boxLife = JsonRead::Get(luck, "boxLife", luckManager->boxLife);
  // Two buttons share one placement and caption and differ in where they stand. The manager holds
  // them in separate fields, and each has its own life bar, so a time limit can be drawn on
  // whichever is visible.
  GenericRewardedButton* top =
      RewardedButton("LuckTokenTopButton", rollButtons->transform(), "Luck", SlotMachineLuckTokenManager::kPlacement);
  GenericRewardedButton* below =
      RewardedButton("LuckTokenBelowButton", rollButtons->transform(), "Luck", SlotMachineLuckTokenManager::kPlacement);
  luckManager->boosterAdButtonTop = Ref<GenericRewardedButton>(top);
  luckManager->boosterAdButtonBelow = Ref<GenericRewardedButton>(below);
  luckManager->fillImage1 = Ref<Image>(LifeBar("LifeBar", top->transform()));
  luckManager->fillImage2 = Ref<Image>(LifeBar("LifeBar", below->transform()));
  Text* feedback = Label("LuckActivatedFeedback", rollButtons->transform(), JsonRead::Get(luck, "feedback", "LUCK!"));
  // Hidden until the manager shows it. It sits beside the buttons and not under one, so hiding a
  // button does not hide the message.
  feedback->gameObject()->SetActive(false);
  luckManager->luckActivatedFeedback = Ref<GameObject>(feedback->gameObject());
  luckObject->SetActive(true);
}

}  // namespace

// Meant to run once for each scene: nothing checks for earlier results, so a second call would add
// a second set of panels, managers and handlers. A helper that finds its panel missing returns or
// skips that piece, and the ones after it still run.
void PlaceRewards() {
  const nlohmann::json& settings = Resources::LoadObject("rewards/rewards");
  // A named local, so it stays in force until the function returns and covers the reads made
  // inside the helpers; an unnamed temporary would end on this line.
  JsonRead::AssetScope scope("rewards/rewards");
  UIManager* ui = UIManager::I();
  if (!ui) {
    Log::Warning("rewards: no HUD; the rewarded panels are not placed");
    return;
  }
  PlaceMultiplier(*ui, JsonRead::Section(settings, "multiplier"));
  PlaceLevelEndPanels(*ui, settings);
  PlaceRunBooster(*ui, JsonRead::Section(settings, "runBooster"));
  PlaceOffers(*ui, JsonRead::Section(settings, "offers"));
  PlaceMergeBoosters(*ui, JsonRead::Section(settings, "mergeBoosters"));
}

}  // namespace quiver
