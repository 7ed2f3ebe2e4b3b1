/*
 * Checks where gates are placed and which kinds are drawn: pairs, pairs of one kind, flow
 * multipliers by track order, popped gates and swapped gates. The fixture builds a level parent
 * and a controller whose catalogue points to empty templates, so a gate's name tells its type.
 * Objects placed under that parent fill their slots over the next frames, and the tests read names
 * and positions. Random choices are checked over many rounds from a fixed seed.
 */
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "core/base/UtilityRoutines.h"
#include "engine/math/Random.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/runtime/Engine.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Templates.h"
#include "game/levels/LevelManager.h"
#include "game/levels/LevelScript.h"
#include "game/track/FirerateGateOrderer.h"
#include "game/track/FireRateDuo.h"
#include "game/track/GateBlocker.h"
#include "game/track/GroundPopupGateTrigger.h"
#include "game/track/PowerUpController.h"
#include "game/track/PowerUpDuo.h"
#include "game/track/PowerUpDuoSame.h"
#include "game/track/PowerUpGateRandomizer.h"
#include "game/track/PowerUpHitFireRateGate.h"
#include "game/track/PowerUpHitMultipleShootGate.h"
#include "game/track/SwitchGateTrigger.h"
#include "support/EngineFixture.h"

namespace quiver {
namespace {

using engine::GameObject;
using engine::Ref;
using engine::Templates;
using engine::Vector3;
using Type = PowerUpSingle::PowerUpType;

// Joins "Gate" with the number behind the enum value. The catalogue, the templates and the
// expected results all use it, so a name comparison is a type comparison.
std::string GateName(Type type) { return "Gate" + std::to_string(static_cast<int>(type)); }

// A level root with a catalogue whose gates are empty templates named after their type.
class GatePlacementTest : public testing_support::EngineFixture {
 protected:
  PowerUpController* controller = nullptr;
  LevelScript* level = nullptr;

  void SetUp() override {
    engine::PlayerPrefs::DeleteAll();
    // The fixed seed makes the drawn sides and types repeat from run to run, which the counting
    // checks below rely on.
    engine::Random::InitState(11);
    GameObject::Create("routines")->AddComponent<UtilityRoutines>();
    auto* manager = GameObject::Create("levels")->AddComponent<LevelManager>();
    GameObject* levelObject = GameObject::Create("level");
    level = levelObject->AddComponent<LevelScript>();
    // The level component is switched off because only its levelParent is needed.
    level->SetEnabled(false);
    level->levelParent = Ref<engine::Transform>(GameObject::Create("LevelParent", levelObject->transform())->transform());
    manager->CurrentLevel = Ref<LevelScript>(level);
    controller = GameObject::Create("controller")->AddComponent<PowerUpController>();
    // Only these five types are in the catalogue. X12 is left out, and one case of the pool test
    // depends on that.
    for (Type type : {Type::FireRate, Type::X2, Type::X3, Type::X4, Type::BigBullets}) {
      controller->powerUpSteps.push_back({type, 1, GateName(type), 0});
      Templates::Register(GateName(type), [](GameObject&) {});
    }
    controller->powerUpRandomizerTemplate = "Randomizer";
    // This template carries a real randomizer, so a slot built from it goes on to create its own
    // gate. The fire-rate template stays empty.
    Templates::Register("Randomizer", [](GameObject& root) { root.AddComponent<PowerUpGateRandomizer>(); });
    controller->fireRateTemplate = "FireRateGate";
    Templates::Register("FireRateGate", [](GameObject&) {});
  }

  // A raw pointer to the parent under which the placed objects are created; the level keeps the
  // reference.
  engine::Transform* Root() { return level->levelParent.get(); }

  // The type of gate a slot ended up holding ("FireRateGate" for the fire-rate slot).
  static std::string Held(GameObject* slot) {
    if (!slot) return "none";
    // A randomizer slot is always named "Randomizer", so the gate it created is read instead.
    // "empty" means it has created nothing yet, while "none" means there is no slot at all.
    if (auto* r = slot->GetComponent<PowerUpGateRandomizer>()) return r->created ? r->created->name() : "empty";
    return slot->name();
  }
};

// Each round places one pair at z 50 with a single offset of 2. Both the side of the randomizer
// and the side of the offset are random, so the positions are checked per round and the spread
// over all rounds.
TEST_F(GatePlacementTest, APairStandsOnBothSidesWithTheOffsetOnOneOfThem) {
  std::map<std::string, int> sides;
  for (int k = 0; k < 200; ++k) {
    auto* duo = GameObject::Create("duo", Root())->AddComponent<PowerUpDuo>();
    duo->zOffsets = {2.f};
    duo->transform()->SetPosition(Vector3(0, 0, 50));
    engine.StepFrames(2);
    ASSERT_TRUE(duo->gate1 && duo->gate2);
    const Vector3 a = duo->gate1->transform()->position();
    const Vector3 b = duo->gate2->transform()->position();
    EXPECT_FLOAT_EQ(std::abs(a.x), 3.f);
    EXPECT_FLOAT_EQ(a.x, -b.x) << "one slot each side";
    // 50 + 50 + 2 = 102. An offset on both slots would give 104, and on neither 100.
    EXPECT_FLOAT_EQ(a.z + b.z, 102.f) << "the offset goes on exactly one slot";
    EXPECT_EQ(duo->gate1->name(), "Randomizer");
    EXPECT_EQ(duo->gate2->name(), "FireRateGate");
    sides[a.x < 0 ? "randomizer left" : "randomizer right"]++;
    // True when the slot further along is the left one: either a is left and further, or a is
    // right and b is further.
    sides[(a.x < 0) == (a.z > b.z) ? "offset left" : "offset right"]++;
    engine::Object::Destroy(duo->gameObject());
    // Destroying the pair and stepping once clears it before the next round.
    engine.StepFrames(1);
  }
  // An even draw gives about 100 of 200 for each side, so 60 leaves wide room for chance but still
  // catches a side that is hardly used.
  for (const char* side : {"randomizer left", "randomizer right", "offset left", "offset right"})
    EXPECT_GT(sides[side], 60) << side;
}

TEST_F(GatePlacementTest, TheSecondPairDrawsAfterTheFirstWithoutATimer) {
  // Pair 2 comes first in the hierarchy; its slot still waits for pair 1's draw, so the pairing
  // rule sees pair 1's type.
  std::map<std::string, int> afterX3;
  int firstX3 = 0;
  for (int k = 0; k < 120; ++k) {
    // Draws are remembered in the controller, so the list is emptied to make each round
    // independent.
    controller->currentPowerUps.clear();
    auto* second = GameObject::Create("second", Root())->AddComponent<PowerUpDuo>();
    second->index = 2;
    auto* first = GameObject::Create("first", Root())->AddComponent<PowerUpDuo>();
    first->index = 1;
    // Several frames are needed because the second pair's slot waits for the first pair to draw.
    engine.StepFrames(3);
    const std::string a = Held(first->gate1.get());
    const std::string b = Held(second->gate1.get());
    EXPECT_NE(a, GateName(Type::X4)) << "the first of two pairs never offers X4";
    if (a == GateName(Type::X3)) {
      ++firstX3;
      afterX3[b]++;
    }
    engine::Object::Destroy(first->gameObject());
    engine::Object::Destroy(second->gameObject());
    engine.StepFrames(1);
  }
  // Without enough rounds that begin with X3, the two zero checks below would pass without testing
  // anything.
  ASSERT_GT(firstX3, 5);
  // Looking up a name that was never drawn adds it with 0, so this reads as "never followed X3".
  EXPECT_EQ(afterX3[GateName(Type::X2)], 0);
  EXPECT_EQ(afterX3[GateName(Type::X3)], 0);
}

// A pool of two types gives one gate of each, so a drawn type is not offered again while another
// remains. A pool with one type fills both slots with it. With no usable type, both slots fall
// back to the randomizer.
TEST_F(GatePlacementTest, APairOfOneKindDrawsFromACopyOfItsPool) {
  struct Case {
    std::vector<Type> pool;
    std::vector<std::string> expected;  // sorted names of the two gates
  };
  const std::vector<Case> cases = {
      {{Type::X2, Type::X3}, {GateName(Type::X2), GateName(Type::X3)}},
      {{Type::X2}, {GateName(Type::X2), GateName(Type::X2)}},
      {{Type::X12}, {"Randomizer", "Randomizer"}},  // the catalogue lacks it: both slots still placed
      {{}, {"Randomizer", "Randomizer"}},
  };
  for (const Case& c : cases) {
    auto* same = GameObject::Create("same", Root())->AddComponent<PowerUpDuoSame>();
    same->overridePool = true;
    same->overridenPool = c.pool;
    engine.StepFrames(1);
    ASSERT_TRUE(same->gate1 && same->gate2);
    std::vector<std::string> names{same->gate1->name(), same->gate2->name()};
    // Either slot may receive either type, so the names are sorted before they are compared.
    std::sort(names.begin(), names.end());
    EXPECT_EQ(names, c.expected);
    // Drawing removes types from a working copy; taking them from the field itself would leave
    // less for a later draw.
    EXPECT_EQ(same->overridenPool, c.pool) << "the authored pool is left as it was";
    engine::Object::Destroy(same->gameObject());
    engine.StepFrames(1);
  }
}

// The gates are created at z 30, 10 and 20, so their track order is gates[1], gates[2], gates[0].
// Two multipliers serve three gates, and the third one reuses 1.2.
TEST_F(GatePlacementTest, MultipliersFollowTrackOrderAndRepeatTheLast) {
  controller->fireRateMultipliersByOrders = {{{1.0f, 1.2f}}};
  GameObject* parent = GameObject::Create("gates", Root());
  parent->SetActive(false);
  std::vector<PowerUpHitFireRateGate*> gates;
  for (float z : {30.f, 10.f, 20.f}) {
    GameObject* g = GameObject::Create("gate", parent->transform());
    g->transform()->SetPosition(Vector3(0, 0, z));
    gates.push_back(g->AddComponent<PowerUpHitFireRateGate>());
  }
  auto* orderer = parent->AddComponent<FirerateGateOrderer>();
  orderer->gatesParent = Ref<engine::Transform>(parent->transform());
  // The groups are collected while the parent is inactive. Activation then hands out the
  // multipliers, and no frame is stepped before they are checked.
  orderer->CollectGroups();
  parent->SetActive(true);
  EXPECT_FLOAT_EQ(gates[1]->levelFlowMultiplier, 1.0f) << "z 10 first";
  EXPECT_FLOAT_EQ(gates[2]->levelFlowMultiplier, 1.2f);
  EXPECT_FLOAT_EQ(gates[0]->levelFlowMultiplier, 1.2f) << "past the list: the last entry";
}

// The popped template brings its own blocker, set to start by itself. It has to be gone before the
// gate starts, or the gate would take itself as blocked.
TEST_F(GatePlacementTest, APoppedGateRisesAndLosesItsBlockerBeforeItStarts) {
  Templates::Register("Guarded", [](GameObject& root) {
    root.AddComponent<PowerUpHitMultipleShootGate>();
    GameObject::Create("blocker", root.transform())->AddComponent<GateBlocker>()->initOnStart = true;
  });
  GameObject* pad = GameObject::Create("pad", Root());
  auto* popup = pad->AddComponent<GroundPopupGateTrigger>();
  popup->useCustomGate = true;
  popup->customGateTemplate = "Guarded";
  GameObject* reference = GameObject::Create("ref", pad->transform());
  reference->transform()->SetPosition(Vector3(0, 1, 10));
  popup->poppedGateReference = Ref<engine::Transform>(reference->transform());
  popup->ActivateTrigger();
  // The gate must exist as soon as the trigger fires, because the lines below follow it through
  // its rise.
  ASSERT_TRUE(popup->gate);
  engine.StepFrames(1);
  // After one frame the gate is still below the reference height of 1, and 0.4 seconds later it
  // stands exactly on it.
  EXPECT_LT(popup->gate->position().y, 1.f);
  engine.Simulate(0.4f);
  EXPECT_FLOAT_EQ(popup->gate->position().y, 1.f);
  auto* gate = popup->gate->gameObject()->GetComponent<PowerUpHitMultipleShootGate>();
  EXPECT_FALSE(gate->IsBlockerActive());
  EXPECT_TRUE(popup->gate->gameObject()->GetComponentsInChildren<GateBlocker>(true).empty());
}

// Both gates cross x 0 halfway through. The arcs bend 0.125 to opposite sides of z 10, which keeps
// the gates from meeting in the middle.
TEST_F(GatePlacementTest, AGateSwapPassesOnArcsAndEndsExactlyOnTheOtherPlace) {
  GameObject* a = GameObject::Create("a", Root());
  GameObject* b = GameObject::Create("b", Root());
  a->transform()->SetPosition(Vector3(-3, 0, 10));
  b->transform()->SetPosition(Vector3(3, 0, 10));
  auto* pad = GameObject::Create("pad", Root())->AddComponent<SwitchGateTrigger>();
  pad->SetGates(a->transform(), b->transform());
  pad->switchDuration = 1.f;
  pad->ActivateTrigger();
  engine.Simulate(0.5f);
  EXPECT_NEAR(a->transform()->position().x, 0.f, 0.2f);
  EXPECT_NEAR(a->transform()->position().z, 10.125f, 0.01f) << "in front of the straight line";
  EXPECT_NEAR(b->transform()->position().z, 9.875f, 0.01f) << "behind it";
  // Total time is now 1.5 seconds against a swap of 1, so the movement has run past its end. The
  // comparison is exact because the last step must land on the target and not merely near it.
  engine.Simulate(1.f);
  EXPECT_EQ(a->transform()->position(), Vector3(3, 0, 10));
  EXPECT_EQ(b->transform()->position(), Vector3(-3, 0, 10));
}

}  // namespace
}  // namespace quiver
