/*
 * Runs the UI manager, the between-level bar and the settings drop-down in a small scene and
 * checks what is active, written or faded after each call. The UI manager tests share the scene
 * that HudTest builds afresh in SetUp, and ShownPanels turns it into a list of panel names to
 * compare. Calls that act at once are checked right away; delayed and fading ones are checked
 * after simulated time, often on both sides of the expected moment. BarTest adds the bar to the
 * same scene, because setting a level there also changes the UI manager's labels. DropDownTest
 * needs no scene beyond its own two groups.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/prefs/PlayerPrefs.h"
#include "engine/runtime/Engine.h"
#include "game/hud/DropDownSettings.h"
#include "game/hud/InterlevelProgressBar.h"
#include "support/EngineFixture.h"
#include "tests/game/states/EconomyScene.h"

using namespace engine;
using namespace quiver;
using economy_test::BuildEconomyScene;
using economy_test::EconomyScene;
using economy_test::ShownPanels;

namespace {

// TEMP until LevelIndex lands
template <class T>
void SetLevel(T* levels, int index) {
  // The branch is chosen at compile time by whether T has a LevelIndex member. For a type without
  // one the call does nothing, so the level stays as the scene built it.
  if constexpr (requires { levels->LevelIndex; }) levels->LevelIndex = index;
  else (void)index;
}

class HudTest : public testing_support::EngineFixture {
 protected:
  EconomyScene s;

  void SetUp() override {
    s = BuildEconomyScene();
  }

  // Starting with every panel on means a panel missing from the result was switched off by the
  // call under test and was not merely off to begin with.
  void ShowEverything() {
    for (auto& [name, panel] : s.panels) panel->SetActive(true);
  }
};

using Names = std::vector<std::string>;

struct SwitchCase {
  std::string name;
  std::function<void(UIManager&)> op;
  Names shown;  // in name order
};

class PanelSwitch : public HudTest, public ::testing::WithParamInterface<SwitchCase> {};

// After everything is switched on, noAdWinUI is still in each expected list: none of these calls
// closes it.
TEST_P(PanelSwitch, ShowsOnlyThePanelsOfThePhase) {
  ShowEverything();
  GetParam().op(*s.ui);
  EXPECT_EQ(ShownPanels(s), GetParam().shown);
}

INSTANTIATE_TEST_SUITE_P(
    Hud, PanelSwitch,
    ::testing::Values(
        SwitchCase{"CloseAllKeepsOnlyTheNoAdWinPanel", [](UIManager& ui) { ui.CloseAll(); }, Names{"noAdWinUI"}},
        SwitchCase{"CloseInGamePackKeepsTheEndPanels", [](UIManager& ui) { ui.CloseInGamePack(); },
                   Names{"bigWinUI", "failUI", "noAdWinUI", "winUI"}},
        SwitchCase{"BeforeGame", [](UIManager& ui) { ui.BeforeGame(); },
                   Names{"beforeGameUI", "currencyPanel", "noAdWinUI"}},
        SwitchCase{"MergeGunProgressBar", [](UIManager& ui) { ui.MergeGunProgressBar(); },
                   Names{"mergeProgressBar", "noAdWinUI"}},
        SwitchCase{"InGame", [](UIManager& ui) { ui.InGame(); },
                   Names{"commonIngameUI", "currencyPanel", "inGameUI", "noAdWinUI"}},
        SwitchCase{"EndGame", [](UIManager& ui) { ui.EndGame(); },
                   Names{"commonIngameUI", "currencyPanel", "endGameUI", "noAdWinUI"}},
        SwitchCase{"PostEndGameMoneyRewardAddsTheCoins",
                   [](UIManager& ui) {
                     // The money reward call only adds its panel and closes none, so the panels
                     // ShowEverything opened are cleared first. Without this the list would hold
                     // all of them.
                     ui.CloseAll();
                     ui.PostEndGameMoneyReward();
                   },
                   Names{"currencyPanel", "noAdWinUI"}}),
    [](const ::testing::TestParamInfo<SwitchCase>& info) { return info.param.name; });

struct EndCase {
  std::string name;
  int levelIndex;
  std::function<void(UIManager&)> op;
  std::string panel;
};

class EndPanels : public HudTest, public ::testing::WithParamInterface<EndCase> {};

// The end call empties the screen at once and opens its panel later. The two waits, 0.55 s and
// then 0.1 s more, pin the opening between 0.55 and 0.65 s. ShowEverything isn't used here, so
// noAdWinUI appears only in the case that opens it.
TEST_P(EndPanels, OpenAfterTheirDelay) {
  const EndCase& c = GetParam();
  SetLevel(s.levels, c.levelIndex);
  // Gives the end call open panels to close; otherwise the empty list just after it would prove
  // nothing.
  s.ui->InGame();
  c.op(*s.ui);
  EXPECT_EQ(ShownPanels(s), Names{});
  engine.Simulate(0.55);
  EXPECT_EQ(ShownPanels(s), Names{});
  engine.Simulate(0.1);
  EXPECT_EQ(ShownPanels(s), Names{c.panel});
}

INSTANTIATE_TEST_SUITE_P(
    Hud, EndPanels,
    ::testing::Values(EndCase{"FirstLevelWinHasNoMultiplier", 0, [](UIManager& ui) { ui.Win(); }, "noAdWinUI"},
                      EndCase{"LaterWinOffersTheMultiplier", 1, [](UIManager& ui) { ui.Win(); }, "winUI"},
                      EndCase{"BigWinIsAWin", 5, [](UIManager& ui) { ui.BigWin(); }, "winUI"},
                      EndCase{"Fail", 0, [](UIManager& ui) { ui.Fail(); }, "failUI"}),
    [](const ::testing::TestParamInfo<EndCase>& info) { return info.param.name; });

// Index 0 at the call selects noAdWinUI, and the change to 1 before the delay ends doesn't turn it
// into winUI. InGame doesn't cancel the pending opening either, so after 0.7 s the win panel
// stands beside the in-game ones.
TEST_F(HudTest, WinPanelIsChosenAtTheCallAndOpensEvenAfterAnotherSwitch) {
  SetLevel(s.levels, 0);
  s.ui->Win();
  SetLevel(s.levels, 1);  // the win raises the index right after
  s.ui->InGame();
  engine.Simulate(0.7);
  EXPECT_EQ(ShownPanels(s), (Names{"commonIngameUI", "currencyPanel", "inGameUI", "noAdWinUI"}));
}

TEST_F(HudTest, LevelLabelsShowTheLevelNumberOrTheBossLabel) {
  // The index counts from zero and the labels from one: index 4 is shown as 5, with 6 as the next
  // level.
  SetLevel(s.levels, 4);
  s.ui->BeforeGame();
  EXPECT_EQ(s.ui->levelTexts[0]->text(), "关卡 5");
  EXPECT_EQ(s.ui->levelTexts[1]->text(), "关卡 5");
  EXPECT_EQ(s.ui->numberLevelTexts[0]->text(), "5");
  EXPECT_EQ(s.ui->numberNextLevelTexts[0]->text(), "6");

  // The boss label outlasts this call: the BeforeGame that follows writes it again in place of the
  // level number. The plain number labels aren't affected and still show 5.
  s.ui->ShowBossLevel();
  EXPECT_EQ(s.ui->levelTexts[0]->text(), "BOSS LEVEL");
  EXPECT_FALSE(s.ui->commonInGameLevelText->activeSelf());
  EXPECT_TRUE(s.ui->commonInGameBossLevelText->activeSelf());
  s.ui->BeforeGame();
  EXPECT_EQ(s.ui->levelTexts[1]->text(), "BOSS LEVEL");
  EXPECT_EQ(s.ui->numberLevelTexts[1]->text(), "5");
}

TEST_F(HudTest, HandOverBarFadesItsBackdropIn) {
  s.ui->MergeGunProgressBar();
  EXPECT_TRUE(s.background->IsFading(s.ui->progressBarBackground.get()));
  // IsFading has shown that the fade is running; 0.85 s is long enough for it to end at full
  // alpha.
  engine.Simulate(0.85);
  EXPECT_FLOAT_EQ(s.ui->progressBarBackground->alpha(), 1.f);
}

TEST_F(HudTest, NewBestTextStaysForItsTime) {
  GameObject* text = GameObject::Create("NewBest");
  text->SetActive(false);
  s.ui->newHexScoreText = Ref<GameObject>(text);
  s.ui->OpenNewHexScoreText();
  EXPECT_TRUE(text->activeSelf());
  // The text must still be there at 1.4 s and gone at 1.6 s, so its time lies between the two.
  engine.Simulate(1.4);
  EXPECT_TRUE(text->activeSelf());
  engine.Simulate(0.2);
  EXPECT_FALSE(text->activeSelf());
}

TEST_F(HudTest, MergeStartShowsTheMergePanelAndUncoversTheScene) {
  // Nothing has opened noAdWinUI in this fresh scene, so unlike in the phase cases it isn't in the
  // list.
  s.states->MergeStart();
  EXPECT_EQ(ShownPanels(s), (Names{"beforeGameUI", "currencyPanel"}));
  EXPECT_EQ(s.states->CurrentState, GameStatesController::State::Merge);
  engine.Simulate(0.85);
  EXPECT_FLOAT_EQ(s.cover->alpha(), 0.f);
}

class DropDownTest : public testing_support::EngineFixture {
 protected:
  // These initialisers run after the base fixture is constructed and before SetUp, so SetUp can
  // use all three pointers.
  DropDownSettings* dropDown = GameObject::Create("DropDown")->AddComponent<DropDownSettings>();
  CanvasGroup* up = GameObject::Create("Up")->AddComponent<CanvasGroup>();
  CanvasGroup* down = GameObject::Create("Down")->AddComponent<CanvasGroup>();

  void SetUp() override {
    // Both groups start invisible, matching the closed state that Close has to bring back.
    up->SetAlpha(0.f);
    down->SetAlpha(0.f);
    dropDown->up = Ref<CanvasGroup>(up);
    dropDown->down = Ref<CanvasGroup>(down);
  }
};

TEST_F(DropDownTest, OpensAndClosesInOneSecond) {
  // Change opens a closed drop-down. Position and alpha are read after 1.1 s, just past the
  // one-second movement, so they are end values.
  dropDown->Change();
  engine.Simulate(1.1);
  EXPECT_TRUE(dropDown->open);
  EXPECT_NEAR(up->transform()->localPosition().y, -177.9998f, 1e-3f);
  EXPECT_NEAR(down->transform()->localPosition().y, -480.f, 1e-3f);
  EXPECT_FLOAT_EQ(up->alpha(), 1.f);
  dropDown->Close();
  engine.Simulate(1.1);
  EXPECT_FALSE(dropDown->open);
  EXPECT_NEAR(up->transform()->localPosition().y, 0.f, 1e-3f);
  EXPECT_FLOAT_EQ(down->alpha(), 0.f);
}

TEST_F(DropDownTest, ClosedTwiceStaysClosed) {
  dropDown->Change();
  engine.Simulate(1.1);
  dropDown->Close();
  // The second Close comes while the first is still moving the groups. It must not act as a toggle
  // and open them again.
  dropDown->Close();
  engine.Simulate(1.1);
  EXPECT_FALSE(dropDown->open);
  EXPECT_FLOAT_EQ(up->alpha(), 0.f);
  dropDown->Close();  // never opened again
  EXPECT_FALSE(dropDown->open);
}

}  // namespace

namespace {

// The between-level bar, five nodes, the default boss and bonus rules.
class BarTest : public HudTest {
 protected:
  InterlevelProgressBar* bar = nullptr;
  std::vector<Image*> nodes;

  // Builds the bar while its object is inactive and activates it last, so its start-up code finds
  // the nodes, icons and captions already assigned. Call it once at the start of each test; SetUp
  // doesn't do it.
  void Make() {
    GameObject* go = GameObject::Create("Bar");
    go->SetActive(false);
    bar = go->AddComponent<InterlevelProgressBar>();
    for (int i = 0; i < 5; ++i) {
      auto* node = GameObject::Create("Node", go->transform())->AddComponent<Image>();
      GameObject::Create("Marker", node->transform());
      // The same image goes into both lists in the same order, so nodes[k] in the test is the
      // bar's node k.
      nodes.push_back(node);
      bar->nodes.emplace_back(node);
    }
    bar->bossIcon = Ref<Transform>(GameObject::Create("BossIcon")->transform());
    bar->bonusIcon = Ref<Transform>(GameObject::Create("BonusIcon")->transform());
    bar->themeImages.emplace_back(GameObject::Create("Theme0")->transform());
    bar->levelText = Ref<GameObject>(GameObject::Create("Caption"));
    bar->bossLevelText = Ref<GameObject>(GameObject::Create("BossCaption"));
    bar->bossLevelText->SetActive(false);
    go->SetActive(true);
  }
  // Converting to bytes lets the colours be compared exactly, without float tolerances.
  Color32 ColorOf(int k) const { return Color32(nodes[static_cast<size_t>(k)]->color()); }
};

TEST_F(BarTest, BossLevelOnTheCurrentNode) {
  Make();
  // With five nodes, level 7 falls on node 7 % 5 = 2. Nodes 0 and 1 are behind it and green, 3 and
  // 4 are ahead and white, and node 2 carries the boss icon and is slightly enlarged.
  bar->SetCurrentLevel(7);
  EXPECT_EQ(bar->currentModulus, 2);
  EXPECT_EQ(ColorOf(0), Color32(0, 255, 0, 255));
  EXPECT_EQ(ColorOf(1), Color32(0, 255, 0, 255));
  EXPECT_EQ(ColorOf(2), Color32(255, 235, 4, 255));
  EXPECT_EQ(ColorOf(3), Color32(255, 255, 255, 255));
  EXPECT_EQ(ColorOf(4), Color32(255, 255, 255, 255));
  EXPECT_EQ(bar->bossIcon->parent(), nodes[2]->transform());
  // The test never fills subNodeImages; the bar has to do that itself.
  EXPECT_TRUE(bar->subNodeImages[2]->activeSelf());
  EXPECT_NEAR(nodes[2]->transform()->localScale().x, 1.07f, 1e-5f);
  EXPECT_EQ(s.ui->levelTexts[0]->text(), "BOSS LEVEL");
  EXPECT_TRUE(bar->bossLevelText->activeSelf());
  EXPECT_FALSE(bar->levelText->activeSelf());
  EXPECT_FALSE(bar->bonusIcon->gameObject()->activeSelf());
}

TEST_F(BarTest, BonusOnTheCurrentNodeAndBossOnTheNext) {
  Make();
  // 10 % 5 = 0, so the bonus icon sits on the first node and the boss icon on the second, which
  // stands for level 11. The boss node is yellow although it isn't the current one, and
  // isBossLevel stays false because the boss is still a level away.
  bar->SetCurrentLevel(10);
  EXPECT_EQ(bar->currentModulus, 0);
  EXPECT_EQ(bar->bonusIcon->parent(), nodes[0]->transform());
  EXPECT_EQ(bar->bossIcon->parent(), nodes[1]->transform());
  EXPECT_EQ(ColorOf(1), Color32(255, 235, 4, 255));
  EXPECT_FALSE(s.ui->isBossLevel);
  EXPECT_TRUE(bar->bonusIcon->gameObject()->activeSelf());
}

}  // namespace
