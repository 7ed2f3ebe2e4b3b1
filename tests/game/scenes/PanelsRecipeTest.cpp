/*
 * Opens the game scene's panels one by one and checks what a player would see on them, then
 * follows three of them through their buttons. PanelsTest loads the scene into the merge phase;
 * EveryPanel runs one shared check over a table of PanelCase rows, each with a function that
 * brings its panel up and returns its root. Time passes only when a test simulates it, so every
 * opener must wait long enough for its panel's delays and animations before the check looks at it.
 */
#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "engine/net/Reachability.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIInput.h"
#include "game/ads/AdManagerBase.h"
#include "game/hud/UIManager.h"
#include "game/levels/LevelManager.h"
#include "game/merge/ArrowUnlockPanel.h"
#include "game/merge/NewModifierPanel.h"
#include "game/merge/UnlockBaseBowManager.h"
#include "game/merge/UnlockStatesManager.h"
#include "game/merge/GridMerge.h"
#include "game/rewards/RewardedOfferPopup.h"
#include "game/rewards/RewardedOfferPowerupManager.h"
#include "game/scenes/GameScene.h"
#include "game/states/GameStatesController.h"
#include "support/EngineFixture.h"

using namespace quiver;
using namespace engine;

namespace {

// The game scene as the application builds it, on its fourth level, in the merge phase.
class PanelsTest : public testing_support::EngineFixture {
 protected:
  void SetUp() override {
    PlayerPrefs::SetInt("merge_tutorial_completed", 1);
    // The index counts from zero, so 3 is the fourth level. It is stored, like the other settings
    // here, before the scene loads.
    PlayerPrefs::SetInt("LevelCount", 3);
    Reachability::Set(NetworkReachability::ReachableViaLocalAreaNetwork);
    SceneManager::RegisterScene(1, "Game", BuildGameScene);
    SceneManager::LoadScene(1);
    engine.StepFrames(30);
    states = GameStatesController::I();
    ASSERT_TRUE(states);
  }

  static GameObject* Find(const std::string& name) { return World::Current().Find(name); }

  // The texts a player reads on `panel` now: active labels with something written.
  static std::vector<std::string> ShownTexts(GameObject& panel) {
    std::vector<std::string> out;
    for (Text* text : panel.GetComponentsInChildren<Text>(false))
      if (!text->plainText().empty()) out.push_back(text->plainText());
    return out;
  }

  // Compares whole labels, not parts of them: "Continue" is not found in a label that reads
  // "Continue playing".
  static bool Shows(GameObject& panel, const std::string& text) {
    for (const std::string& shown : ShownTexts(panel))
      if (shown == text) return true;
    return false;
  }

  GameStatesController* states = nullptr;
};

// One row of the panel table. The opener may return null when its panel can't be brought up; the
// test's first assertion then fails for that row alone.
struct PanelCase {
  std::string name;
  std::function<GameObject*(PanelsTest&, GameStatesController&)> open;  // opens it, returns its root
  std::vector<std::string> texts;                                        // shown among its texts
  std::vector<std::string> absent;                                       // never shown on it
};

// GoogleTest finds this function by the argument's type and prints the row's name in its messages,
// in place of the struct's raw bytes.
void PrintTo(const PanelCase& c, std::ostream* os) { *os << c.name; }

// The openers take a PanelsTest but cast it to this class to reach Simulate, which is public
// because they are not members. The cast holds only while the rows are run by EveryPanel tests.
class EveryPanel : public PanelsTest, public ::testing::WithParamInterface<PanelCase> {
 public:
  void Simulate(double seconds) { engine.Simulate(seconds); }
};

// Each panel opens over a dimmed screen, on a canvas, its objects laid out in rectangles, and
// reads what its level end or offer is.
TEST_P(EveryPanel, OpensOverADimmedScreenOnACanvasWithItsTexts) {
  GameObject* panel = GetParam().open(*this, *states);
  ASSERT_TRUE(panel);
  ASSERT_TRUE(panel->activeInHierarchy());
  auto* rect = panel->GetComponent<RectTransform>();
  ASSERT_TRUE(rect);
  ASSERT_TRUE(rect->canvas()) << "not on a canvas";
  // The first thing drawn is a dark backdrop over the whole screen.
  GameObject* dim = nullptr;
  // Takes the first active image with either name, in child order, and stops there, so a later
  // backdrop deeper in the panel is not the one checked.
  for (Image* image : panel->GetComponentsInChildren<Image>(false))
    if (image->gameObject()->name() == "Dim" || image->gameObject()->name() == "Background") {
      dim = image->gameObject();
      break;
    }
  ASSERT_TRUE(dim) << "no dimmed background";
  const Image* dimImage = dim->GetComponent<Image>();
  EXPECT_EQ(dimImage->color().r, 0.f);
  EXPECT_NEAR(dimImage->color().a, 0.6f, 1e-6f);
  EXPECT_TRUE(dimImage->raycastTarget()) << "taps reach what is under the panel";
  for (const std::string& text : GetParam().texts) EXPECT_TRUE(Shows(*panel, text)) << text;
  for (const std::string& text : GetParam().absent) EXPECT_FALSE(Shows(*panel, text)) << text;
  // Every shown graphic of the panel has a rectangle and sits under the panel's canvas.
  for (Graphic* graphic : panel->GetComponentsInChildren<Graphic>(false)) {
    auto* own = graphic->GetComponent<RectTransform>();
    ASSERT_TRUE(own) << graphic->gameObject()->name();
    EXPECT_TRUE(own->canvas()) << graphic->gameObject()->name();
  }
}

// Plays a win on the given level and returns the panel that belongs to it. The level index is set
// before BigWin because it decides the panel: index 0 gets the one without an advertisement,
// others the usual one. The wait of 2.5 s covers the panel's 0.6 s delay and the button that comes
// after it.
GameObject* OpenedAfterWin(PanelsTest& test, GameStatesController& states, int levelIndex) {
  LevelManager::I()->LevelIndex = levelIndex;
  states.isInGame = true;
  states.SetState(GameState::Runner);
  states.BigWin();
  static_cast<EveryPanel&>(test).Simulate(2.5);
  UIManager* ui = UIManager::I();
  return levelIndex == 0 ? ui->noAdWinUI.get() : ui->winUI.get();
}

// The last argument names each test after its row, as in
// OpensOverADimmedScreenOnACanvasWithItsTexts/Fail. GoogleTest needs these names to be unique and
// made of letters, digits and underscores, so a new row's name can hold no spaces.
INSTANTIATE_TEST_SUITE_P(
    Panels, EveryPanel,
    ::testing::Values(
        PanelCase{"WinWithTheMultiplier",
                  [](PanelsTest& t, GameStatesController& s) { return OpenedAfterWin(t, s, 3); },
                  {"LEVEL COMPLETE", "x3", "No thanks"},
                  {"LEVEL FAILED"}},
        PanelCase{"FirstLevelWin",
                  [](PanelsTest& t, GameStatesController& s) { return OpenedAfterWin(t, s, 0); },
                  {"LEVEL COMPLETE", "Continue"},
                  {"LEVEL FAILED"}},
        PanelCase{"Fail",
                  [](PanelsTest& t, GameStatesController& s) -> GameObject* {
                    // The loss is made from the running state, as the win is in OpenedAfterWin.
                    s.SetState(GameState::Runner);
                    s.Lose(true);
                    static_cast<EveryPanel&>(t).Simulate(1.0);
                    return UIManager::I()->failUI.get();
                  },
                  {"LEVEL FAILED", "An enemy caught you", "Retry"},
                  {"LEVEL COMPLETE", "Continue"}},
        PanelCase{"OfferPopup",
                  [](PanelsTest& t, GameStatesController&) -> GameObject* {
                    // Nothing is pressed here: the offer has to come up by itself within four
                    // seconds of the merge phase. Of all the popups in the scene, the first whose
                    // panel is switched on is taken.
                    static_cast<EveryPanel&>(t).Simulate(4.0);
                    for (RewardedOfferPopup* popup : Object::FindObjectsOfType<RewardedOfferPopup>())
                      if (popup->panelObject && popup->panelObject->activeSelf()) return popup->gameObject();
                    return nullptr;
                  },
                  {"Watch", "X"},
                  {}},
        PanelCase{"RateUs",
                  [](PanelsTest& t, GameStatesController&) -> GameObject* {
                    RewardedOfferPowerupManager* offers = Object::FindObjectOfType<RewardedOfferPowerupManager>();
                    GameObject* panel = offers ? offers->reviewPanelSettings.panelPopup.get() : nullptr;
                    // Switched on directly, so this row checks how the panel looks and not what
                    // makes it appear.
                    if (panel) panel->SetActive(true);
                    static_cast<EveryPanel&>(t).Simulate(2.0);
                    return panel;
                  },
                  {"Enjoying the game?", "Rate", "Later"},
                  {}},
        PanelCase{"Settings",
                  [](PanelsTest& t, GameStatesController&) -> GameObject* {
                    // Opened through its button, as a player does; a click that reaches nothing
                    // gives null and fails the row.
                    if (!UIInput::ClickByName("SettingsButton")) return nullptr;
                    static_cast<EveryPanel&>(t).Simulate(1.5);
                    return World::Current().Find("SettingsPanel");
                  },
                  {"SETTINGS", "Sound: ON", "Vibration: ON", "Privacy Policy", "Terms of Use"},
                  {}},
        PanelCase{"NewTier",
                  [](PanelsTest& t, GameStatesController&) -> GameObject* {
                    // Goes through the same check for a new tier that the claim test below uses,
                    // with tier 3, whose name the panel must show.
                    UnlockStatesManager::Instance->CheckNewArrow(3);
                    static_cast<EveryPanel&>(t).Simulate(2.0);
                    return UnlockStatesManager::Instance->arrowUnlockPanel->gameObject();
                  },
                  {"NEW ARROW!", "黄金 箭矢", "Claim", "No thanks"},
                  {}},
        PanelCase{"NewBuff",
                  [](PanelsTest& t, GameStatesController&) -> GameObject* {
                    // The argument true includes inactive objects, so the panel is found while it
                    // is still closed.
                    auto* panel = Object::FindObjectOfType<NewModifierPanel>(true);
                    if (!panel) return nullptr;
                    panel->ModifierTaken(ColumnModifierType::Fire);
                    static_cast<EveryPanel&>(t).Simulate(0.5);
                    return panel->gameObject();
                  },
                  {"NEW BUFF!", "火焰 增益", "Continue"},
                  {}},
        PanelCase{"NewBow",
                  [](PanelsTest& t, GameStatesController&) -> GameObject* {
                    GameObject* panel = UnlockBaseBowManager::Instance->postUpgradePanel.get();
                    // As with the rating panel, only the look is checked, not the upgrade that
                    // leads to it.
                    if (panel) panel->SetActive(true);
                    static_cast<EveryPanel&>(t).Simulate(0.5);
                    return panel;
                  },
                  {"NEW BOW!", "Continue"},
                  {}}),
    [](const ::testing::TestParamInfo<PanelCase>& info) { return info.param.name; });

// Checks two moments after one win: at 0.7 s the panel and its multiplier button are up but the
// secondary button is not, and at 0.7 + 1.5 = 2.2 s that button is there too.
TEST_F(PanelsTest, WinPanelsSecondaryButtonComesAMomentAfterThePanel) {
  states->isInGame = true;
  states->SetState(GameState::Runner);
  states->BigWin();
  engine.Simulate(0.7);  // the panel opens 0.6 s after the win
  UIManager* ui = UIManager::I();
  ASSERT_TRUE(ui->winUI->activeSelf());
  EXPECT_TRUE(Find("MultiplierWatchButton")->activeInHierarchy());
  EXPECT_FALSE(ui->winToBeforeButton->gameObject()->activeInHierarchy());
  // The button must also refuse a click by name at this point, not merely be out of sight.
  EXPECT_FALSE(UIInput::ClickByName("WinContinueButton"));
  engine.Simulate(1.5);
  EXPECT_TRUE(ui->winToBeforeButton->gameObject()->activeInHierarchy());
}

TEST_F(PanelsTest, SettingsGearOpensTheTogglesWhichFlipTheStoredSwitches) {
  ASSERT_TRUE(UIInput::ClickByName("SettingsButton"));
  engine.Simulate(1.2);
  GameObject* panel = Find("SettingsPanel");
  ASSERT_TRUE(panel && panel->activeInHierarchy());
  // One switch: its button, the preference it flips and the label it shows when off.
  struct Row {
    const char* toggle;
    const char* key;
    const char* offText;
  };
  for (const Row& row : {Row{"SoundToggle", "SoundOn", "Sound: OFF"}, Row{"VibrationToggle", "isHapticEnabled", "Vibration: OFF"}}) {
    SCOPED_TRACE(row.toggle);
    ASSERT_TRUE(UIInput::ClickByName(row.toggle));
    // The fallback is the opposite of the value expected, 1 here and 0 after the second click, so
    // a key that was never written fails the check.
    EXPECT_EQ(PlayerPrefs::GetInt(row.key, 1), 0);
    GameObject* toggle = Find(row.toggle);
    EXPECT_TRUE(Shows(*toggle, row.offText));
    // The cross is the mark of a switch that is off.
    EXPECT_TRUE(toggle->transform()->Find("Cross")->gameObject()->activeSelf());
    ASSERT_TRUE(UIInput::ClickByName(row.toggle));
    EXPECT_EQ(PlayerPrefs::GetInt(row.key, 0), 1);
  }
  ASSERT_TRUE(UIInput::ClickByName("SettingsCloseButton"));
  // No frame is stepped after the click, so closing has to take effect at once.
  EXPECT_FALSE(panel->activeInHierarchy());
  // Opened again, the drop-down slides open again.
  ASSERT_TRUE(UIInput::ClickByName("SettingsButton"));
  // The same wait as for the first opening, as the toggles have to slide into view again.
  engine.Simulate(1.2);
  EXPECT_TRUE(Find("SoundToggle")->activeInHierarchy());
}

TEST_F(PanelsTest, NewTierPanelsClaimPaysTheBonusAndClosesThePanel) {
  GameObject::Create("AdManager")->AddComponent<AdManagerBase>();  // every advertisement pays
  GridMerge* board = GridMerge::I();
  ASSERT_TRUE(board);
  // Only the difference counts, so the test does not depend on how many arrows the board starts
  // with.
  const int arrowsBefore = board->ArrowCount();
  UnlockStatesManager::Instance->CheckNewArrow(3);
  engine.Simulate(0.5);
  GameObject* panel = UnlockStatesManager::Instance->arrowUnlockPanel->gameObject();
  ASSERT_TRUE(panel->activeSelf());
  ASSERT_TRUE(UIInput::ClickByName("ClaimButton"));
  // Leaves time for the reward to be paid and the panel to close; the board must then hold exactly
  // one more arrow.
  engine.Simulate(3.0);
  EXPECT_FALSE(panel->activeSelf());
  EXPECT_EQ(board->ArrowCount(), arrowsBefore + 1);
}

}  // namespace
