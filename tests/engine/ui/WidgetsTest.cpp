/*
 * Checks the values that UI components keep and announce, without painting anything. A test puts a
 * component on the fixture canvas, drives it through its setters and reads the value back. Where
 * there are events, handlers append to local vectors, so the tests see how often a change was
 * announced and in which order as well as the final value.
 */
#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIInput.h"
#include "engine/ui/WorldText.h"
#include "tests/engine/ui/UiFixture.h"
#include "tests/support/LogCapture.h"

using namespace engine;

namespace {

using WidgetsTest = ui_testing::UiFixture;

TEST_F(WidgetsTest, FillAmountStaysInsideZeroToOne) {
  auto* image = MakeRect("Bar", canvas->transform(), {0.f, 0.f}, {10.f, 10.f})->GetComponent<Image>();
  const float inf = std::numeric_limits<float>::infinity();
  struct Case {
    float in, out;
  };
  for (const Case c : {Case{-0.5f, 0.f}, Case{0.3f, 0.3f}, Case{1.7f, 1.f}, Case{inf, 1.f}, Case{-inf, 0.f}}) {
    image->SetFillAmount(c.in);
    EXPECT_FLOAT_EQ(image->fillAmount(), c.out) << c.in;
  }
  // Capturing starts after the ordinary cases, so the message must come from the NaN below. NaN
  // fails every comparison and would slip through a clamp built on them, hence the separate
  // expectation of 0.
  testing_support::LogCapture log;
  image->SetFillAmount(std::nanf(""));  // a ratio of 0 health over 0 start health
  EXPECT_FLOAT_EQ(image->fillAmount(), 0.f);
  EXPECT_TRUE(log.Contains("NaN"));
}

TEST_F(WidgetsTest, TextCountsCharactersNotBytesAndHidesMarkup) {
  auto* label = RectTransform::Create("Level", canvas->transform())->gameObject()->AddComponent<Text>();
  struct Case {
    const char* text;
    bool rich;
    const char* plain;
    int characters;
  };
  // In the first row two Chinese characters, a space and two digits make 5, though the text takes
  // 9 bytes in UTF-8. A bracket pair that isn't a known tag stays in the text, and <br> counts as
  // the one line break it turns into.
  const std::vector<Case> cases = {
      {"关卡 12", true, "关卡 12", 5},
      {"<color=#FF0000>关卡</color> <b>3</b>", true, "关卡 3", 4},
      {"<size=40>BOSS LEVEL</size>", true, "BOSS LEVEL", 10},
      {"<b>x</b>", false, "<b>x</b>", 8},
      {"a < b > c", true, "a < b > c", 9},
      {"1<br>2", true, "1\n2", 3},
      {"\xE5\x85", true, "\xE5\x85", 2},  // a cut character: two invalid bytes
  };
  for (const auto& c : cases) {
    label->SetRichText(c.rich);
    label->SetText(c.text);
    EXPECT_EQ(label->plainText(), c.plain) << c.text;
    EXPECT_EQ(label->characterCount(), c.characters) << c.text;
  }
}

TEST_F(WidgetsTest, WorldTextIsNeverAHitTarget) {
  auto* rt = MakeRect("Counter", canvas->transform(), {0.f, 0.f}, {100.f, 100.f});
  // An enabled Image under the point would be a hit of its own and hide what the text does.
  rt->GetComponent<Image>()->SetEnabled(false);
  auto* text = rt->gameObject()->AddComponent<WorldText>();
  text->SetText("12");
  text->SetRaycastTarget(true);
  EXPECT_FALSE(UIInput::IsPointerOverUI({50.f, 50.f}));
}

TEST_F(WidgetsTest, SliderKeepsItsValueInRangeAndAnnouncesOnlyChanges) {
  auto* slider = RectTransform::Create("Volume", canvas->transform())->gameObject()->AddComponent<Slider>();
  std::vector<float> seen;
  auto connection1 = slider->onValueChanged.Add([&](float v) { seen.push_back(v); });
  slider->SetMaxValue(10.f);
  slider->SetValue(15.f);
  slider->SetValue(15.f);
  slider->SetWholeNumbers(true);
  slider->SetValue(3.4f);
  slider->SetMaxValue(2.f);
  slider->SetValueWithoutNotify(0.f);
  // 15 is cut to 10 and announced, and the repeat changes nothing. 3.4 rounds to 3, and lowering
  // the maximum pulls 3 down to 2, which is announced although SetValue wasn't called. The last 0
  // is set silently.
  EXPECT_EQ(seen, (std::vector<float>{10.f, 3.f, 2.f}));
  EXPECT_FLOAT_EQ(slider->value(), 0.f);
  slider->SetValue(std::nanf(""));
  EXPECT_FLOAT_EQ(slider->value(), 0.f);
}

TEST_F(WidgetsTest, DropdownValueStaysAmongItsOptions) {
  auto* dropdown = RectTransform::Create("Quality", canvas->transform())->gameObject()->AddComponent<Dropdown>();
  std::vector<int> seen;
  auto connection2 = dropdown->onValueChanged.Add([&](int v) { seen.push_back(v); });
  dropdown->SetValue(2);  // no options yet
  dropdown->AddOptions({"Low", "Medium", "High"});
  dropdown->SetValue(7);
  dropdown->SetValue(-1);
  // Setting a value without options announced nothing. 7 is cut to the last index, 2, and -1 is
  // raised to 0.
  EXPECT_EQ(seen, (std::vector<int>{2, 0}));
  EXPECT_EQ(dropdown->captionText(), "Low");
}

TEST_F(WidgetsTest, InputFieldLimitNeverCutsACharacter) {
  auto* field = RectTransform::Create("Name", canvas->transform())->gameObject()->AddComponent<InputField>();
  std::vector<std::string> changes, ends;
  auto connection3 = field->onValueChanged.Add([&](const std::string& t) { changes.push_back(t); });
  auto connection4 = field->onEndEdit.Add([&](const std::string& t) { ends.push_back(t); });
  field->SetCharacterLimit(3);
  // Five characters of three bytes each; the limit counts characters, so three of them, nine
  // bytes, remain.
  field->SetText("弓箭手玩家");
  EXPECT_EQ(field->text(), "弓箭手");
  // Equal to the text already kept, so no second change is announced.
  field->SetText("弓箭手");
  field->EndEdit();
  EXPECT_EQ(changes, std::vector<std::string>{"弓箭手"});
  EXPECT_EQ(ends, std::vector<std::string>{"弓箭手"});
}

TEST_F(WidgetsTest, CanvasGroupAlphasMultiplyDownTheTree) {
  auto* outer = RectTransform::Create("Outer", canvas->transform());
  auto* inner = RectTransform::Create("Inner", outer->transform());
  outer->gameObject()->AddComponent<CanvasGroup>()->SetAlpha(0.5f);
  auto* innerGroup = inner->gameObject()->AddComponent<CanvasGroup>();
  innerGroup->SetAlpha(1.5f);
  EXPECT_FLOAT_EQ(innerGroup->alpha(), 1.f);
  innerGroup->SetAlpha(0.5f);
  // Both groups count: 0.5 * 0.5 = 0.25. Once the inner one ignores its parents, its own 0.5 is
  // left.
  EXPECT_FLOAT_EQ(CanvasGroup::EffectOn(*inner->gameObject()).alpha, 0.25f);
  innerGroup->SetIgnoreParentGroups(true);
  EXPECT_FLOAT_EQ(CanvasGroup::EffectOn(*inner->gameObject()).alpha, 0.5f);
}

}  // namespace
