/*
 * Builds a small scene in code for economy and game state tests and returns pointers to its parts.
 * BuildEconomyScene() makes the routine host first, then the cover, coins and HUD, and last the
 * level manager and state controller. Tests can then press the returned buttons, read the
 * counters, and ask ShownPanels() which panels are up.
 */
#pragma once
// A game scene with the coin service, the HUD, the cover and the state machine, built the way a
// scene recipe does: fields are set on inactive objects before their Awake runs.
#include <map>
#include <string>
#include <vector>

#include "core/base/UtilityRoutines.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Text.h"
#include "game/hud/BackgroundManager.h"
#include "game/economy/CurrencyManager.h"
#include "game/states/GameStatesController.h"
#include "game/levels/LevelManager.h"
#include "game/hud/UIManager.h"
#include "game/economy/CurrencyTextObject.h"

namespace economy_test {

// Plain pointers into the scene. The struct frees nothing, and the pointers are good only while
// the scene objects exist.
struct EconomyScene {
  quiver::UtilityRoutines* host = nullptr;
  quiver::BackgroundManager* background = nullptr;
  engine::CanvasGroup* cover = nullptr;
  quiver::CurrencyManager* currency = nullptr;
  engine::Text* totalText = nullptr;
  engine::Text* inGameText = nullptr;
  quiver::UIManager* ui = nullptr;
  // Keyed by the UIManager field name. The map's sorted order is also the order in which
  // ShownPanels() reports.
  std::map<std::string, engine::GameObject*> panels;
  engine::Button* winToBefore = nullptr;
  engine::Button* restart = nullptr;
  engine::Button* failContinue = nullptr;
  quiver::LevelManager* levels = nullptr;
  quiver::GameStatesController* states = nullptr;
};

// Copied into the currency manager before it is activated, so changing the options afterwards has
// no effect on a built scene.
struct SceneOptions {
  std::vector<int> bonusMoneysPerLevel;
  float lerpDuration = 1.f;
};

// Makes a text with a counter that writes to it and adds the counter to the container, which is
// changed in place. The text is returned so that a test can read what is displayed.
inline engine::Text* MakeCounter(quiver::CurrencyContainer& container, const std::string& name) {
  engine::GameObject* go = engine::GameObject::Create(name);
  auto* text = go->AddComponent<engine::Text>();
  auto* counter = go->AddComponent<quiver::CurrencyTextObject>();
  counter->currencyText = engine::Ref<engine::Text>(text);
  container.currencyTextObjects.emplace_back(counter);
  return text;
}

inline EconomyScene BuildEconomyScene(const SceneOptions& options = {}) {
  using namespace engine;
  using namespace quiver;
  EconomyScene s;
  s.host = GameObject::Create("UtilityRoutines")->AddComponent<UtilityRoutines>();

  GameObject* coverObject = GameObject::Create("Cover");
  s.cover = coverObject->AddComponent<CanvasGroup>();
  // The cover starts fully transparent, so any later opacity comes from the code under test.
  s.cover->SetAlpha(0.f);
  GameObject* backgroundObject = GameObject::Create("BackgroundManager");
  backgroundObject->SetActive(false);
  s.background = backgroundObject->AddComponent<BackgroundManager>();
  s.background->backgroundCanvasGroup = Ref<CanvasGroup>(s.cover);
  backgroundObject->SetActive(true);

  GameObject* currencyObject = GameObject::Create("CurrencyManager");
  currencyObject->SetActive(false);
  s.currency = currencyObject->AddComponent<CurrencyManager>();
  s.currency->bonusMoneysPerLevel = options.bonusMoneysPerLevel;
  s.currency->lerpCurrencyDuration = options.lerpDuration;
  // Both containers get their counters while the manager is still inactive, so the lists are
  // complete when it wakes.
  s.totalText = MakeCounter(s.currency->totalCoinContainer, "TotalCounter");
  s.inGameText = MakeCounter(s.currency->inGameCoinContainer, "InGameCounter");
  currencyObject->SetActive(true);

  GameObject* uiObject = GameObject::Create("UIManager");
  uiObject->SetActive(false);
  s.ui = uiObject->AddComponent<UIManager>();
  // Pairs each name with the address of the matching field, so one loop can create the panel, fill
  // the field and record it in the map. A new panel needs just one more row here.
  const std::vector<std::pair<std::string, Ref<GameObject>*>> panelFields = {
      {"beforeGameUI", &s.ui->beforeGameUI},   {"inGameUI", &s.ui->inGameUI},
      {"endGameUI", &s.ui->endGameUI},         {"commonIngameUI", &s.ui->commonIngameUI},
      {"mergeProgressBar", &s.ui->mergeProgressBar}, {"currencyPanel", &s.ui->currencyPanel},
      {"winUI", &s.ui->winUI},                 {"bigWinUI", &s.ui->bigWinUI},
      {"noAdWinUI", &s.ui->noAdWinUI},         {"failUI", &s.ui->failUI},
  };
  for (const auto& [name, field] : panelFields) {
    GameObject* panel = GameObject::Create(name);
    // Panels start hidden, so one that shows up in ShownPanels() was switched on after it was
    // created.
    panel->SetActive(false);
    *field = Ref<GameObject>(panel);
    s.panels[name] = panel;
  }
  for (int i = 0; i < 2; ++i) {
    s.ui->levelTexts.emplace_back(GameObject::Create("LevelText")->AddComponent<Text>());
    s.ui->numberLevelTexts.emplace_back(GameObject::Create("NumberText")->AddComponent<Text>());
  }
  s.ui->numberNextLevelTexts.emplace_back(GameObject::Create("NextNumberText")->AddComponent<Text>());
  s.ui->progressBarBackground = Ref<CanvasGroup>(GameObject::Create("BarBackdrop")->AddComponent<CanvasGroup>());
  s.ui->progressBarBackground->SetAlpha(0.f);
  s.ui->commonInGameLevelText = Ref<GameObject>(GameObject::Create("RunLevelLabel"));
  s.ui->commonInGameBossLevelText = Ref<GameObject>(GameObject::Create("RunBossLabel"));
  // The boss label starts hidden while the normal run label stays active.
  s.ui->commonInGameBossLevelText->SetActive(false);
  s.winToBefore = GameObject::Create("WinContinue")->AddComponent<Button>();
  s.restart = GameObject::Create("Restart")->AddComponent<Button>();
  s.failContinue = GameObject::Create("FailContinue")->AddComponent<Button>();
  s.ui->winToBeforeButton = Ref<Button>(s.winToBefore);
  s.ui->restartButton = Ref<Button>(s.restart);
  s.ui->failContinueButton = Ref<Button>(s.failContinue);
  uiObject->SetActive(true);

  // These two come last, on objects that are active from the start, when the coin service, cover
  // and HUD are already awake.
  s.levels = GameObject::Create("LevelManager")->AddComponent<LevelManager>();
  s.states = GameObject::Create("GameStatesController")->AddComponent<GameStatesController>();
  return s;
}

// Names of the panels that are shown, in name order.
inline std::vector<std::string> ShownPanels(const EconomyScene& s) {
  // Looks at each panel's own active flag, which is enough because the panels are created without
  // a parent. With inGameUI and currencyPanel shown, the result is currencyPanel, inGameUI.
  std::vector<std::string> shown;
  for (const auto& [name, panel] : s.panels)
    if (panel->activeSelf()) shown.push_back(name);
  return shown;
}

}  // namespace economy_test
