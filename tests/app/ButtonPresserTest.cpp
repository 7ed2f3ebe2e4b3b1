// The autoplay presses a button only as a finger can: a tap where the button is drawn. A button
// that is covered, hidden or off screen is not pressed, and when the player needs it the run is
// told, after the presser's patience, which button on which screen and why.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/ButtonPresser.h"
#include "engine/scene/GameObject.h"
#include "engine/time/Time.h"
#include "tests/engine/ui/UiFixture.h"

namespace {

using engine::Vector2;

class ButtonPresserTest : public ui_testing::UiFixture {
 protected:
  void Frames(int n) {
    for (int i = 0; i < n; ++i) engine.Tick();
  }
  // Asks for the button each frame for `seconds` of game time, as the autoplay does, until it
  // was tapped; then lets the tap finish. Returns whether it was tapped.
  bool Need(double seconds) {
    const double until = engine::Time::timeAsDouble() + seconds;
    while (engine::Time::timeAsDouble() < until) {
      const bool tapped = presser.TapNeeded("win panel", {"Continue"});
      engine.Tick();
      if (tapped) {
        Frames(4);
        return true;
      }
    }
    return false;
  }

  quiver::ButtonPresser presser;
  std::vector<std::string> told;
};

TEST_F(ButtonPresserTest, AFreeButtonIsTappedWhereItIsDrawn) {
  MakeButton("Continue", canvas->transform(), {600.f, 1500.f});
  Frames(1);
  ASSERT_TRUE(presser.Tap("Continue"));
  EXPECT_TRUE(presser.Busy());
  EXPECT_FALSE(presser.Tap("Continue")) << "one tap at a time";
  Frames(4);
  EXPECT_EQ(clicks, 1);
  EXPECT_FALSE(presser.Busy());
}

TEST_F(ButtonPresserTest, AButtonOutOfReachIsNotPressedAndANeededOneStopsThePlayerNamingIt) {
  enum class Out { Covered, Hidden, OffScreen };
  struct Case {
    Out out;
    const char* why;
  };
  const Case cases[] = {{Out::Covered, "covered by Cover"}, {Out::Hidden, "not shown"}, {Out::OffScreen, "off screen"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.why);
    engine::Button* button = MakeButton("Continue", canvas->transform());
    engine::GameObject* cover = nullptr;
    if (c.out == Out::Covered) cover = MakeRect("Cover", canvas->transform(), {0.f, 0.f}, {1000.f, 2000.f})->gameObject();
    if (c.out == Out::Hidden) button->gameObject()->SetActive(false);
    if (c.out == Out::OffScreen) button->GetComponent<engine::RectTransform>()->SetAnchoredPosition({1500.f, 100.f});
    told.clear();
    clicks = 0;
    presser.NoNeed();
    presser.onUnreachable = [this](const std::string& reason) { told.push_back(reason); };
    EXPECT_FALSE(Need(29.0));
    EXPECT_TRUE(told.empty()) << "not yet: the panel may still be on its way";
    EXPECT_FALSE(Need(2.0));
    EXPECT_EQ(clicks, 0);
    ASSERT_EQ(told.size(), 1u) << "told once";
    EXPECT_NE(told[0].find("Continue on the win panel"), std::string::npos) << told[0];
    EXPECT_NE(told[0].find(c.why), std::string::npos) << told[0];
    for (engine::GameObject* made : {button->gameObject(), cover})
      if (made) engine::Object::DestroyImmediate(made);
  }
}

TEST_F(ButtonPresserTest, ANeedMetInTimeIsForgotten) {
  engine::Button* button = MakeButton("Continue", canvas->transform());
  button->gameObject()->SetActive(false);
  presser.onUnreachable = [this](const std::string& reason) { told.push_back(reason); };
  EXPECT_FALSE(Need(20.0));
  button->gameObject()->SetActive(true);  // the panel's button shows after its fade
  EXPECT_TRUE(Need(15.0));
  EXPECT_EQ(clicks, 1);
  EXPECT_TRUE(told.empty());
}

}  // namespace
