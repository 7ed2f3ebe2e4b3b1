#pragma once
// The HUD's panel switcher: one operation per phase of the level, called by the state machine.
// Each closes every panel first and shows the panels of its phase; the win and fail panels open
// after a delay (a delayed call that a later switch does not cancel).
#include <string>
#include <vector>

#include "core/base/Singleton.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Ref.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace quiver {

class UIManager : public Singleton<UIManager> {
 public:
  engine::Ref<engine::GameObject> beforeGameUI;      // merge phase
  engine::Ref<engine::GameObject> inGameUI;          // run
  engine::Ref<engine::GameObject> endGameUI;         // shooting phase
  engine::Ref<engine::GameObject> commonIngameUI;    // shared by the run and the shooting phase
  engine::Ref<engine::GameObject> mergeProgressBar;  // bar of the arrow hand-over
  engine::Ref<engine::GameObject> currencyPanel;     // coin counters
  engine::Ref<engine::GameObject> winUI;             // win panel with the rewarded multiplier
  engine::Ref<engine::GameObject> bigWinUI;          // only ever closed
  engine::Ref<engine::GameObject> noAdWinUI;         // win panel of the first level, no multiplier
  engine::Ref<engine::GameObject> failUI;
  float failUIDelay = 0.6f;            // seconds before the fail panel opens
  float winUIDelay = 0.6f;             // seconds before the win panel opens
  float newHighScoreTextStay = 1.5f;   // seconds the new-best text stays
  std::vector<engine::Ref<engine::Text>> levelTexts;            // "关卡 " + number, or "BOSS LEVEL"
  std::vector<engine::Ref<engine::Text>> numberLevelTexts;      // the level number alone
  std::vector<engine::Ref<engine::Text>> numberNextLevelTexts;  // the next level's number
  engine::Ref<engine::CanvasGroup> progressBarBackground;       // faded in here, out by the play sequence
  engine::Ref<engine::RectTransform> moneyCollector;            // where money pickups fly to
  engine::Ref<engine::GameObject> newHexScoreText;              // the new-best text
  engine::Ref<engine::GameObject> commonInGameLevelText;
  engine::Ref<engine::GameObject> commonInGameBossLevelText;
  engine::Ref<engine::Button> winToBeforeButton;
  engine::Ref<engine::Button> restartButton;
  engine::Ref<engine::Button> failContinueButton;
  bool isBossLevel = false;  // set by ShowBossLevel

  static constexpr const char* kLevelLabelPrefix = "关卡 ";
  static constexpr const char* kBossLevelLabel = "BOSS LEVEL";

  void CloseAll();
  // CloseAll without the win, fail and big-win panels.
  void CloseInGamePack();
  void BeforeGame();
  void MergeGunProgressBar();
  void InGame();
  void EndGame();
  // The panel (with the multiplier unless on level index 0) is chosen now, shown winUIDelay later.
  void Win();
  void BigWin();
  void Fail();
  void PostEndGameMoneyReward();
  void ShowBossLevel();
  void OpenNewHexScoreText();

 protected:
  // Wires the continue and restart buttons to the state machine.
  void Awake() override;

 private:
  // `panel` shown after `delay` scaled seconds, unless this manager is gone by then.
  void ShowLater(float delay, engine::Ref<engine::GameObject> panel);
};

}  // namespace quiver
