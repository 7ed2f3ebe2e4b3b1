/*
 * Checks how the farthest distance is kept as text in the preferences, shown on a flag and
 * replaced by a better one. Distances run along z from the flagger's marker, which Make() puts at
 * z 100, to the player that the current level refers to. A stored value has to be written before
 * Make(), which runs one frame so the flagger has read it and placed its flag. Later changes go
 * through CheckNewBest() or RearrangeFarthestDistance().
 */
#include <gtest/gtest.h>

#include <string>
#include <utility>

#include "engine/prefs/PlayerPrefs.h"
#include "engine/runtime/Engine.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Text.h"
#include "game/common/GameVariablesController.h"
#include "game/levels/LevelManager.h"
#include "game/levels/LevelScript.h"
#include "game/track/FarthestPointFlagger.h"

namespace quiver {
namespace {

using engine::GameObject;
using engine::PlayerPrefs;
using engine::Ref;
using engine::Vector3;

class FarthestPointFlaggerTest : public ::testing::Test {
 protected:
  engine::Engine engine;
  GameObject* player = GameObject::Create("player");
  FarthersPointFlag* flag = nullptr;
  engine::Text* label = nullptr;

  void SetUp() override {
    // Keeps a distance stored by one test from being read by the next.
    PlayerPrefs::DeleteAll();
    auto* manager = GameObject::Create("levels")->AddComponent<LevelManager>();
    GameObject* levelObject = GameObject::Create("level");
    // Switched off before LevelScript is added; the tests need the level only for its reference to
    // the player.
    levelObject->SetActive(false);
    auto* level = levelObject->AddComponent<LevelScript>();
    level->Player = Ref<engine::Transform>(player->transform());
    manager->CurrentLevel = Ref<LevelScript>(level);
  }

  // Each call builds a new flag, label and marker and points the fixture's flag and label at them,
  // so in a loop these fields refer to the latest set only.
  FarthestPointFlagger* Make() {
    GameObject* flagObject = GameObject::Create("flag");
    // x and y differ from the marker's, so a flag that copied the marker's whole position would be
    // noticed.
    flagObject->transform()->SetPosition(Vector3(1, 2, 0));
    flag = flagObject->AddComponent<FarthersPointFlag>();
    label = GameObject::Create("label", flagObject->transform())->AddComponent<engine::Text>();
    flag->distanceText = Ref<engine::Text>(label);
    GameObject* marker = GameObject::Create("flagger");
    marker->transform()->SetPosition(Vector3(0, 0, 100));
    auto* flagger = marker->AddComponent<FarthestPointFlagger>();
    flagger->farthestPointFlag = Ref<FarthersPointFlag>(flag);
    engine.StepFrames(1);
    return flagger;
  }
};

TEST_F(FarthestPointFlaggerTest, TheStoredBestIsReadBackAndFlagged) {
  struct Case {
    const char* stored;
    float distance;
    bool flagShown;
    const char* labelText;
  };
  // The text must be a number as a whole: "37,6" gives 0, not 37, and "nan" also counts as 0. "-5"
  // is read as it stands, but only a distance above zero shows the flag.
  for (const Case c : {Case{"37.6", 37.6f, true, "38m"}, Case{"37.600000", 37.6f, true, "38m"}, Case{"0", 0.f, false, ""},
                       Case{"37,6", 0.f, false, ""}, Case{"abc", 0.f, false, ""}, Case{"", 0.f, false, ""},
                       Case{"nan", 0.f, false, ""}, Case{"-5", -5.f, false, ""}}) {
    PlayerPrefs::SetString("hexa_farthest_distance", c.stored);
    FarthestPointFlagger* flagger = Make();
    EXPECT_FLOAT_EQ(flagger->farthestDistance, c.distance) << c.stored;
    EXPECT_EQ(flag->gameObject()->activeSelf(), c.flagShown) << c.stored;
    if (c.flagShown) {
      // The marker's 100 plus the stored 37.6; the label rounds the same distance to 38m.
      EXPECT_NEAR(flag->transform()->position().z, 137.6f, 1e-4f);
      EXPECT_FLOAT_EQ(flag->transform()->position().x, 1.f) << "x and y stay";
      EXPECT_EQ(label->text(), c.labelText);
    }
  }
}

TEST(FarthestPointFlaggerLabel, HalvesRoundAwayFromZero) {
  // 36.5, 2.5 and 0.5 are the telling cases, because rounding halves to even would give 36, 2 and
  // 0. The values just beside 36.5 show that only exact halves are affected.
  const std::pair<float, const char*> cases[] = {{36.5f, "37m"}, {37.5f, "38m"}, {2.5f, "3m"}, {0.5f, "1m"},
                                                 {36.49f, "36m"}, {36.51f, "37m"}, {40.f, "40m"}};
  for (const auto& [distance, label] : cases) EXPECT_EQ(FarthestPointFlagger::FlagLabel(distance), label) << distance;
}

TEST_F(FarthestPointFlaggerTest, ANewBestIsStoredAsShortTextOnlyWhenFarther) {
  PlayerPrefs::SetString("hexa_farthest_distance", "25");
  FarthestPointFlagger* flagger = Make();
  player->transform()->SetPosition(Vector3(0, 0, 120));
  flagger->CheckNewBest();
  EXPECT_EQ(PlayerPrefs::GetString("hexa_farthest_distance", ""), "25") << "20 past a best of 25 changes nothing";
  // Now 37.5 past the marker, which beats 25 and is stored without trailing zeros.
  player->transform()->SetPosition(Vector3(0, 0, 137.5f));
  flagger->CheckNewBest();
  EXPECT_EQ(PlayerPrefs::GetString("hexa_farthest_distance", ""), "37.5");
  // The best lives under the prefixed key alone; nothing may be written under the plain one.
  EXPECT_FALSE(PlayerPrefs::HasKey("farthest_distance"));
}

TEST_F(FarthestPointFlaggerTest, RearrangingTakesThePresetOfTheCompletedStageOrClears) {
  auto* variables = GameObject::Create("vars")->AddComponent<GameVariablesController>();
  variables->highScoreValuePerClimaxComplete = {40.f, 80.5f};
  struct Case {
    int completed;
    const char* stored;
  };
  FarthestPointFlagger* flagger = Make();
  // The completed count is one-based: 1 takes the first preset, 40, and 2 the second, 80.5. With
  // two presets, 3 lies past the end, and like 0 and -4 it resets the distance to "0".
  for (const Case c : {Case{1, "40"}, Case{2, "80.5"}, Case{3, "0"}, Case{0, "0"}, Case{-4, "0"}}) {
    PlayerPrefs::SetInt("completed_hexa_end", c.completed);
    flagger->RearrangeFarthestDistance();
    EXPECT_EQ(PlayerPrefs::GetString("hexa_farthest_distance", ""), c.stored) << c.completed;
  }
}

TEST_F(FarthestPointFlaggerTest, TheInstanceIsClearedWithItsMarker) {
  FarthestPointFlagger* flagger = Make();
  EXPECT_EQ(FarthestPointFlagger::Instance.get(), flagger);
  engine::Object::Destroy(flagger->gameObject());
  // Destruction takes effect during the frame, so the instance is checked only after it.
  engine.StepFrames(1);
  EXPECT_FALSE(FarthestPointFlagger::Instance);
}

}  // namespace
}  // namespace quiver
