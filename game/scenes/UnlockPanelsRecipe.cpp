/*
 * Reworks panel objects that already exist in the scene instead of creating them.
 * PlaceUnlockPanels finds the HUD through the parent of the pre-game UI, then looks up each
 * panel's component, inactive ones included; a panel that is not found is passed over. Each one
 * first goes through ToPanelLayer, which moves it, gives it rectangles and adds the card and the
 * dimming, and then gets its own title, pictures and button colours.
 */
#include "game/scenes/UnlockPanelsRecipe.h"

#include <string>

#include "engine/log/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Object.h"
#include "engine/ui/RectTransform.h"
#include "game/hud/UIManager.h"
#include "game/merge/ArrowUnlockPanel.h"
#include "game/merge/ArrowUnlockPanelRewardBehaviour.h"
#include "game/merge/NewModifierPanel.h"
#include "game/merge/RewardedRequest.h"
#include "game/merge/UnlockBaseBowManager.h"
#include "game/scenes/PanelParts.h"

using namespace engine;
using namespace quiver::panel_parts;

namespace quiver {
namespace {

// The template built these panels as plain objects; on a canvas each needs a rectangle.
void GiveRectangles(GameObject& root) {
  // An object that already has a rectangle keeps it. The transform is read only after the add, so
  // the walk uses the one the object has by then.
  if (!root.GetComponent<RectTransform>()) root.AddComponent<RectTransform>();
  Transform* t = root.transform();
  for (int i = 0; i < t->childCount(); ++i) GiveRectangles(*t->GetChild(i)->gameObject());
}

// Moves `panel` to the HUD canvas's panel layer, behind a dimmed screen and in front of a card.
void ToPanelLayer(GameObject& panel, Transform* hud) {
  panel.transform()->SetParent(hud, false);
  GiveRectangles(panel);
  OnLayer(panel, kPanelLayer);
  GameObject* card = UiObject("Card", panel.transform());
  card->AddComponent<Image>()->SetColor(kCard);
  // First among the siblings, so that it is drawn behind the panel's own content.
  card->transform()->SetAsFirstSibling();
  Dim(panel.transform());
}

// A button with a Text below it, even an inactive one, has that text replaced; one without gets a
// new label. A null button is left alone.
void Recolour(Button* button, Color color, const std::string& text) {
  if (!button) return;
  if (Image* image = button->GetComponent<Image>()) image->SetColor(color);
  if (Text* label = button->GetComponentInChildren<Text>(true))
    label->SetText(text);
  else
    Label("Text", button->transform(), text);
}

// Claim (rewarded, primary) and the close button as the secondary choice. The close button is there
// from the start: the first-merge tutorial waits for the panel to close.
void PlaceArrowUnlockPanel(ArrowUnlockPanel& panel, Transform* hud) {
  GameObject& go = *panel.gameObject();
  ToPanelLayer(go, hud);
  Label("Title", go.transform(), "NEW ARROW!");
  for (const auto& icon : panel.arrowTierIcons)
    if (Image* image = icon.get()) {
      image->SetColor(kCoin);
      // The icons take no raycasts, so they cannot catch a click meant for a button under them.
      image->SetRaycastTarget(false);
    }
  if (Text* tier = panel.tierText.get()) tier->SetRaycastTarget(false);
  for (GameObject* reward : {panel.rewardPanelDouble.get(), panel.rewardPanelTriple.get()}) {
    if (!reward) continue;
    // The double panel shows one gift and the triple panel two, each with a single plus sign:
    // Gift1 and "+", or Gift1, Gift2 and "+".
    const int gifts = reward == panel.rewardPanelDouble.get() ? 1 : 2;
    for (int i = 1; i <= gifts; ++i)
      Picture("Gift" + std::to_string(i), reward->transform(), Color(0.95f, 0.35f, 0.55f, 1.f), "gift");
    Label("Plus", reward->transform(), "+");
  }
  for (Image* arrow : {panel.dublePanelArrowImage.get(), panel.triplePanelArrowImage.get()})
    if (arrow) {
      arrow->SetColor(kCoin);
      arrow->SetRaycastTarget(false);
    }
  Recolour(panel.closeButton.get(), kSecondary, "No thanks");
  auto* reward = Object::FindObjectOfType<ArrowUnlockPanelRewardBehaviour>(true);
  if (reward && reward->rewardedButton) {
    Button* claim = MakeButton("ClaimButton", go.transform(), "Claim", kPrimary);
    Glyph("VideoIcon", claim->transform(), "\u25B6", Color(1.f, 1.f, 1.f, 1.f));
    // The handler keeps its own Ref and tests it at click time, so if it is empty by then the
    // click does nothing.
    Ref<RewardedRequest> request = reward->rewardedButton;
    claim->onClick.Add(claim, [request] {
      if (request) request->Click();
    });
  } else {
    Log::Warning("unlock panels: the new-tier panel has no rewarded bonus; no claim button");
  }
}

void PlaceModifierPanel(NewModifierPanel& panel, Transform* hud) {
  GameObject& go = *panel.gameObject();
  ToPanelLayer(go, hud);
  Label("Title", go.transform(), "NEW BUFF!");
  for (const auto& icon : panel.modifierIcons)
    if (GameObject* picture = icon.get()) {
      auto* image = picture->AddComponent<Image>();
      image->SetColor(kCoin);
      // The object's name doubles as the sprite name, so renaming a modifier icon changes which
      // picture is asked for.
      image->SetSprite(picture->name());
      image->SetRaycastTarget(false);
    }
  if (Text* text = panel.modifierText.get()) text->SetRaycastTarget(false);
  Recolour(panel.closeButton.get(), kPrimary, "Continue");
}

void PlaceBowPanel(GameObject& panel, Transform* hud, const std::vector<Ref<GameObject>>& bows) {
  ToPanelLayer(panel, hud);
  Label("Title", panel.transform(), "NEW BOW!");
  for (const auto& bow : bows)
    if (GameObject* picture = bow.get()) {
      auto* image = picture->AddComponent<Image>();
      image->SetColor(kCoin);
      image->SetSprite(picture->name());
      image->SetRaycastTarget(false);
    }
  if (Transform* close = panel.transform()->Find("BowUpgradeCloseButton"))
    Recolour(close->GetComponent<Button>(), kPrimary, "Continue");
}

}  // namespace

void PlaceUnlockPanels() {
  UIManager* ui = UIManager::I();
  GameObject* merge = ui ? ui->beforeGameUI.get() : nullptr;
  // Any gap in the chain (no UIManager, no pre-game UI, no parent) ends as null, and then no panel
  // is touched.
  Transform* hud = merge ? merge->transform()->parent() : nullptr;
  if (!hud) {
    Log::Warning("unlock panels: no HUD canvas; the unlock panels are not placed");
    return;
  }
  if (auto* arrow = Object::FindObjectOfType<ArrowUnlockPanel>(true)) PlaceArrowUnlockPanel(*arrow, hud);
  if (auto* modifier = Object::FindObjectOfType<NewModifierPanel>(true)) PlaceModifierPanel(*modifier, hud);
  if (auto* bow = Object::FindObjectOfType<UnlockBaseBowManager>(true); bow && bow->postUpgradePanel)
    PlaceBowPanel(*bow->postUpgradePanel, hud, bow->postUpgradeBowImages);
}

}  // namespace quiver
