/*
 * Exercises the in-app debug panel against a live engine fixture: tab navigation, the creation of
 * controls on pages, their refresh routines, foldable sections and the stored debug settings.
 * BVSDKDebug owns the panel, and its builder keeps pages by label in Content and tab panels by
 * depth in TabLevels. Opening a tab resolves a path of labels through those panels, marks a view
 * on each level and shows one page. The tests drive controls through the same onClick and SetValue
 * calls a user would trigger, then read back text, colour and active flags. Singletons and
 * PlayerPrefs are global, so the fixture resets them around each test.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/prefs/PlayerPrefs.h"
#include "engine/runtime/Engine.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "sdk/core/Brisvane.h"
#include "sdk/core/SingletonSettingsAsset.h"
#include "sdk/debug/BVSDKDebug.h"
#include "sdk/debug/ContentSection.h"
#include "sdk/debug/DebugBuilder.h"
#include "sdk/debug/DebugButton.h"
#include "sdk/debug/DebugCoreView.h"
#include "sdk/debug/DebugInfo.h"
#include "sdk/debug/DebugInstaller.h"
#include "sdk/debug/DebugSettings.h"
#include "sdk/debug/DebugSlider.h"
#include "sdk/debug/DebugStatus.h"
#include "sdk/debug/DebugTabPanel.h"
#include "sdk/debug/DebugToggle.h"
#include "sdk/debug/PackageData.h"
#include "sdk/debug/TabContent.h"
#include "sdk/debug/TabView.h"
#include "support/EngineFixture.h"
#include "support/LogCapture.h"

namespace {

using brisvane::BVSDKDebug;

class DebugPanelTest : public ::testing::Test {
 protected:
  // Reset and DeleteAll come first so that leftovers of an earlier test cannot reach this one.
  // Configure follows on the clean state, and the panel itself is not built here: a test builds it
  // with its first Debug() call.
  void SetUp() override {
    brisvane::Brisvane::Reset();
    engine::PlayerPrefs::DeleteAll();
    brisvane::DebugConfiguration::Configure();
    brisvane::Brisvane::Instance();  // the routine runner the refresh routines run on
  }
  // The panel is dropped before the SDK core, the reverse of the order in which a test brings them
  // up.
  void TearDown() override {
    BVSDKDebug::Reset();
    brisvane::Brisvane::Reset();
    engine::PlayerPrefs::DeleteAll();
  }
  BVSDKDebug& Debug() { return BVSDKDebug::Instance(); }
  // Searches the panels of all depths and skips empty slots. The label is that of the parent tab,
  // so "Base" gives the top row and "Commands" the row below that tab; an unknown label gives
  // nullptr.
  brisvane::DebugTabPanel* Panel(const std::string& parentLabel) {
    for (auto& [depth, panels] : Debug().builder()->TabLevels)
      for (auto& panel : panels)
        if (panel && panel->ParentLabel() == parentLabel) return panel.get();
    return nullptr;
  }
  // Gives the name of the first marked view in a panel, or an empty string when none is marked.
  // The panel must exist, since the result of Panel is used directly.
  std::string ActiveView(const std::string& parentLabel) {
    for (auto& view : Panel(parentLabel)->tabViews)
      if (view && view->isActiveState()) return view->gameObject()->name();
    return "";
  }
  // Reads the page's own flag, not its visibility on screen, so a page can count as shown while
  // the whole debug object is still hidden. The label must name a page: at() throws for others.
  bool PageShown(const std::string& label) { return Debug().builder()->Content.at(label)->gameObject()->activeSelf(); }

  // Both members are built before SetUp runs and destroyed after TearDown, so the resets there
  // still have an engine and a log. The log is declared first and therefore outlives the engine.
  testing_support::LogCapture log;
  engine::Engine engine;
};

TEST_F(DebugPanelTest, StartsHiddenOnModulesAndIsDormantInThisSystem) {
  EXPECT_FALSE(brisvane::BrisvaneDebug::IsDebug());
  // Has to be asked before Debug(), because Instance() creates the panel.
  EXPECT_FALSE(BVSDKDebug::HasInstance());
  auto& debug = Debug();
  EXPECT_EQ(debug.activeTab, "Modules");
  ASSERT_NE(debug.DebugObject(), nullptr);
  EXPECT_FALSE(debug.DebugObject()->activeSelf());
  EXPECT_TRUE(PageShown("Modules"));
  EXPECT_EQ(ActiveView("Base"), "Configuration");
  // A path runs from the root down to a page. Commands is a tab with its own row of views, so its
  // path continues to Application; Modules is already a page and ends its path. An unknown label
  // gives an empty path.
  EXPECT_EQ(debug.builder()->Path("Modules"), (std::vector<std::string>{"Base", "Configuration", "Modules"}));
  EXPECT_EQ(debug.builder()->Path("Commands"), (std::vector<std::string>{"Base", "Commands", "Application"}));
  EXPECT_TRUE(debug.builder()->Path("Nope").empty());

  debug.SetDebugActive(true);
  EXPECT_TRUE(debug.DebugObject()->activeSelf());
  debug.builder()->CoreView->closeButton->onClick.Invoke();
  EXPECT_FALSE(debug.DebugObject()->activeSelf());
}

TEST_F(DebugPanelTest, OpeningCommandsShowsItsPanelWithApplicationMarked) {
  auto& debug = Debug();
  debug.OpenTab("Commands");
  // Commands has no page of its own, so the active tab becomes the page at the end of its path.
  EXPECT_EQ(debug.activeTab, "Application");
  EXPECT_TRUE(Panel("Commands")->gameObject()->activeSelf());
  EXPECT_FALSE(Panel("Configuration")->gameObject()->activeSelf());
  // Each level marks its own view: the Commands row marks the page, the Base row marks the branch
  // that leads to it.
  EXPECT_EQ(ActiveView("Commands"), "Application");
  EXPECT_EQ(ActiveView("Base"), "Commands");
  EXPECT_TRUE(PageShown("Application"));
  EXPECT_FALSE(PageShown("Modules"));

  debug.OpenTab("Commands");  // already open: nothing changes
  EXPECT_EQ(debug.activeTab, "Application");
  EXPECT_TRUE(PageShown("Application"));

  // A click on a tab view opens its page.
  for (auto& view : Panel("Settings")->tabViews)
    if (view->gameObject()->name() == "Performance") view->button->onClick.Invoke();
  EXPECT_EQ(debug.activeTab, "Performance");
  EXPECT_EQ(ActiveView("Settings"), "Performance");
  // Performance sits under Settings, so the click has to switch the panel as well as the page.
  EXPECT_TRUE(Panel("Settings")->gameObject()->activeSelf());
  EXPECT_FALSE(PageShown("Application"));
}

TEST_F(DebugPanelTest, ControlsGoOnlyOntoPages) {
  auto& debug = Debug();
  // The first three labels are tabs that hold further tabs and the last does not exist. Both kinds
  // are turned down the same way, with nullptr and a log line.
  for (const char* tab : {"Base", "Commands", "Configuration", "Unknown"}) {
    EXPECT_EQ(debug.CreateButton(tab, "S", "B", false, nullptr, nullptr), nullptr) << tab;
    EXPECT_TRUE(log.Contains(std::string("No menu data for tab ") + tab + "! Please check DebugConfig configuration")) << tab;
  }
  // The refused calls must not leave a section "S" behind on some other page.
  EXPECT_TRUE(Debug().builder()->Content.at("Modules")->ContentSections.empty());

  auto* button = debug.CreateButton("Modules", "Core", "Ping", false, [] { return false; }, nullptr);
  ASSERT_NE(button, nullptr);
  EXPECT_FALSE(button->button->interactable());  // the activity check runs at once
  EXPECT_EQ(button->label->text(), "Ping");
  auto* content = Debug().builder()->Content.at("Modules").get();
  EXPECT_EQ(content->ContentSections.size(), 1u);
  debug.CreateInfo("Modules", "Core", "Version", "2.13.0");
  EXPECT_EQ(content->ContentSections.size(), 1u);  // the same section
  // CreateInfo above reused the section quietly, whereas adding a label directly a second time is
  // reported in the log.
  content->AddSection("Core", debug.templates.ContentSection);
  EXPECT_TRUE(log.Contains("Section with label Core already exists"));
}

TEST_F(DebugPanelTest, SliderSetupKeepsTheInitialValueInRange) {
  // The arguments are minimum, maximum and initial value. An initial 15 in the range 0 to 10
  // becomes 10, and -3 becomes 0.
  const brisvane::SliderSetup setup(0.f, 10.f, 15.f);
  EXPECT_FLOAT_EQ(setup.Initial, 10.f);
  EXPECT_FLOAT_EQ(brisvane::SliderSetup(0.f, 10.f, -3.f).Initial, 0.f);

  std::vector<float> changes;
  // The callback runs during creation and receives the clamped 10, not the 15 passed in, so
  // changes already holds one entry when the call returns.
  auto* slider = Debug().CreateSlider("Performance", "Frame", "Target", brisvane::SliderSetup(0.f, 10.f, 15.f, true, true), false,
                                      nullptr, [&](float v) { changes.push_back(v); });
  ASSERT_NE(slider, nullptr);
  EXPECT_FLOAT_EQ(slider->slider->value(), 10.f);
  EXPECT_EQ(changes, (std::vector<float>{10.f}));  // applied from the start
  EXPECT_EQ(slider->valueText->text(), "10.0");
  // The slider snaps 3.4 to 3, the label prints it with one decimal as "3.0", and the callback
  // gets the snapped value too.
  slider->slider->SetValue(3.4f);  // whole numbers
  EXPECT_EQ(slider->valueText->text(), "3.0");
  EXPECT_EQ(changes.back(), 3.f);
}

TEST_F(DebugPanelTest, AutoUpdatedControlsFollowTheirChecksEveryFrameOrEveryHalfSecond) {
  bool on = false;
  // The last argument picks the pace: true refreshes on every frame, false every half second. Both
  // lamps share one check, so a difference between them can come only from that pace.
  auto* fast = Debug().CreateStatus("Debug", "Lamps", "Fast", false, true, [&] { return on; }, true);
  auto* slow = Debug().CreateStatus("Debug", "Lamps", "Slow", false, true, [&] { return on; }, false);
  bool hidden = true;
  auto* slider = Debug().CreateSlider("Debug", "Lamps", "Gated", brisvane::SliderSetup(0.f, 1.f, 0.f), true, [&] { return !hidden; },
                                      nullptr, true);
  ASSERT_TRUE(fast && slow && slider);
  // The activity check is evaluated at creation, so the slider starts out hidden.
  EXPECT_FALSE(slider->visuals->activeSelf());
  Debug().OpenTab("Debug");  // refreshes run only for controls shown in the scene
  Debug().SetDebugActive(true);
  on = true;
  hidden = false;
  // Two frames are enough for the per-frame routine and far short of the half second the slow lamp
  // waits for.
  engine.Tick();
  engine.Tick();
  EXPECT_TRUE(fast->IsActive());
  EXPECT_FALSE(slow->IsActive());
  EXPECT_TRUE(slider->visuals->activeSelf());  // a hidden slider comes back
  EXPECT_EQ(fast->valueText->text(), "Active");
  EXPECT_EQ(fast->lamp->color(), brisvane::DebugStatus::OnColor);
  // 0.6 seconds carries the slow lamp past its half-second interval.
  engine.Simulate(0.6);
  EXPECT_TRUE(slow->IsActive());

  on = false;
  // This overload has no automatic refresh and returns a function that runs the check again on
  // demand.
  auto reevaluate = Debug().CreateStatus("Debug", "Lamps", "Manual", true, [&] { return on; });
  on = true;
  reevaluate();
  Debug().UpdateTab("Debug");
  // Base holds tabs instead of a page, so there is nothing to update and the log says so.
  Debug().UpdateTab("Base");
  EXPECT_TRUE(log.Contains("No menu data for tab Base!"));
}

TEST_F(DebugPanelTest, ToggleFlipsItsLampAndReports) {
  std::vector<bool> values;
  auto* toggle = Debug().CreateToggle("Application", "Switches", "Sound", true, false, nullptr, [&](bool v) { values.push_back(v); });
  ASSERT_NE(toggle, nullptr);
  EXPECT_TRUE(toggle->IsOn());
  // The toggle starts on, so two clicks report false and then true. Exactly two entries also show
  // that creation itself reported nothing.
  toggle->button->onClick.Invoke();
  toggle->button->onClick.Invoke();
  EXPECT_EQ(values, (std::vector<bool>{false, true}));
}

TEST_F(DebugPanelTest, AFoldedSectionShowsPlusAndIsOneHundredUnitsHigh) {
  Debug().OpenTab("IDs");
  Debug().SetDebugActive(true);
  Debug().CreateInfo("IDs", "Device", "A", "1");
  Debug().CreateInfo("IDs", "Device", "B", "2");
  auto* section = Debug().builder()->Content.at("IDs")->GetSection("Device");
  ASSERT_NE(section, nullptr);
  EXPECT_EQ(section->foldSign->text(), "-");
  // Unfolding explicitly brings the container to its fitted height, which is then measured as the
  // reference for the last check.
  section->SetFolded(false);
  const float fitted = section->Container->rect().height;
  EXPECT_FLOAT_EQ(fitted, 180.f);  // two rows of 90

  section->foldButton->onClick.Invoke();
  EXPECT_TRUE(section->isFolded());
  EXPECT_EQ(section->foldSign->text(), "+");
  // A folded section stops sizing itself to its rows and takes the fixed FoldedHeight, which is
  // read after one more frame. Unfolding below is checked without a frame in between.
  EXPECT_FALSE(section->isFitting());
  engine.Tick();
  EXPECT_FLOAT_EQ(section->Container->rect().height, brisvane::ContentSection::FoldedHeight);

  section->foldButton->onClick.Invoke();
  EXPECT_EQ(section->foldSign->text(), "-");
  EXPECT_FLOAT_EQ(section->Container->rect().height, fitted);
}

TEST_F(DebugPanelTest, WithoutTheDebugObjectsAssetThePanelIsEmptyAndSaysWhy) {
  // Clears the held asset so that it has to be looked up in the resources again.
  brisvane::SingletonSettingsAsset<brisvane::DebugObjects>::Set(std::nullopt);
  const auto root = engine::Resources::ContentRoot();
  // The content root points to a missing folder only while Debug() builds the panel. It is put
  // back before the checks, since the root is shared with later tests and a failed ASSERT must not
  // leave it changed.
  engine::Resources::SetContentRoot(root / "no-such-folder");
  auto& debug = Debug();
  engine::Resources::SetContentRoot(root);
  EXPECT_TRUE(log.Contains("No debug objects in resources DebugObjects"));
  EXPECT_EQ(debug.DebugObject(), nullptr);
  EXPECT_EQ(debug.CreateButton("Modules", "S", "B", false, nullptr, nullptr), nullptr);
  debug.OpenTab("Commands");  // nothing to open; no crash
  // With no pages built, the active tab stays "None".
  EXPECT_EQ(debug.activeTab, "None");
}

using DebugSettingsTest = testing_support::EngineFixture;

TEST_F(DebugSettingsTest, StoredValuesAndDefaults) {
  testing_support::LogCapture log;
  EXPECT_FALSE(brisvane::DebugSettings::IsFold());
  EXPECT_EQ(brisvane::DebugSettings::FontSize(), 30);
  EXPECT_FALSE(brisvane::DebugSettings::IsDebugModules());
  // A stored 2 counts as folded, so the flag is not limited to the value 1.
  engine::PlayerPrefs::SetInt("DebugFolding", 2);
  engine::PlayerPrefs::SetInt("DebugModules", 1);
  // A stored size of 0 is not used: FontSize() answers the default 30, as it does when nothing is
  // stored.
  engine::PlayerPrefs::SetInt("DebugFontSize", 0);
  EXPECT_TRUE(brisvane::DebugSettings::IsFold());
  EXPECT_TRUE(brisvane::DebugSettings::IsDebugModules());
  EXPECT_EQ(brisvane::DebugSettings::FontSize(), 30);
  // The debug name is the short form of the package name: "BrisvaneSDK.Core" becomes "Core".
  brisvane::PackageInfo info{"com.brisvane.sdk.core", "BrisvaneSDK.Core", "2.13.0"};
  EXPECT_EQ(info.DebugName(), "Core");
}

}  // namespace
