/*
 * Checks the pop-up messages that the canvas component makes from a template. CreateText copies
 * the template block under the canvas, writes the text on the copy's label and lets the block
 * grow, hold, shrink and vanish. A placed, inactive block serves as the model for position and
 * full size. Other cases cover the short form, a lost label and the developer key.
 */
#include <gtest/gtest.h>

#include "core/ui/CanvasMessageText.h"
#include "engine/input/InputScript.h"
#include "engine/runtime/Engine.h"
#include "engine/scene/Templates.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Text.h"
#include "support/LogCapture.h"

using namespace engine;
using namespace quiver;

namespace {

class CanvasMessageTextTest : public ::testing::Test {
 protected:
  testing_support::LogCapture log;
  Engine engine;
  CanvasMessageText* messages = nullptr;

  void SetUp() override {
    // The block: a root with its label on the first child, the label at full size 2.
    Templates::Register("MessageBlock", [](GameObject& root) {
      GameObject* label = GameObject::Create("Label", root.transform());
      label->AddComponent<Text>();
      label->transform()->SetLocalScale(Vector3(2, 2, 2));
      // Starts inactive, so a message shows up only if CreateText activates the label as well as
      // the block.
      label->SetActive(false);
    });
    GameObject* canvas = GameObject::Create("Canvas");
    messages = canvas->AddComponent<CanvasMessageText>();
    GameObject* placed = Templates::Instantiate("MessageBlock", Vector3(0, 3, 0), Quaternion::identity(), canvas->transform());
    placed->SetActive(false);
    messages->messageText = Ref<Text>(placed->transform()->GetChild(0)->GetComponent<Text>());
    messages->messageTemplate = "MessageBlock";
  }
  // The copies made by CreateText (the placed template block is the first child).
  Transform* Copy(int i) const {
    // Child 0 is the placed block, so Copy(0) is child 1. Null means that no such copy exists,
    // which the tests use to show that nothing was made.
    Transform* canvas = messages->transform();
    return canvas->childCount() > i + 1 ? canvas->GetChild(i + 1) : nullptr;
  }
};

TEST_F(CanvasMessageTextTest, AMessageGrowsHoldsShrinksAndGoesAtItsPeriodLessAtenth) {
  EXPECT_EQ(CanvasMessageText::instance.get(), messages);
  messages->CreateText("Watch Failed", 2.f);
  Transform* block = Copy(0);
  ASSERT_NE(block, nullptr);
  EXPECT_TRUE(block->gameObject()->activeSelf());
  EXPECT_EQ(block->position(), Vector3(0, 3, 0));
  Text* label = block->GetChild(0)->GetComponent<Text>();
  EXPECT_TRUE(label->gameObject()->activeSelf());
  EXPECT_EQ(label->text(), "Watch Failed");
  EXPECT_EQ(block->localScale(), Vector3(0.1f, 0.1f, 0.1f));
  // Watches the block past its destruction, when the raw pointers above can no longer be used.
  Ref<GameObject> copy(block->gameObject());

  engine.Simulate(1.0);
  EXPECT_EQ(block->localScale(), Vector3(2, 2, 2));  // grown to the label's size
  engine.Simulate(0.8);                              // 1.8 s: shrinking
  EXPECT_LT(block->localScale().x, 2.f);
  EXPECT_GT(block->localScale().x, 0.1f);
  // A 2 s message goes at 2 - 0.1 = 1.9 s, so it is still shrinking at 1.8 s and gone at 1.95 s.
  engine.Simulate(0.15);  // 1.95 s
  EXPECT_FALSE(copy);
}

TEST_F(CanvasMessageTextTest, TheShortFormIsGoneAfterSevenTenths) {
  messages->CreateText("Hi");
  Ref<GameObject> copy(Copy(0)->gameObject());
  // 0.6 s and 0.75 s lie on either side of the 0.7 s lifetime.
  engine.Simulate(0.6);
  EXPECT_TRUE(copy);
  engine.Simulate(0.15);
  EXPECT_FALSE(copy);
}

TEST_F(CanvasMessageTextTest, WithoutALabelNothingIsShown) {
  messages->messageText = nullptr;
  messages->CreateText("Ad not loaded!", 2.f);
  EXPECT_EQ(Copy(0), nullptr);
  // The text goes to the log instead, so a message without a label is not lost silently.
  EXPECT_TRUE(log.Contains("Ad not loaded!"));
}

#if QUIVER_DEVELOPER
TEST_F(CanvasMessageTextTest, TheDeveloperKeyMPraises) {
  InputScript::PressKey(KeyCode::M);
  engine.Tick();
  ASSERT_NE(Copy(0), nullptr);
  EXPECT_EQ(Copy(0)->GetChild(0)->GetComponent<Text>()->text(), "You Are Amazing!");
}
#endif

}  // namespace
