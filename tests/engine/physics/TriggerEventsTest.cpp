#include <algorithm>
#include "PhysicsFixture.h"
#include "support/AssertCapture.h"

namespace physics_test {
namespace {

using Lines = std::vector<std::string>;

class TriggerEventsTest : public PhysicsTest {
 protected:
  // A kinematic body with a box inside a static trigger sphere; both listen.
  void SetUpOverlap(bool triggerEnabled) {
    trigger = Sphere("gate", {0, 0, 0}, 1.f);
    trigger->SetIsTrigger(true);
    trigger->SetEnabled(triggerEnabled);
    Listen(trigger->gameObject());
    box = Box("arrow", {0.5f, 0, 0}, {0.2f, 0.2f, 0.2f});
    Body(box->gameObject(), true);
    Listen(box->gameObject());
  }
  SphereCollider* trigger = nullptr;
  BoxCollider* box = nullptr;
};

TEST_F(TriggerEventsTest, OverlapThatExistsWhenTheTriggerIsEnabledRaisesEnterOnTheNextStep) {
  SetUpOverlap(false);
  engine.StepFrames(3);
  EXPECT_TRUE(Take().empty()) << "a disabled trigger reports nothing";

  trigger->SetEnabled(true);
  EXPECT_TRUE(Take().empty()) << "events come after a step, never inside SetEnabled";
  engine.StepFrames(1);
  EXPECT_EQ(Take(), (Lines{"gate.TriggerEnter(arrow)", "arrow.TriggerEnter(gate)"}));
  engine.StepFrames(1);
  EXPECT_EQ(Take(), (Lines{"gate.TriggerStay(arrow)", "arrow.TriggerStay(gate)"}));
}

TEST_F(TriggerEventsTest, ActivatingAnObjectInsideATriggerRaisesEnter) {
  SetUpOverlap(true);
  box->gameObject()->SetActive(false);
  engine.StepFrames(2);
  EXPECT_TRUE(Take().empty());
  box->gameObject()->SetActive(true);
  engine.StepFrames(1);
  EXPECT_EQ(Take(), (Lines{"gate.TriggerEnter(arrow)", "arrow.TriggerEnter(gate)"}));
}

TEST_F(TriggerEventsTest, DisablingEitherSideRaisesExitAndReenablingEntersAgain) {
  SetUpOverlap(true);
  engine.StepFrames(2);
  Take();
  box->SetEnabled(false);
  engine.StepFrames(1);
  EXPECT_EQ(Take(), (Lines{"gate.TriggerExit(arrow)", "arrow.TriggerExit(gate)"}));
  engine.StepFrames(1);
  EXPECT_TRUE(Take().empty()) << "exit is raised once";
  box->SetEnabled(true);
  engine.StepFrames(1);
  EXPECT_EQ(Take(), (Lines{"gate.TriggerEnter(arrow)", "arrow.TriggerEnter(gate)"}));
  trigger->SetEnabled(false);
  engine.StepFrames(1);
  EXPECT_EQ(Take(), (Lines{"gate.TriggerExit(arrow)", "arrow.TriggerExit(gate)"}));
}

TEST_F(TriggerEventsTest, DestroyedColliderGivesTheSurvivorAnExitWithNullOther) {
  SetUpOverlap(true);
  engine.StepFrames(2);
  Take();
  Object::Destroy(box->gameObject());  // at the end of the frame
  engine.StepFrames(2);
  EXPECT_EQ(TakeMatching("Exit"), (Lines{"gate.TriggerExit(null)"}));
}

TEST_F(TriggerEventsTest, LeavingByMovementRaisesExit) {
  SetUpOverlap(true);
  engine.StepFrames(2);
  Take();
  box->GetComponent<Rigidbody>()->MovePosition({5, 0, 0});
  engine.StepFrames(2);
  EXPECT_EQ(TakeMatching("Exit"), (Lines{"gate.TriggerExit(arrow)", "arrow.TriggerExit(gate)"}));
}

TEST_F(TriggerEventsTest, NeedsARigidbodyOnOneSide) {
  // Two static colliders never raise trigger events; a kinematic body on one side does.
  auto* gate = Sphere("gate", {0, 0, 0}, 1.f);
  gate->SetIsTrigger(true);
  Listen(gate->gameObject());
  auto* wall = Box("wall", {0.5f, 0, 0});
  Listen(wall->gameObject());
  engine.StepFrames(3);
  EXPECT_TRUE(Take().empty());
  Body(wall->gameObject(), true);
  engine.StepFrames(1);
  EXPECT_EQ(TakeMatching("Enter"), (Lines{"gate.TriggerEnter(wall)", "wall.TriggerEnter(gate)"}));
}

TEST_F(TriggerEventsTest, ReachesTheBodysObjectForAChildCollider) {
  // The body's object hears about its child's trigger contacts; the child's own object too.
  GameObject* root = Make("enemy", {0, 0, 0});
  Body(root, true);
  Listen(root);
  auto* limb = GameObject::Create("limb", root->transform())->AddComponent<SphereCollider>();
  limb->SetRadius(0.3f);
  Listen(limb->gameObject());
  auto* zone = Box("zone", {0, 0, 0}, {2, 2, 2});
  zone->SetIsTrigger(true);
  engine.StepFrames(1);
  EXPECT_EQ(TakeMatching("Enter"), (Lines{"limb.TriggerEnter(zone)", "enemy.TriggerEnter(zone)"}));
  EXPECT_EQ(limb->attachedRigidbody(), root->GetComponent<Rigidbody>());
}

TEST_F(TriggerEventsTest, HandlerDestroyingWhatItTouchedIsSafe) {
  // A gate that destroys every arrow entering it. Even DestroyImmediate is deferred inside a physics
  // callback, so the step's remaining events never see freed memory.
  struct Eraser : Component {
    void OnTriggerEnter(Collider* other) override {
      if (other) Object::DestroyImmediate(other->gameObject());
    }
  };
  testing_support::AssertCapture asserts;  // the misuse is reported; the step goes on safely
  auto* gate = Sphere("gate", {0, 0, 0}, 2.f);
  gate->SetIsTrigger(true);
  gate->gameObject()->AddComponent<Eraser>();
  Listen(gate->gameObject());
  for (int i = 0; i < 3; ++i) {
    auto* arrow = Box("arrow" + std::to_string(i), {0.3f * static_cast<float>(i), 0, 0}, {0.1f, 0.1f, 0.1f});
    Body(arrow->gameObject(), true);
    Listen(arrow->gameObject());
  }
  engine.StepFrames(3);
  EXPECT_TRUE(Object::FindObjectOfType<BoxCollider>() == nullptr);
  // Each arrow entered once; once gone, the gate hears of each arrow's exit, with null.
  const Lines lines = Take();
  EXPECT_EQ(std::count_if(lines.begin(), lines.end(), [](const std::string& l) { return l.rfind("gate.TriggerEnter(arrow", 0) == 0; }), 3);
  EXPECT_EQ(std::count(lines.begin(), lines.end(), "gate.TriggerExit(null)"), 3);
  EXPECT_EQ(lines.back(), "gate.TriggerExit(null)");
  EXPECT_TRUE(asserts.Contains("DestroyImmediate inside an engine callback"));
}

}  // namespace
}  // namespace physics_test
