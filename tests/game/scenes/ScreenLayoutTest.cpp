// Every screen as a player sees it, on a phone, a tall phone with a notch and a tablet: each shown
// button lies on the screen and in its safe area and takes a tap at its centre itself, each label
// fits its rectangle, and no two labels of a screen overlap. A screen is a row of kScreens: how to
// bring it up and which objects make it.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/prefs/PlayerPrefs.h"
#include "engine/render/Screen.h"
#include "engine/runtime/Engine.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Object.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/Transform.h"
#include "engine/scene/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/GlyphAtlas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextLayout.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/UIInput.h"
#include "game/hud/UIManager.h"
#include "game/levels/LevelManager.h"
#include "game/merge/NewModifierPanel.h"
#include "game/merge/UnlockStatesManager.h"
#include "game/rewards/RewardedOfferPopup.h"
#include "game/scenes/GameScene.h"
#include "game/scenes/LoadingScene.h"
#include "game/states/GameStatesController.h"
#include "sdk/core/Brisvane.h"
#include "sdk/modules/SdkModules.h"

using namespace engine;

namespace {

// A screen size with the strips that the system keeps at the top and the bottom. The label becomes
// the end of a test's name, so it may hold only letters, digits and underscores.
struct Device {
  const char* label;
  int width, height;
  float notch, homeIndicator;  // pixels of the safe area's insets
};

// Tests refer to a device by its index here. The tall phone's insets leave 2400 - 132 - 102 = 2166
// pixels of safe height.
const Device kDevices[] = {
    {"Phone", 1080, 1920, 0.f, 0.f},
    {"TallPhoneWithNotch", 1080, 2400, 132.f, 102.f},
    {"Tablet", 1536, 2048, 0.f, 0.f},
};

// Finds an object by its path from a root object ("HUD/CurrencyPanel"), active or not.
GameObject* Find(const std::string& path) {
  // Splits at the first slash only: "HUD/BeforeGameUI/GiftBar" gives the root "HUD" and the rest
  // "BeforeGameUI/GiftBar" for the search below it.
  const size_t slash = path.find('/');
  const std::string rootName = path.substr(0, slash);
  GameObject* root = World::Current().Find(rootName);
  // A path without a slash names the root itself and must return here: npos + 1 wraps to 0, so the
  // code below would look for the root's name among its own children.
  if (!root || slash == std::string::npos) return root;
  Transform* t = root->transform()->Find(path.substr(slash + 1));
  return t ? t->gameObject() : nullptr;
}

void Show(const std::string& path) {
  // Activates this object alone; under an inactive parent it still doesn't count as shown. A wrong
  // path is recorded as a failure without stopping the screen's set-up.
  if (GameObject* object = Find(path)) object->SetActive(true);
  else ADD_FAILURE() << "no object " << path;
}

void StepUntil(Engine& engine, const std::function<bool()>& done, int frames) {
  // The condition is tested before each frame, so nothing is stepped if it already holds. Running
  // out of frames is not reported; the caller's later checks have to notice.
  for (int i = 0; i < frames && !done(); ++i) engine.StepFrames(1);
}

// The game scene at the merge phase of a level past the tutorial.
void OpenGame(Engine& engine) {
  // Both preferences are written before the load, so the scene is built with them in place.
  PlayerPrefs::SetInt("merge_tutorial_completed", 1);
  PlayerPrefs::SetInt("LevelCount", 2);
  SceneManager::RegisterScene(1, "Game", quiver::BuildGameScene);
  SceneManager::LoadScene(1);
  engine.StepFrames(2);
  // The scene starts under the cover, which fades out once the level is assembled.
  StepUntil(engine, [] {
    // A cover that doesn't exist yet counts as not done, so the wait can't end before the cover
    // has appeared and faded.
    GameObject* cover = World::Current().Find("Cover");
    return cover && cover->GetComponent<CanvasGroup>()->alpha() <= 0.f;
  }, 600);
}

quiver::UIManager& Ui() {
  quiver::UIManager* ui = quiver::UIManager::I();
  // A reference can't be null, so a missing HUD ends the test here: GoogleTest reports the
  // exception as a failure.
  if (!ui) throw std::runtime_error("no HUD");
  return *ui;
}

// The level ended (won or lost) on level index `levelIndex`, its panel open with both its buttons.
void EndLevel(Engine& engine, bool won, int levelIndex) {
  // Replaces the index the loaded level came with before the level ends. The rows use 2 for the
  // usual win panel and 0 for the first level's panel.
  quiver::LevelManager::I()->LevelIndex = levelIndex;
  quiver::GameStatesController* states = quiver::GameStatesController::I();
  states->SetState(quiver::GameState::Runner);
  if (won)
    states->BigWin();
  else
    states->Lose(true);
  // Long enough for both buttons: the rewards tests likewise press the continue button 1.0 + 1.5 s
  // after the win.
  engine.Simulate(2.5);
}

// One offer's popup opened in the merge phase, after its scale-in.
void OpenOffer(Engine& engine, const std::string& name) {
  OpenGame(engine);
  Ui().BeforeGame();
  // The offer's name is built into the path: "Jackpot" leads to
  // "HUD/BeforeGameUI/JackpotOfferPopup".
  GameObject* popup = Find("HUD/BeforeGameUI/" + name + "OfferPopup");
  if (!popup) throw std::runtime_error("no offer " + name);
  // Opened directly, so the screen doesn't depend on which offer the merge phase would choose.
  popup->GetComponent<quiver::RewardedOfferPopup>()->ShowPopup();
  // Rectangles are measured on the screen, so a popup still growing would be judged at too small a
  // size.
  engine.Simulate(1.2);
}

struct ScreenCase {
  // Starts the test's name, so it has to be unique among the rows and free of spaces and
  // punctuation.
  const char* label;
  std::function<void(Engine&)> open;  // builds the scene and brings the screen up
  // No part may lie inside another: its labels would be collected twice, and a label compared with
  // itself counts as an overlap.
  std::vector<std::string> parts;     // the objects (paths from a root) whose buttons and labels make it
};

const std::vector<ScreenCase>& Screens() {
  // Built on the first call and then kept, so the test range, the test names and the test body
  // index the same rows. The open functions run only when a test brings its screen up.
  static const std::vector<ScreenCase> screens = {
      {"Loading",
       [](Engine& engine) {
         // With this preference stored the privacy window stays away; the PrivacyWindow row leaves
         // it out to get the window.
         PlayerPrefs::SetInt("BrisvaneGDPR", 1);
         SceneManager::RegisterScene(0, "Loading", quiver::BuildLoadingScene);
         // An empty game scene is enough here, since only the loading scene's own objects are
         // looked at.
         SceneManager::RegisterScene(1, "Game", [](Scene&) {});
         SceneManager::LoadScene(0);
         engine.StepFrames(20);
       },
       {"LoadingCanvas"}},
      {"PrivacyWindow",
       [](Engine& engine) {
         SceneManager::RegisterScene(0, "Loading", quiver::BuildLoadingScene);
         SceneManager::RegisterScene(1, "Game", [](Scene&) {});
         SceneManager::LoadScene(0);
         // The window takes a while to come up, so the wait ends when its accept button exists, or
         // after 600 frames.
         StepUntil(engine, [] { return World::Current().Find("PrivacyPolicyAcceptButton") != nullptr; }, 600);
       },
       {"PrivacyPolicyWindow"}},
      {"NoConnection",
       [](Engine& engine) {
         PlayerPrefs::SetInt("BrisvaneGDPR", 1);
         SceneManager::RegisterScene(0, "Loading", quiver::BuildLoadingScene);
         SceneManager::RegisterScene(1, "Game", [](Scene&) {});
         SceneManager::LoadScene(0);
         engine.StepFrames(2);
         // The panel is switched on by hand; the row checks its layout, not the detection of a
         // lost connection.
         Show("NoInternetBarrier/NoConnectionPanel");
       },
       {"NoInternetBarrier/NoConnectionPanel"}},
      {"Merge",
       [](Engine& engine) {
         OpenGame(engine);
         Ui().BeforeGame();
         // Buttons that may be hidden at this point are forced on, so the layout is judged at its
         // fullest. The parts name single children of BeforeGameUI because the offer popups lie
         // under it too.
         Show("MergePhase/MergeHud/PlayButton");
         Show("HUD/BeforeGameUI/RareFreeBuyButton");
         Show("HUD/BeforeGameUI/MysteryBoxButton");
         engine.StepFrames(2);
       },
       {"HUD/BeforeGameUI/LevelText", "HUD/BeforeGameUI/BossLevelText", "HUD/BeforeGameUI/LevelBar",
        "HUD/BeforeGameUI/RareFreeBuyButton", "HUD/BeforeGameUI/GiftBar", "HUD/BeforeGameUI/MysteryBoxButton",
        "HUD/CurrencyPanel", "MergePhase/MergeHud"}},
      {"MergeWithRewardedBuy",
       [](Engine& engine) {
         OpenGame(engine);
         Ui().BeforeGame();
         // Both buy groups lie under MergeHud, so the regular one is hidden to keep the two from
         // being judged together.
         Find("MergePhase/MergeHud/BuyButtonGroup")->SetActive(false);
         Show("MergePhase/MergeHud/RewardedBuyButtonGroup");
         engine.StepFrames(2);
       },
       {"HUD/BeforeGameUI/LevelText", "HUD/CurrencyPanel", "MergePhase/MergeHud"}},
      {"HandOver",
       [](Engine& engine) {
         OpenGame(engine);
         Ui().MergeGunProgressBar();
         engine.StepFrames(60);
       },
       {"HUD/MergeProgressBar"}},
      {"SlotRoll",
       [](Engine& engine) {
         OpenGame(engine);
         // The rest of the HUD is closed first, then the roll's four objects are switched on at
         // once.
         Ui().CloseAll();
         for (const char* button : {"SecondBuffButton", "LuckTokenTopButton", "LuckTokenBelowButton", "LuckActivatedFeedback"})
           Show(std::string("HUD/SlotRollButtons/") + button);
         engine.StepFrames(2);
       },
       {"HUD/SlotRollButtons"}},
      {"Run",
       [](Engine& engine) {
         OpenGame(engine);
         Ui().InGame();
         // The parent is switched on as well as the buttons, because an active child of an
         // inactive parent is not shown.
         Show("HUD/CommonInGameUI/BoosterButtons");
         Show("HUD/CommonInGameUI/BoosterButtons/FireRateBoosterButton");
         Show("HUD/CommonInGameUI/BoosterButtons/BossPushBackBoosterButton");
         engine.StepFrames(2);
       },
       {"HUD/CommonInGameUI", "HUD/CurrencyPanel"}},
      {"Shooting",
       [](Engine& engine) {
         OpenGame(engine);
         Ui().EndGame();
         engine.StepFrames(2);
       },
       {"HUD/EndGameUI", "HUD/CommonInGameUI", "HUD/CurrencyPanel"}},
      {"RunOfABossLevel",
       [](Engine& engine) {
         OpenGame(engine);
         Ui().InGame();
         Ui().ShowBossLevel();
         engine.StepFrames(2);
       },
       {"HUD/CommonInGameUI", "HUD/CurrencyPanel"}},
      {"WinPanel",
       [](Engine& engine) {
         OpenGame(engine);
         EndLevel(engine, true, 2);
       },
       {"HUD/WinUI"}},
      {"FirstLevelWinPanel",
       [](Engine& engine) {
         OpenGame(engine);
         EndLevel(engine, true, 0);
       },
       {"HUD/NoAdWinUI"}},
      {"FailPanel",
       [](Engine& engine) {
         OpenGame(engine);
         EndLevel(engine, false, 2);
       },
       {"HUD/FailUI"}},
      {"FillArrowsOffer", [](Engine& engine) { OpenOffer(engine, "FillArrows"); }, {"HUD/BeforeGameUI/FillArrowsOfferPopup"}},
      {"JackpotOffer", [](Engine& engine) { OpenOffer(engine, "Jackpot"); }, {"HUD/BeforeGameUI/JackpotOfferPopup"}},
      {"CoinBonusOffer", [](Engine& engine) { OpenOffer(engine, "CoinBonus"); }, {"HUD/BeforeGameUI/CoinBonusOfferPopup"}},
      {"PermanentPetOffer", [](Engine& engine) { OpenOffer(engine, "PermanentPet"); }, {"HUD/BeforeGameUI/PermanentPetOfferPopup"}},
      {"TripleGateOffer", [](Engine& engine) { OpenOffer(engine, "TripleGate"); }, {"HUD/BeforeGameUI/TripleGateOfferPopup"}},
      {"BaseBowOffer", [](Engine& engine) { OpenOffer(engine, "BaseBow"); }, {"HUD/BeforeGameUI/BaseBowOfferPopup"}},
      {"RateUs",
       [](Engine& engine) {
         OpenGame(engine);
         Show("HUD/ReviewPanel");
         engine.Simulate(2.0);  // the backdrop fades in, "Later" comes after "Rate"
       },
       {"HUD/ReviewPanel"}},
      {"Settings",
       [](Engine& engine) {
         OpenGame(engine);
         Ui().BeforeGame();
         // Opened through its button, as a player would. If the click does nothing and the panel
         // stays hidden, the "nothing shown" check fails.
         UIInput::ClickByName("SettingsButton");
         engine.Simulate(1.2);  // the toggles and links slide down and fade in
       },
       {"HUD/SettingsPanel"}},
      {"NewTier",
       [](Engine& engine) {
         OpenGame(engine);
         quiver::UnlockStatesManager::Instance->CheckNewArrow(3);
         engine.Simulate(0.5);
       },
       {"HUD/ArrowUnlockPanel"}},
      {"NewBuff",
       [](Engine& engine) {
         OpenGame(engine);
         Object::FindObjectOfType<quiver::NewModifierPanel>(true)->ModifierTaken(quiver::ColumnModifierType::Fire);
         engine.StepFrames(2);
       },
       {"HUD/NewModifierPanel"}},
      {"NewBow",
       [](Engine& engine) {
         OpenGame(engine);
         Show("HUD/BowUpgradePanel");
         engine.StepFrames(2);
       },
       {"HUD/BowUpgradePanel"}},
#if QUIVER_DEVELOPER
      {"DeveloperPanel",
       [](Engine& engine) {
         // This row exists only in developer builds; the test range takes its length from the list
         // and follows by itself.
         OpenGame(engine);
         Show("HUD/CheatPanel");
         engine.StepFrames(2);
       },
       {"HUD/CheatPanel"}},
#endif
  };
  return screens;
}

// What is shown: active, under enabled canvases, not faded out.
bool Shown(const GameObject& object) {
  if (!object.activeInHierarchy()) return false;
  // Takes the effect of the canvas groups on the object, not just its own alpha. Up to 0.01 counts
  // as faded out, which absorbs the tail of a fade.
  if (CanvasGroup::EffectOn(object).alpha <= 0.01f) return false;
  // Starts at the object itself and goes up to the root: one disabled canvas anywhere on the way
  // hides it.
  for (const Transform* t = object.transform(); t; t = t->parent())
    if (const Canvas* canvas = t->GetComponent<Canvas>(); canvas && !canvas->enabled()) return false;
  return true;
}

void Collect(GameObject& object, std::vector<Selectable*>& controls, std::vector<Text*>& labels) {
  // Returning here skips the whole subtree, since whatever hides an object hides its children too.
  if (!Shown(object)) return;
  if (auto* button = object.GetComponent<Button>()) controls.push_back(button);
  if (auto* toggle = object.GetComponent<Toggle>()) controls.push_back(toggle);
  // Empty or transparent labels draw nothing and are left out. The RectTransform is required
  // because InkRect dereferences it unchecked.
  if (auto* text = object.GetComponent<Text>(); text && text->enabled() && !text->plainText().empty() && text->color().a > 0.01f &&
                                                object.GetComponent<RectTransform>())
    labels.push_back(text);
  Transform* t = object.transform();
  for (int i = 0; i < t->childCount(); ++i) Collect(*t->GetChild(i)->gameObject(), controls, labels);
}

Rect ScreenRect(const RectTransform& rt) {
  const auto c = rt.GetWorldCorners();
  // Built from two opposite corners; min and max keep the width and height positive when a
  // negative scale swaps them.
  return Rect::MinMaxRect(std::min(c[0].x, c[2].x), std::min(c[0].y, c[2].y), std::max(c[0].x, c[2].x),
                          std::max(c[0].y, c[2].y));
}

// Where a label's lines are drawn, on the screen: its text's extent placed by its alignment.
Rect InkRect(const Text& text, Vector2& extent) {
  const RectTransform& rt = *text.GetComponent<RectTransform>();
  const Rect local = rt.rect();
  TextLayoutInput in = TextLayout::InputFor(text, local, true, 1.f, GlyphAtlas::Shared());
  in.measureOnly = true;
  // The extent stays in the label's own units for the caller, which compares it with the unscaled
  // rectangle.
  extent = TextLayout::Build(in, GlyphAtlas::Shared()).extent;
  const Rect screen = ScreenRect(rt);
  // Converts local units to pixels: a label 200 wide that covers 300 pixels has a scale of 1.5. A
  // zero width falls back to 1 instead of dividing by zero.
  const float scale = local.width > 0.f ? screen.width / local.width : 1.f;
  const int a = static_cast<int>(text.alignment());
  // The nine alignments are read as three rows of three, from upper left to lower right: value 5
  // gives column 2 and row 1, the right edge at middle height.
  const int column = a % 3, row = a / 3;
  const Vector2 size = extent * scale;
  // For a rectangle from x = 100 to 400 and text 120 wide, the left edge is 100, 190 or 280 for
  // left, centre and right. In y the upper row hangs from yMax, as y grows upwards.
  const float x = column == 0 ? screen.xMin() : (column == 1 ? screen.center().x - size.x / 2 : screen.xMax() - size.x);
  const float y = row == 0 ? screen.yMax() - size.y : (row == 1 ? screen.center().y - size.y / 2 : screen.yMin());
  return Rect(x, y, size.x, size.y);
}

std::string PathOf(const GameObject& object) {
  std::string path = object.name();
  // Each parent's name is put in front, so the result reads from the root down, in the form that
  // Find takes.
  for (const Transform* t = object.transform()->parent(); t; t = t->parent()) path = t->gameObject()->name() + "/" + path;
  return path;
}

class ScreenLayoutTest : public ::testing::TestWithParam<std::tuple<size_t, size_t>> {
 protected:
  // A new store in memory for each test, so preferences written for one screen don't reach the
  // next. PlayerPrefs gets only a raw pointer, and being declared before the engine the store is
  // also destroyed after it.
  std::unique_ptr<PreferenceStore> store = PreferenceStore::InMemory();
  std::unique_ptr<Engine> engine;

  void SetUp() override {
    engine = std::make_unique<Engine>();
    PlayerPrefs::Use(store.get());
    // The SDK's state is static, so it is reset before the modules are configured and again in
    // TearDown, while the engine still exists.
    brisvane::Brisvane::Reset();
    brisvane::Brisvane::ConfigureModules(brisvane::SdkModules());
  }
  void TearDown() override {
    brisvane::Brisvane::Reset();
    engine.reset();
  }
};

TEST_P(ScreenLayoutTest, ButtonsAreReachableAndLabelsFitWithoutOverlapping) {
  // The parameter is a pair of indices, device first and screen second, in the order of Combine
  // below.
  const Device& device = kDevices[std::get<0>(GetParam())];
  const ScreenCase& screen = Screens()[std::get<1>(GetParam())];
  Screen::SetResolution(device.width, device.height);
  // The origin is at the bottom left, so the home indicator lifts y and the notch only shortens
  // the height. The tall phone gets y from 102 to 102 + 2166 = 2268.
  const Rect safe(0.f, device.homeIndicator, static_cast<float>(device.width),
                  static_cast<float>(device.height) - device.notch - device.homeIndicator);
  Screen::SetSafeArea(safe);
  // Opened only after the resolution and the safe area are set, so the scene is built and laid out
  // for this device.
  screen.open(*engine);

  std::vector<Selectable*> controls;
  std::vector<Text*> labels;
  for (const std::string& part : screen.parts) {
    GameObject* object = Find(part);
    ASSERT_NE(object, nullptr) << part;
    Collect(*object, controls, labels);
  }
  // With nothing collected the loops below would pass without checking anything.
  ASSERT_FALSE(controls.empty() && labels.empty()) << "nothing shown";

  // Half a unit absorbs rounding, in pixels for the safe area and in local units for the labels.
  constexpr float kSlack = 0.5f;
  for (Selectable* control : controls) {
    const std::string path = PathOf(*control->gameObject());
    const Rect r = ScreenRect(*control->GetComponent<RectTransform>());
    EXPECT_TRUE(r.xMin() >= safe.xMin() - kSlack && r.xMax() <= safe.xMax() + kSlack && r.yMin() >= safe.yMin() - kSlack &&
                r.yMax() <= safe.yMax() + kSlack)
        << path << " at " << r.x << ", " << r.y << " size " << r.width << " x " << r.height << " leaves the safe area";
    std::vector<RaycastResult> hits = UIInput::RaycastAll(r.center());
    // A clear cover lets taps through (the fades' own tests hold it to that).
    std::erase_if(hits, [](const RaycastResult& hit) { return !Shown(*hit.gameObject); });
    // Fatal, because the next check reads the first hit; the remaining controls and labels then go
    // unchecked.
    ASSERT_FALSE(hits.empty()) << path << " takes no tap at its centre";
    // The front hit must be the control's own object, so a child graphic reported in front of it
    // fails as well.
    EXPECT_EQ(hits.front().gameObject, control->gameObject())
        << path << ": a tap at its centre reaches " << PathOf(*hits.front().gameObject);
  }

  std::vector<std::pair<Text*, Rect>> inked;
  for (Text* label : labels) {
    const std::string path = PathOf(*label->gameObject());
    Vector2 extent;
    const Rect ink = InkRect(*label, extent);
    const Rect box = label->GetComponent<RectTransform>()->rect();
    EXPECT_LE(extent.x, box.width + kSlack) << path << " \"" << label->plainText() << "\" is wider than its rectangle";
    EXPECT_LE(extent.y, box.height + kSlack) << path << " \"" << label->plainText() << "\" is taller than its rectangle";
    inked.emplace_back(label, ink);
  }
  for (size_t i = 0; i < inked.size(); ++i)
    for (size_t j = i + 1; j < inked.size(); ++j) {
      const Rect& a = inked[i].second;
      const Rect& b = inked[j].second;
      // The length shared along an axis: spans of 100 to 200 and 180 to 300 share 200 - 180 = 20,
      // and spans that lie apart give a negative number.
      const float w = std::min(a.xMax(), b.xMax()) - std::max(a.xMin(), b.xMin());
      const float h = std::min(a.yMax(), b.yMax()) - std::max(a.yMin(), b.yMin());
      // Labels collide only when they share more than a pixel in both directions, so lines stacked
      // closely or touching at an edge pass.
      EXPECT_FALSE(w > 1.f && h > 1.f) << PathOf(*inked[i].first->gameObject()) << " \"" << inked[i].first->plainText()
                                       << "\" overlaps " << PathOf(*inked[j].first->gameObject()) << " \""
                                       << inked[j].first->plainText() << "\"";
    }
}

INSTANTIATE_TEST_SUITE_P(
    Screens, ScreenLayoutTest,
    ::testing::Combine(::testing::Range<size_t>(0, std::size(kDevices)), ::testing::Range<size_t>(0, Screens().size())),
    [](const auto& info) {
      // Joins both labels into names such as "MergeOnTablet", so a failure tells the screen and
      // the device.
      return std::string(Screens()[std::get<1>(info.param)].label) + "On" + kDevices[std::get<0>(info.param)].label;
    });

}  // namespace
