/*
 * Checks how interaction bodies react to contact. A body passes the other body to its handlers,
 * whose filters compare states and types by shared bits, and a handler that accepts runs modules
 * that append their labels to a common record. Contact arrives either through ActivateEffect,
 * which is given the other body, or through OnCollisionEnter, which first has to find it. After
 * reacting, a body leaves the idle state and then stays deactivated, returns after a cooldown or
 * is replaced by a spare copy. Frames of 0.02 s let the tests pin these steps down in time.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/base/UtilityRoutines.h"
#include "core/interaction/InteractionBody.h"
#include "core/mechanics/ScaleDown.h"
#include "core/mechanics/ScalingUp.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Collision.h"
#include "engine/physics/Rigidbody.h"
#include "engine/runtime/Engine.h"
#include "engine/scene/Templates.h"
#include "engine/scene/Transform.h"
#include "engine/time/Time.h"
#include "support/LogCapture.h"

using namespace engine;
using namespace quiver;

namespace {

// Points to the running fixture's record. Modules are created by AddComponent and aren't handed
// the fixture, so they reach the record through this pointer and must check it for null.
std::vector<std::string>* gRecord = nullptr;

class RecordingEffect : public EffectModule {
 public:
  std::string label;
  void ActivateModule() override {
    if (gRecord) gRecord->push_back(label);
  }
};

// Writes the label and the other body's name, as in "im:crate", so a test can see which body was
// handed over; without one it writes "label:none".
class RecordingInteraction : public InteractionModule {
 public:
  std::string label;
  void ActivateModule(InteractionBody* other, const Collision*) override {
    if (gRecord) gRecord->push_back(label + (other ? ":" + other->gameObject()->name() : ":none"));
  }
};

// Builds a filter with a single entry for the other object. This body's state, the other's type
// and the other's state must all match for it to accept.
InteractionFilter Accepting(InteractionObjectState self, InteractionObjectTypes otherType,
                            InteractionObjectState otherState) {
  InteractionFilter f;
  f.thisObjectStateFilter = self;
  f.otherObjectFilters.push_back(OtherInteractionObjectFilter{otherState, otherType});
  return f;
}

class InteractionTest : public ::testing::Test {
 protected:
  InteractionTest() { gRecord = &record; }
  // Runs before the members are destroyed, so a module called while the engine shuts down finds
  // null and doesn't touch the record.
  ~InteractionTest() override { gRecord = nullptr; }

  std::vector<std::string> record;  // written by modules, so before the engine
  int deactivations = 0;
  Engine engine{std::make_unique<VirtualClock>(0.02)};  // one physics step per frame
  UtilityRoutines* host = GameObject::Create("host")->AddComponent<UtilityRoutines>();

  // A body on a fresh inactive object; the caller sets it up, then Wake().
  InteractionBody* Body(const char* name, InteractionObjectTypes type) {
    GameObject* go = GameObject::Create(name);
    go->SetActive(false);
    auto* b = go->AddComponent<InteractionBody>();
    b->thisInteractableType = type;
    return b;
  }
  static InteractionBody* Wake(InteractionBody* b) {
    b->gameObject()->SetActive(true);
    return b;
  }
  // The label names both the module and its object, and ends up in the record when the handler
  // fires. Filters are optional so that a test can leave a hole in the list.
  InteractionEffectHandler Handler(const std::string& label, std::vector<std::optional<InteractionFilter>> filters) {
    InteractionEffectHandler h;
    auto* m = GameObject::Create(label)->AddComponent<RecordingEffect>();
    m->label = label;
    h.effectModulesToActivate->modules.push_back(Ref<EffectModule>(m));
    h.interactionFilters = std::move(filters);
    return h;
  }
  // Accepts whatever the states and types are, but still needs another body: without one no filter
  // is evaluated.
  InteractionEffectHandler AcceptAll(const std::string& label) {
    return Handler(label, {Accepting(InteractionObjectState::All, InteractionObjectTypes::All, InteractionObjectState::All)});
  }
};

TEST_F(InteractionTest, FiltersNeedASharedBitOnEveryTest) {
  struct Case {
    InteractionObjectState self;
    InteractionObjectTypes type;
    InteractionObjectState state;
    bool fires;
  };
  // Zero has no bits set, so it matches no type at all.
  const auto none = static_cast<InteractionObjectTypes>(0);
  // The first row passes all comparisons, and each later row breaks exactly one: this body's
  // state, the other's type, the other's state, and again the type with no bits set.
  for (const Case c : {Case{InteractionObjectState::Idle, InteractionObjectTypes::Player, InteractionObjectState::Idle, true},
                       Case{InteractionObjectState::Deactivated, InteractionObjectTypes::Player, InteractionObjectState::Idle, false},
                       Case{InteractionObjectState::All, InteractionObjectTypes::Exploder, InteractionObjectState::All, false},
                       Case{InteractionObjectState::All, InteractionObjectTypes::All, InteractionObjectState::Deactivated, false},
                       Case{InteractionObjectState::All, none, InteractionObjectState::All, false}}) {
    InteractionEffectHandler h = Handler("h", {Accepting(c.self, c.type, c.state)});
    InteractionBody* other = Wake(Body("player", InteractionObjectTypes::Player));
    EXPECT_EQ(h.TryActivate(InteractionObjectState::Idle, other, nullptr), c.fires)
        << static_cast<int>(c.self) << "/" << static_cast<int>(c.type) << "/" << static_cast<int>(c.state);
  }
}

TEST_F(InteractionTest, HandlersWithoutUsableFiltersNeverFire) {
  InteractionBody* other = Wake(Body("player", InteractionObjectTypes::Player));
  InteractionEffectHandler noFilters = Handler("a", {});
  InteractionFilter emptyOthers;
  emptyOthers.thisObjectStateFilter = InteractionObjectState::All;
  // These filters accept any state of this body but list no other objects. That matches nothing,
  // and having two of them changes nothing.
  InteractionEffectHandler emptyLists = Handler("b", {emptyOthers, emptyOthers});
  EXPECT_FALSE(noFilters.TryActivate(InteractionObjectState::Idle, other, nullptr));
  EXPECT_FALSE(emptyLists.TryActivate(InteractionObjectState::Idle, other, nullptr));

  testing_support::LogCapture log;
  InteractionEffectHandler broken = Handler("c", {});
  // Here the list itself is absent, not merely empty as in noFilters. The handler logs this and
  // returns false.
  broken.interactionFilters.reset();
  EXPECT_FALSE(broken.TryActivate(InteractionObjectState::Idle, other, nullptr));
  EXPECT_TRUE(log.Contains("interactionFilters is null"));
  InteractionEffectHandler holed =
      Handler("d", {std::nullopt, Accepting(InteractionObjectState::All, InteractionObjectTypes::All, InteractionObjectState::All)});
  EXPECT_TRUE(holed.TryActivate(InteractionObjectState::Idle, other, nullptr));  // the hole is skipped
  EXPECT_TRUE(log.Contains("filter is null"));
  // Only "d" was recorded, so the handlers that returned false ran no module either.
  EXPECT_EQ(record, std::vector<std::string>{"d"});
}

TEST_F(InteractionTest, DefaultBodyReactsOnceAndDeactivatesForGood) {
  InteractionBody* crate = Body("crate", InteractionObjectTypes::Breakable);
  crate->interactionHandlers.push_back(AcceptAll("first"));
  crate->interactionHandlers.push_back(AcceptAll("second"));
  auto* shrink = crate->gameObject()->AddComponent<ScaleDown>();
  // The curve ends at 0, so a scale of exactly zero later shows that the effect ran to its end.
  shrink->scaleCurve = AnimationCurve::Linear(0.f, 1.f, 1.f, 0.f);
  auto connection1 = crate->onPermanentlyDeactivated.Add([this] { ++deactivations; });
  Wake(crate);
  InteractionBody* player = Wake(Body("player", InteractionObjectTypes::Player));

  crate->ActivateEffect(player, nullptr);
  // Both handlers accept, and both run in list order: the first one doesn't use up the contact.
  EXPECT_EQ(record, (std::vector<std::string>{"first", "second"}));
  // The flag drops within the call, while the state stays Idle until the next tick. The flag is
  // therefore what turns away the second contact below, before the body counts as deactivated.
  EXPECT_FALSE(crate->canInteract);
  EXPECT_EQ(crate->GetInteractableState(), InteractionObjectState::Idle);
  EXPECT_EQ(crate->RunningRoutineCount(), 1u);  // one cooldown for both handlers
  crate->ActivateEffect(player, nullptr);
  EXPECT_EQ(record.size(), 2u);

  engine.Tick();
  EXPECT_EQ(crate->GetInteractableState(), InteractionObjectState::Deactivated);
  EXPECT_EQ(deactivations, 1);
  engine.Simulate(2.0);
  EXPECT_EQ(crate->GetInteractableState(), InteractionObjectState::Deactivated);
  EXPECT_EQ(crate->transform()->localScale(), Vector3::zero());  // the deactivation effect ran
  // Shrunk to nothing, the object nevertheless stays active, as this body isn't set to respawn.
  EXPECT_TRUE(crate->gameObject()->activeSelf());
}

TEST_F(InteractionTest, NoOtherBodyEvaluatesNoFilter) {
  InteractionBody* crate = Body("crate", InteractionObjectTypes::Breakable);
  // Even with this set, a wall without an InteractionBody fires no handler.
  crate->activateAtAllCollisions = true;
  crate->interactionHandlers.push_back(AcceptAll("h"));
  Wake(crate);
  GameObject* wall = GameObject::Create("wall");
  Collision hit;
  hit.gameObject = wall;
  hit.transform = wall->transform();
  crate->OnCollisionEnter(hit);
  EXPECT_TRUE(record.empty());
  EXPECT_TRUE(crate->canInteract);
  // As nothing fired, no cooldown was started and the body is ready for the next contact.
  EXPECT_EQ(crate->RunningRoutineCount(), 0u);
}

TEST_F(InteractionTest, CooldownKeepsTheBodyDeactivatedForThreeStepsAndTheCooldownTime) {
  for (const float cooldown : {0.2f, -1.f}) {
    InteractionBody* pad = Body("pad", InteractionObjectTypes::Breakable);
    pad->deactivatePermanentlyAfterInteraction = false;
    pad->activationCooldownAfterInteraction = cooldown;
    pad->interactionHandlers.push_back(AcceptAll("pad"));
    Wake(pad);
    InteractionBody* player = Wake(Body("player", InteractionObjectTypes::Player));
    pad->ActivateEffect(player, nullptr);
    const float start = Time::time();
    // -1 means not idle yet. If the body never recovers within the 60 frames, 1.2 s, the value
    // stays negative and fails the lower bound.
    float idleAgainAfter = -1.f;
    for (int frame = 0; frame < 60 && idleAgainAfter < 0.f; ++frame) {
      engine.Tick();
      // The state changes with the first tick after the contact, not during the call.
      if (frame == 0) {
        EXPECT_EQ(pad->GetInteractableState(), InteractionObjectState::Deactivated);
      }
      if (pad->GetInteractableState() == InteractionObjectState::Idle) idleAgainAfter = Time::time() - start;
    }
    // Three physics steps of 0.02 s, then the cooldown (a negative one counts as 0), then a frame.
    const float expected = 0.06f + std::max(cooldown, 0.f);
    // For 0.2 the return must fall between 0.26 and 0.30 s, for -1 between 0.06 and 0.10 s.
    EXPECT_GE(idleAgainAfter, expected - 1e-4f) << cooldown;
    EXPECT_LE(idleAgainAfter, expected + 0.04f + 1e-4f) << cooldown;
    EXPECT_TRUE(pad->canInteract);
  }
}

TEST_F(InteractionTest, TouchingABodyInItsCooldownDependsOnTheOthersFilters) {
  InteractionBody* pad = Body("pad", InteractionObjectTypes::Breakable);
  pad->deactivatePermanentlyAfterInteraction = false;
  pad->interactionHandlers.push_back(AcceptAll("pad"));
  Wake(pad);
  InteractionBody* player = Body("player", InteractionObjectTypes::Player);
  player->deactivatePermanentlyAfterInteraction = false;
  // The player reacts only to a breakable body that is deactivated, the state the pad has during
  // its cooldown.
  player->interactionHandlers.push_back(
      Handler("player", {Accepting(InteractionObjectState::All, InteractionObjectTypes::Breakable, InteractionObjectState::Deactivated)}));
  Wake(player);
  pad->ActivateEffect(player, nullptr);
  engine.Tick();
  ASSERT_EQ(pad->GetInteractableState(), InteractionObjectState::Deactivated);
  // Drops the pad's own entry from the contact that started its cooldown.
  record.clear();
  Collision hit;
  // Only gameObject is set, so the body is found without a collider.
  hit.gameObject = pad->gameObject();
  player->OnCollisionEnter(hit);
  // The pad's filters would accept the player, but it can't interact during its cooldown, so the
  // player reacts alone.
  EXPECT_EQ(record, std::vector<std::string>{"player"});
}

TEST_F(InteractionTest, CollisionFindsTheBodyThroughTheRigidbodyAndLetsTheOtherReactFirst) {
  InteractionBody* crate = Body("crate", InteractionObjectTypes::Breakable);
  crate->interactionHandlers.push_back(AcceptAll("crate"));
  Wake(crate);
  InteractionBody* player = Body("player", InteractionObjectTypes::Player);
  player->interactionHandlers.push_back(AcceptAll("player"));
  auto* interaction = GameObject::Create("im")->AddComponent<RecordingInteraction>();
  interaction->label = "im";
  player->interactionHandlers[0].interactionModulesToActivate->modules.push_back(Ref<InteractionModule>(interaction));
  player->gameObject()->AddComponent<Rigidbody>();
  Wake(player);
  // The limb has a collider but no InteractionBody. The player is found through the Rigidbody on
  // the limb's parent, to which the collider belongs.
  GameObject* limb = GameObject::Create("limb", player->transform());
  auto* collider = limb->AddComponent<BoxCollider>();

  Collision hit;
  hit.collider = collider;
  hit.gameObject = limb;
  crate->OnCollisionEnter(hit);
  // The crate was hit, yet the player reacts first. Within its handler the interaction module runs
  // before the effect module and receives the crate as the other body.
  EXPECT_EQ(record, (std::vector<std::string>{"im:crate", "player", "crate"}));
}

TEST_F(InteractionTest, ActivateDelayIgnoresContactsAtFirst) {
  InteractionBody* crate = Body("crate", InteractionObjectTypes::Breakable);
  crate->activateDelay = 2.f;
  crate->isTrigger = true;
  crate->interactionHandlers.push_back(AcceptAll("crate"));
  Wake(crate);
  InteractionBody* player = Wake(Body("player", InteractionObjectTypes::Player));
  EXPECT_FALSE(crate->CanInteract());
  // Still 0.1 s short of the 2 s delay, so the contact that follows is dropped.
  engine.Simulate(1.9);
  crate->ActivateEffect(player, nullptr);
  EXPECT_TRUE(record.empty());
  engine.Simulate(0.2);
  EXPECT_TRUE(crate->CanInteract());
  crate->ActivateEffect(player, nullptr);
  // One entry only: the early contact wasn't kept and replayed once the delay was over.
  EXPECT_EQ(record, std::vector<std::string>{"crate"});
}

// Adds a barrel that respawns, built from a registered template, under a level object. The
// constructor ends after the tick in which the barrel prepares its spare copy, so the tests start
// with that copy present.
class RespawnTest : public InteractionTest {
 protected:
  RespawnTest() {
    // The lambda captures nothing, so it can build further barrels without relying on the fixture.
    Templates::Register("Barrel", [](GameObject& root) {
      auto* body = root.AddComponent<InteractionBody>();
      body->thisInteractableType = InteractionObjectTypes::Breakable;
      body->respawnWhenDeactivated = true;
      InteractionEffectHandler h;
      InteractionFilter f;
      f.thisObjectStateFilter = InteractionObjectState::All;
      f.otherObjectFilters.push_back(OtherInteractionObjectFilter{InteractionObjectState::All, InteractionObjectTypes::All});
      h.interactionFilters->push_back(f);
      body->interactionHandlers.push_back(std::move(h));
      auto* down = root.AddComponent<ScaleDown>();
      down->scaleDur = 0.4f;
      down->scaleCurve = AnimationCurve::Linear(0.f, 1.f, 1.f, 0.f);
      auto* up = root.AddComponent<ScalingUp>();
      up->scaleDur = 0.4f;
      up->scaleCurve = AnimationCurve::Linear(0.f, 0.f, 1.f, 1.f);
      // The shrink runs on deactivation, while this growing effect belongs to the respawn. Both
      // take 0.4 s, well within the waits used by the tests.
      body->respawnEffect = Ref<RespawnEffect>(up);
    });
    level = GameObject::Create("level");
    barrel = Templates::Instantiate("Barrel", level->transform())->GetComponent<InteractionBody>();
    // Set before the tick that makes the spare, so that the copy grows back to 2 and not to the
    // template's own size.
    barrel->transform()->SetLocalScale({2.f, 2.f, 2.f});
    player = Wake(Body("player", InteractionObjectTypes::Player));
    engine.Tick();  // Start: the spare copy is made
  }

  GameObject* level = nullptr;
  InteractionBody* barrel = nullptr;
  InteractionBody* player = nullptr;
};

TEST_F(RespawnTest, CopyReplacesTheBodyAndGrowsBackToItsSize) {
  ASSERT_TRUE(barrel->cloneBody);
  InteractionBody* copy = barrel->cloneBody.get();
  // The spare waits inactive beside the barrel, under the same parent.
  EXPECT_FALSE(copy->gameObject()->activeSelf());
  EXPECT_EQ(copy->transform()->parent(), level->transform());

  barrel->ActivateEffect(player, nullptr);
  engine.Tick();  // permanently deactivated: the shrink starts
  // The 0.4 s shrink is over, but the swap is due only 1 s after the deactivation, so the old
  // object is still active at zero scale.
  engine.Simulate(0.9);
  EXPECT_EQ(barrel->transform()->localScale(), Vector3::zero());
  EXPECT_TRUE(barrel->gameObject()->activeSelf());
  EXPECT_FALSE(copy->gameObject()->activeSelf());
  // Brings the wait to 0.9 + 0.15 = 1.05 s, just past the swap.
  engine.Simulate(0.15);  // 1 s after the deactivation
  EXPECT_FALSE(barrel->gameObject()->activeSelf());
  ASSERT_TRUE(copy->gameObject()->activeSelf());
  // Long enough for the copy's 0.4 s of growth.
  engine.Simulate(1.0);
  EXPECT_EQ(copy->transform()->localScale(), Vector3(2.f, 2.f, 2.f));
  EXPECT_EQ(copy->GetInteractableState(), InteractionObjectState::Idle);
  EXPECT_TRUE(copy->cloneBody);  // and it has its own spare for the next time
}

TEST_F(RespawnTest, RemovingTheAbilityKeepsTheOldObject) {
  InteractionBody* copy = barrel->cloneBody.get();
  barrel->ActivateEffect(player, nullptr);
  engine.Simulate(0.5);
  // Falls between the deactivation and the swap due at 1 s, so it has to cancel a respawn that is
  // already pending.
  barrel->RemoveRespawnAbility();
  // Runs well past the moment of the swap, which would have hidden the barrel and shown the copy.
  engine.Simulate(2.0);
  EXPECT_TRUE(barrel->gameObject()->activeSelf());
  EXPECT_EQ(barrel->GetInteractableState(), InteractionObjectState::Deactivated);
  EXPECT_FALSE(copy->gameObject()->activeSelf());
}

TEST_F(InteractionTest, HelperReportsDirectionOfMotion) {
  GameObject* go = GameObject::Create("mover");
  auto* helper = go->AddComponent<InteractionBodyHelper>();
  // Without a Rigidbody there is no velocity to read, so forward is the fallback.
  EXPECT_EQ(helper->GetInteractableVelocityDirection(), Vector3::forward());
  EXPECT_EQ(helper->GetInteractablePosition(), Vector3::zero());
  auto* rb = go->AddComponent<Rigidbody>();
  // The Rigidbody was added after the helper, so the helper is initialised again before its
  // velocity is queried.
  helper->Initialize();
  rb->SetUseGravity(false);
  EXPECT_EQ(helper->GetInteractableVelocityDirection(), Vector3::forward());  // still: forward
  rb->SetVelocity({0.f, 0.f, -3.f});
  // The result is a unit vector: the speed of 3 is gone and only the direction is left.
  EXPECT_EQ(helper->GetInteractableVelocityDirection(), Vector3(0.f, 0.f, -1.f));
}

}  // namespace
