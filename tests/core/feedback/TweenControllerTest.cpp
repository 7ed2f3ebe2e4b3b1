/*
 * Checks how tween components set up as templates are played on other objects. A controller maps a
 * template type to a list of components, and a play call supplies one instruction per component,
 * matched by position, with its target, strength and optional duration. The tests cover lists that
 * don't match, absent or unsuitable targets, duration and strength overrides, and lookup of the
 * target types. Results are read from the target's transform or sprite, the number of active
 * tweens and the captured log.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "core/feedback/TweenController.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/runtime/Engine.h"
#include "engine/tween/Tweens.h"
#include "support/LogCapture.h"

using namespace engine;
using namespace quiver;

namespace {

class TweenControllerTest : public ::testing::Test {
 protected:
  // Declared first so that it exists when the two objects below are created, and is destroyed
  // after those members.
  Engine engine;
  GameObject* templates = GameObject::Create("templates");
  GameObject* target = GameObject::Create("target");

  // Builds a half-second linear tween on its own holder object. Its preset target is the holder's
  // transform, so movement of the fixture's target shows that an instruction's component was used
  // instead.
  TweenAnimation* Component(TweenAnimationType type, TweenTargetType kind = TweenTargetType::Transform) {
    GameObject* holder = GameObject::Create("tpl", templates->transform());
    auto* a = holder->AddComponent<TweenAnimation>();
    a->animationType = type;
    a->targetType = kind;
    a->target = Ref<engine::Component>(holder->transform());
    a->duration = 0.5f;
    a->easeType = Ease::Linear;
    return a;
  }
  TweenController* Controller(std::vector<TweenTypeContainer> containers) {
    GameObject* go = GameObject::Create("tweens");
    // Kept inactive until the containers are assigned, so the controller wakes with its full list.
    go->SetActive(false);
    auto* c = go->AddComponent<TweenController>();
    c->tweenTypeContainers = std::move(containers);
    go->SetActive(true);
    return c;
  }
  // A multiplier of 1 leaves the strength as the template has it.
  static TweenPlayInstruction On(engine::Component* c, float mult = 1.f) {
    TweenPlayInstruction i;
    i.targetComponent = Ref<engine::Component>(c);
    i.customMultiplier = mult;
    return i;
  }
};

TEST_F(TweenControllerTest, InstructionCountMustMatchTheComponents) {
  auto* scale = Component(TweenAnimationType::Scale);
  scale->endValueV3 = {2.f, 2.f, 2.f};
  auto* move = Component(TweenAnimationType::Move);
  TweenController* c = Controller({{TweenTemplateType::Pop, {Ref<TweenAnimation>(scale), Ref<TweenAnimation>(move)}}});
  testing_support::LogCapture log;
  Transform* t = target->transform();
  // Three instructions for two components are refused as a whole: none of them plays, not even the
  // two that could be paired.
  c->PlayTween(TweenTemplateType::Pop, std::vector<TweenPlayInstruction>{On(t), On(t), On(t)});
  EXPECT_TRUE(log.Contains("COMPONENTS ARE FAULTY"));
  c->PlayTween(TweenTemplateType::Pop, std::nullopt);
  // The second error comes from passing no instruction list at all.
  EXPECT_EQ(log.Count(LogSeverity::Error), 2);
  EXPECT_EQ(Tweens::TotalActiveTweens(), 0);

  // A type without a template: nothing, not even a log line.
  c->PlayTween(TweenTemplateType::BumpBig, std::vector<TweenPlayInstruction>{On(t)});
  EXPECT_EQ(log.lines.size(), 2u);
}

TEST_F(TweenControllerTest, MissingTargetsAreSkippedAndTheOthersPlay) {
  auto* scale = Component(TweenAnimationType::Scale);
  scale->endValueV3 = {3.f, 3.f, 3.f};
  auto* move = Component(TweenAnimationType::Move);
  move->endValueV3 = {0.f, 5.f, 0.f};
  TweenController* c = Controller({{TweenTemplateType::Pop, {Ref<TweenAnimation>(scale), Ref<TweenAnimation>(move)}}});
  // The empty instruction belongs to the scale tween and the other to the move. The scale
  // therefore stays at one while the target reaches y = 5, which shows that skipping an entry
  // doesn't shift the pairing.
  c->PlayTween(TweenTemplateType::Pop, std::vector<TweenPlayInstruction>{TweenPlayInstruction{}, On(target->transform())});
  engine.Simulate(0.6);
  EXPECT_EQ(target->transform()->localScale(), Vector3::one());
  EXPECT_EQ(target->transform()->position(), Vector3(0.f, 5.f, 0.f));
}

TEST_F(TweenControllerTest, CustomDurationIsClampedAtZero) {
  auto* move = Component(TweenAnimationType::Move);
  move->endValueV3 = {4.f, 0.f, 0.f};
  TweenController* c = Controller({{TweenTemplateType::UpPop, {Ref<TweenAnimation>(move)}}});
  TweenPlayInstruction inst = On(target->transform());
  inst.useCustomDuration = true;
  // Clamping turns -2 into 0, so the move reaches its end value within a single tick.
  inst.customDuration = -2.f;
  c->PlayTween(TweenTemplateType::UpPop, std::vector<TweenPlayInstruction>{inst});
  EXPECT_FLOAT_EQ(move->tween.Duration(false), 0.f);
  engine.Tick();
  EXPECT_EQ(target->transform()->position(), Vector3(4.f, 0.f, 0.f));
}

TEST_F(TweenControllerTest, MagnitudeScalesStrengthsButNotColours) {
  auto* punch = Component(TweenAnimationType::PunchScale);
  punch->endValueV3 = {0.5f, 0.5f, 0.5f};
  auto* color = Component(TweenAnimationType::Color, TweenTargetType::SpriteRenderer);
  // Component() preset a Transform as target, which doesn't fit a colour tween, so a sprite
  // renderer takes its place.
  color->target = Ref<engine::Component>(color->gameObject()->AddComponent<SpriteRenderer>());
  color->endValueColor = Color(0.2f, 0.4f, 0.6f, 1.f);
  TweenController* c = Controller({{TweenTemplateType::ColorBlue, {Ref<TweenAnimation>(punch), Ref<TweenAnimation>(color)}}});
  auto* sprite = target->AddComponent<SpriteRenderer>();

  // Plays both tweens from a scale of one and returns the largest deviation seen. The 40 frames
  // outlast the 0.5 s tweens, so nothing is left running when the next strength is tried.
  auto furthestScale = [&](float magnitude) {
    target->transform()->SetLocalScale(Vector3::one());
    c->PlayTween(TweenTemplateType::ColorBlue,
                 std::vector<TweenPlayInstruction>{On(target->transform(), magnitude), On(sprite, magnitude)});
    float furthest = 0.f;
    for (int i = 0; i < 40; ++i) {
      engine.Tick();
      furthest = std::max(furthest, (target->transform()->localScale() - Vector3::one()).magnitude());
    }
    return furthest;
  };
  const float single = furthestScale(1.f);
  const float doubled = furthestScale(2.f);
  EXPECT_GT(single, 0.f);
  // Comparing the two peaks keeps the check independent of the punch's exact shape.
  EXPECT_NEAR(doubled / single, 2.f, 1e-3f);
  // Read after the run at strength 2: a scaled colour would have aimed at 0.4, 0.8 and 1.2
  // instead.
  EXPECT_EQ(sprite->color(), Color(0.2f, 0.4f, 0.6f, 1.f));
  EXPECT_EQ(target->transform()->localScale(), Vector3::one());  // a punch ends where it began
}

TEST_F(TweenControllerTest, WrongKindOfTargetOrNoneBuildsNothing) {
  auto* color = Component(TweenAnimationType::Color, TweenTargetType::SpriteRenderer);
  testing_support::LogCapture log;
  // The component animates a sprite renderer but is given a transform, so it logs an error and
  // returns an inactive tween.
  EXPECT_FALSE(color->CreateTween(target->transform(), 1.f, -1.f).IsActive());
  EXPECT_TRUE(log.Contains("is not a SpriteRenderer target"));
  EXPECT_FALSE(color->CreateTween(nullptr, 1.f, -1.f).IsActive());
  // This is the name Component() gives the holder, so the log leads to the object concerned.
  EXPECT_TRUE(log.Contains("tpl"));
  EXPECT_EQ(Tweens::TotalActiveTweens(), 0);
}

TEST_F(TweenControllerTest, TargetTypesFollowTheListAsItNowStands) {
  auto* scale = Component(TweenAnimationType::Scale);
  auto* fade = Component(TweenAnimationType::Fade, TweenTargetType::Image);
  TweenController* c = Controller({});
  EXPECT_TRUE(c->GetTweenTargetTypes(TweenTemplateType::DropFade).empty());
  // The list is replaced after the controller woke, so a lookup table built at that time would
  // still return nothing here.
  c->tweenTypeContainers = {{TweenTemplateType::DropFade, {Ref<TweenAnimation>(scale), Ref<TweenAnimation>(fade)}}};
  // The result keeps the order of the components in the container.
  EXPECT_EQ(c->GetTweenTargetTypes(TweenTemplateType::DropFade),
            (std::vector<TweenTargetType>{TweenTargetType::Transform, TweenTargetType::Image}));
}

}  // namespace
