/*
 * Registers by name the recipes that build the track's objects, from gates and dartboards to
 * pickups and trigger pads. A recipe gets a root GameObject, hangs components, children and
 * trigger boxes on it and wires the parts together through Ref fields, with small helpers for the
 * shared pieces. Recipes run when an object is built, not when they are registered, so they read
 * tuning such as the player layer at that moment. Some use others by name, as a stored string or
 * through Templates::Instantiate, so a renamed template must be followed into those recipes.
 */
#include "game/track/TrackTemplates.h"

#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Templates.h"
#include "engine/ui/Image.h"
#include "engine/ui/WorldText.h"
#include "game/runner/PlayerCollectible.h"
#include "game/track/BowLevelFetcher.h"
#include "game/track/BoxStack.h"
#include "game/track/CircleRoadBehaviour.h"
#include "game/track/InRunnerMysteryBox.h"
#include "game/track/MoneySackHittable.h"
#include "game/track/PercentageSubsciberPunchingGlove.h"
#include "game/track/PercentageSubscriberGateVerticalMultiShoot.h"
#include "game/track/SheildBehaviour.h"
#include "game/track/StickableRotatingPole.h"
#include "game/track/StickableRotatingPoleTarget.h"
#include "game/track/CheckObjectReference.h"
#include "game/track/DartTargetStack.h"
#include "game/track/FillerBowUpgradeGateChecker.h"
#include "game/track/FireRateDuo.h"
#include "game/track/GateBlocker.h"
#include "game/track/GateMoney.h"
#include "game/track/HexGroupCreator.h"
#include "game/track/LocalParticlePool.h"
#include "game/track/OneHitDartColumn.h"
#include "game/track/OneHitDartsHolder.h"
#include "game/track/PowerUpDuo.h"
#include "game/track/PowerUpDuoSame.h"
#include "game/track/PowerUpGateRandomizer.h"
#include "game/track/PowerUpHex.h"
#include "game/track/PowerUpHitFireRateGate.h"
#include "game/track/PowerUpHitFireRateSphere.h"
#include "game/track/PowerUpHitFrequencyGate.h"
#include "game/track/PowerUpHitMultipleShootGate.h"
#include "game/track/PowerUpHitSideStackElement.h"
#include "game/track/PowerUpMultipleShootFiller.h"
#include "game/track/PowerUpProgressiveBowUpgrade.h"
#include "game/track/PowerupHitMoneyGate.h"
#include "game/track/ProgressedPowerupDoorHolder.h"
#include "game/track/ProgressivePowerupDartboard.h"
#include "game/track/RollRewardMaster.h"
#include "game/track/SpawnableHex.h"
#include "game/track/ActivatorTrigger.h"
#include "game/track/GroundPopupGateTrigger.h"
#include "game/track/SwitchGateTrigger.h"
#include "game/track/TrackServices.h"
#include "game/track/TriggerBossPush.h"
#include "game/track/TriggerCloseBossPush.h"
#include "game/track/TriggerFogSetter.h"
#include "game/track/TriggerMoveYWall.h"
#include "game/track/TriggerSpeedChanger.h"

using namespace engine;

namespace quiver {

using Type = PowerUpSingle::PowerUpType;

namespace {

// The list lives inside the function, so it is constructed on first use and does not depend on the
// order in which other files set up their statics.
std::vector<std::string>& Registered() {
  static std::vector<std::string> names;
  return names;
}

// Registration and the name list are kept in step here. A recipe passed straight to
// Templates::Register could be built but would be missing from Names(). Duplicates are not
// filtered: adding one name twice lists it twice.
void Add(const std::string& name, Templates::Recipe recipe) {
  Templates::Register(name, std::move(recipe));
  Registered().push_back(name);
}

// The position is relative to the parent. Sibling names may repeat ("Effect", "StepFill", "Door"),
// so a name does not identify one child; recipes keep the returned pointer in a Ref where a
// component needs it.
GameObject* Child(GameObject& parent, const std::string& name, Vector3 local = Vector3::zero()) {
  GameObject* child = GameObject::Create(name, parent.transform());
  child->transform()->SetLocalPosition(local);
  return child;
}

// The centre is local to the object, and recipes use it to stand a box on the ground: a height of
// 4 with a centre at y = 2 covers 0 to 4. Left at zero, the box reaches half its height below the
// object.
BoxCollider* Trigger(GameObject& on, Vector3 size, Vector3 center = Vector3::zero()) {
  auto* box = on.AddComponent<BoxCollider>();
  box->SetSize(size);
  box->SetCenter(center);
  box->SetIsTrigger(true);
  return box;
}

Text* Label(GameObject& parent, Vector3 local = Vector3(0.f, 2.5f, 0.f)) {
  return Child(parent, "Label", local)->AddComponent<WorldText>();
}

// A gate's face: the part that turns to the player and the collider that arrows and the player
// meet (4 wide, 4 high).
void GateBody(GameObject& root, PowerUpHit& gate) {
  // The collider goes on the root and not on this child, so turning the look leaves the hit area
  // where it is. Whatever a caller hangs on the root afterwards does not turn with the look
  // either.
  GameObject* look = Child(root, "Look");
  gate.lookParent = Ref<Transform>(look->transform());
  Trigger(root, Vector3(4.f, 4.f, 0.5f), Vector3(0.f, 2.f, 0.f));
}

// Works for a component that derives from PowerUpHit and has these text and state lists. The
// component is added first because GateBody writes to it. All four state objects are left active
// here; the recipe does not choose which one shows.
template <class Counting>
void CountingGate(GameObject& root) {
  auto* gate = root.AddComponent<Counting>();
  GateBody(root, *gate);
  gate->fireRateTexts.emplace_back(Label(root));
  gate->positiveObjs.emplace_back(Child(root, "Positive"));
  gate->negativeObjs.emplace_back(Child(root, "Negative"));
  gate->neutralObjs.emplace_back(Child(root, "Neutral"));
  gate->closedObjs.emplace_back(Child(root, "Closed"));
}

// Each power-up gets a child of its own, so one gate can carry several. The helper does not link
// it to anything: the caller stores the returned pointer or relies on where the child sits. The
// meaning of intField depends on the type, and types that need no number leave it at 0.
PowerUpSingle* Single(GameObject& parent, Type type, int intField = 0) {
  auto* single = Child(parent, "PowerUp")->AddComponent<PowerUpSingle>();
  single->CurrentType = type;
  single->intField = intField;
  return single;
}

// A blocker of two stages (half and a quarter of its health) with two pieces each.
void Blocker(GameObject& gateParent) {
  // The gate's box is 0.5 deep and so reaches z = -0.25; at -0.6 the blocker stands clear of it on
  // the side the player comes from. It hangs beside the gate, not under it, as both are children
  // of the same root.
  GameObject* object = Child(gateParent, "Blocker", Vector3(0.f, 0.f, -0.6f));
  auto* blocker = object->AddComponent<GateBlocker>();
  blocker->vanishDelay = 0.5f;
  // Stages are stored from the higher threshold to the lower. The threshold also sets the height
  // of the pieces: 0.5 * 4 puts the first pair at y = 2 and 0.25 * 4 the second at y = 1, so the
  // upper row belongs to the earlier stage.
  for (float threshold : {0.5f, 0.25f}) {
    GateBlockerPartSingle stage;
    stage.healthThreshold = threshold;
    for (int k = 0; k < 2; ++k) {
      GameObject* piece = Child(*object, "Piece", Vector3(k == 0 ? -1.f : 1.f, threshold * 4.f, 0.f));
      auto* part = piece->AddComponent<GateBlockerPart>();
      auto* body = piece->AddComponent<Rigidbody>();
      // A kinematic body ignores gravity and forces, so the pieces hang in place while this is
      // set. The part keeps the body in rb, which gives it the means to let the piece go.
      body->SetIsKinematic(true);
      part->rb = Ref<Rigidbody>(body);
      stage.parts.emplace_back(part);
    }
    // The vector takes a copy, so the stage is pushed only after both of its parts are in; parts
    // added to the local afterwards would not reach the blocker.
    blocker->gateBlockerParts.push_back(stage);
  }
  blocker->fillImage = Ref<Image>(Child(*object, "Fill")->AddComponent<Image>());
}

// A power-up gate granting `type`; with `guarded` a blocker stands in front of it.
void PowerUpGate(GameObject& root, Type type, int intField, bool guarded) {
  // The gate is a child and not the root itself, so that a blocker can stand next to it under one
  // root.
  GameObject* gateObject = Child(root, "Gate");
  auto* gate = gateObject->AddComponent<PowerUpHitMultipleShootGate>();
  GateBody(*gateObject, *gate);
  gate->powerUp = Ref<PowerUpSingle>(Single(*gateObject, type, intField));
  gate->closedObjs.emplace_back(Child(*gateObject, "Closed"));
  if (guarded) Blocker(root);
}

// Builds onto the object it is given instead of making a new one, which lets DartStack nest a
// board under each slot. The capacity is the caller's: 30 for a board on its own, 15 for each
// board in a stack.
ProgressivePowerupDartboard* Dartboard(GameObject& root, float capacity) {
  GameObject* hub = Child(root, "Hub");
  GameObject* mesh = Child(*hub, "Mesh");
  (void)mesh;
  GameObject* plate = Child(root, "Plate", Vector3(0.f, 1.5f, 0.f));
  auto* board = root.AddComponent<ProgressivePowerupDartboard>();
  board->arrowCapasity = capacity;
  board->countBoard = Ref<Text>(plate->AddComponent<WorldText>());
  Child(*plate, "Check")->AddComponent<CheckObjectReference>();
  auto* pool = Child(root, "HitEffects")->AddComponent<LocalParticlePool>();
  for (int k = 0; k < 3; ++k) pool->particleObjects.emplace_back(Child(*pool->gameObject(), "Effect"));
  Trigger(root, Vector3(2.f, 2.f, 0.3f));
  return board;
}

void DoorStation(GameObject& root) {
  auto* holder = root.AddComponent<ProgressedPowerupDoorHolder>();
  GameObject* first = Child(root, "FirstArrow", Vector3(-3.f, 0.5f, -2.f));
  GameObject* last = Child(root, "LastArrow", Vector3(3.f, 0.5f, -2.f));
  holder->firstArrowPositionRef = Ref<Transform>(first->transform());
  holder->lastArrowPositionRef = Ref<Transform>(last->transform());
  // Stored as a name, not an object, so it must match the "BigArrow" template registered below.
  holder->bigArrowTemplate = "BigArrow";
  holder->onCollectBeginReference = Ref<Transform>(Child(root, "BeltStart", Vector3(6.f, 0.5f, -30.f))->transform());
  // The two arrays go by the same index: 0 pairs X3 with "TRI", 1 pairs X4 with "QUAD" and 2 pairs
  // X5 with "PENTA". Another door needs an entry in both, a higher loop bound and a new look at
  // the spacing.
  const Type doors[] = {Type::X3, Type::X4, Type::X5};
  const char* names[] = {"TRI", "QUAD", "PENTA"};
  for (int i = 0; i < 3; ++i) {
    // The index gives x = -3, 0 and 3, so doors2unlock is filled from left to right, from X3 up to
    // X5.
    GameObject* door = Child(root, "Door", Vector3(-3.f + 3.f * static_cast<float>(i), 0.f, 0.f));
    Text* label = Label(*door);
    label->SetText(names[i]);
    auto* gate = door->AddComponent<PowerUpHitMultipleShootGate>();
    GateBody(*door, *gate);
    gate->canBeAffected = true;
    gate->powerUp = Ref<PowerUpSingle>(Single(*door, doors[i]));
    holder->doors2unlock.emplace_back(door);
  }
  GameObject* bar = Child(root, "FillBar", Vector3(0.f, 5.f, 0.f));
  holder->completenessFillOnGates = Ref<Image>(Child(*bar, "Fill")->AddComponent<Image>());
  holder->fillGradient = Ref<UIGradient>(bar->AddComponent<UIGradient>());
  auto* heap = Child(root, "Heap", Vector3(5.f, 0.f, -1.f))->AddComponent<ProgressedPowerupArrowHeap>();
  for (int k = 0; k < 6; ++k) heap->heapedArrowObjects.emplace_back(Child(*heap->gameObject(), "HeapArrow"));
  holder->bigArrowHeap = Ref<ProgressedPowerupArrowHeap>(heap);
}

// PowerUpHex and SpawnableHex share the root, so an object built from this template has both.
// HexField refers to it by the name "Hex".
void Hex(GameObject& root) {
  auto* hex = root.AddComponent<PowerUpHex>();
  hex->initOnStart = false;  // coloured when the board publishes its damage
  hex->healthTexts.emplace_back(Label(root, Vector3(0.f, 1.f, 0.f)));
  GameObject* shell = Child(root, "Shell");
  hex->closedObjs.emplace_back(shell);
  hex->activateParticleHolder = Ref<Transform>(root.transform());
  hex->playerCollectible = Ref<PlayerCollectible>(Child(root, "Pickup")->AddComponent<PlayerCollectible>());
  root.AddComponent<SpawnableHex>();
  Trigger(root, Vector3(1.5f, 1.f, 1.5f), Vector3(0.f, 0.5f, 0.f));
}

}  // namespace

// Returns the live list, not a copy. It is empty until RegisterTrackTemplates has run, and a
// further run clears and refills it, so iterators into it must not be held across that call.
const std::vector<std::string>& TrackTemplates::Names() { return Registered(); }

void TrackTemplates::RegisterTrackTemplates() {
  // Lets registration be repeated without listing names twice. It empties only this list; the
  // recipes held by Templates are left alone.
  Registered().clear();
  Add("FireRateGate", [](GameObject& root) { CountingGate<PowerUpHitFireRateGate>(root); });
  Add("MoneyGate", [](GameObject& root) { CountingGate<PowerupHitMoneyGate>(root); });
  Add("FireRateSphere", [](GameObject& root) {
    auto* sphere = root.AddComponent<PowerUpHitFireRateSphere>();
    sphere->fireRateTexts.emplace_back(Label(root, Vector3(0.f, 1.f, 0.f)));
    Trigger(root, Vector3(1.f, 1.f, 1.f));
  });
  Add("PowerUpRandomizer", [](GameObject& root) { root.AddComponent<PowerUpGateRandomizer>(); });
  // The recipe adds nothing because the bare root is enough, but the name has to exist for the
  // door station, which refers to it.
  Add("BigArrow", [](GameObject&) {});
  struct GateKind {
    const char* name;
    Type type;
    int intField;
  };
  for (const GateKind kind : {GateKind{"Gate_X2", Type::X2, 0}, GateKind{"Gate_X3", Type::X3, 0}, GateKind{"Gate_X4", Type::X4, 0},
                              GateKind{"Gate_BigBullets", Type::BigBullets, 0}, GateKind{"Gate_FireBullets", Type::FireBullets, 0},
                              GateKind{"Gate_MultiGun2", Type::MultiGun, 2}, GateKind{"Gate_BowLevelUp", Type::BowLevelUp, 0}}) {
    // The row is captured by value because the recipe runs after the loop variable is gone; a
    // reference would dangle. The name inside points to a string literal, which lives as long as
    // the program.
    Add(kind.name, [kind](GameObject& root) { PowerUpGate(root, kind.type, kind.intField, false); });
    // Every row yields two templates, so "Gate_X2" also gives "BlockedGate_X2". The std::string is
    // needed because two character pointers cannot be added.
    Add(std::string("Blocked") + kind.name, [kind](GameObject& root) { PowerUpGate(root, kind.type, kind.intField, true); });
  }
  // Makes "GatePair1" and "GatePair2", which differ only in the index handed to PowerUpDuo.
  for (int index : {1, 2}) {
    Add("GatePair" + std::to_string(index), [index](GameObject& root) {
      auto* duo = root.AddComponent<PowerUpDuo>();
      duo->index = index;
      duo->zOffsets = {0.f, 2.f, 4.f};
    });
  }
  Add("GatePairSame", [](GameObject& root) {
    auto* same = root.AddComponent<PowerUpDuoSame>();
    same->overridePool = true;
    same->overridenPool = {Type::X2, Type::X3};
  });
  Add("FireRatePair", [](GameObject& root) {
    auto* duo = root.AddComponent<FireRateDuo>();
    // The sign of x decides both the child's name and the field it fills: -3 gives "Left" and
    // leftGate. With gates 4 wide the pair covers -5 to -1 and 1 to 5, leaving a gap of 2 in the
    // middle.
    for (float x : {-3.f, 3.f}) {
      GameObject* g = Child(root, x < 0 ? "Left" : "Right", Vector3(x, 0.f, 0.f));
      CountingGate<PowerUpHitFireRateGate>(*g);
      (x < 0 ? duo->leftGate : duo->rightGate) = Ref<PowerUpHitFireRateGate>(g->GetComponent<PowerUpHitFireRateGate>());
    }
    // Each gate lists the other as one to close. This waits until after the loop because on the
    // first pass the right gate does not exist yet.
    duo->leftGate->gatesToClose.push_back(duo->rightGate);
    duo->rightGate->gatesToClose.push_back(duo->leftGate);
  });
  Add("FrequencyGate", [](GameObject& root) {
    GameObject* gateObject = Child(root, "Gate");
    auto* gate = gateObject->AddComponent<PowerUpHitFrequencyGate>();
    GateBody(*gateObject, *gate);
    gate->fillImg = Ref<Image>(Child(*gateObject, "Fill")->AddComponent<Image>());
    // The order matters: levelImages is filled by position, so entry 0 is X2 and entry 4 is X6.
    // The gate receives the Level object, and the matching power-up is found beneath it as a
    // child.
    const Type levels[] = {Type::X2, Type::X3, Type::X4, Type::X5, Type::X6};
    for (Type type : levels) {
      GameObject* image = Child(*gateObject, "Level");
      Single(*image, type);
      gate->levelImages.emplace_back(image);
    }
    gate->currentLevelText = Ref<Text>(Label(*gateObject));
    gate->nextLevelText = Ref<Text>(Label(*gateObject, Vector3(1.f, 2.5f, 0.f)));
    Blocker(root);
  });
  Add("FillerGate", [](GameObject& root) {
    GameObject* gateObject = Child(root, "Gate");
    auto* gate = gateObject->AddComponent<PowerUpMultipleShootFiller>();
    GateBody(*gateObject, *gate);
    // Steps are stored in rising order, X2 to X4, and each has its own power-up and fill image.
    // The step is declared inside the loop so that nothing carries over from the one before.
    for (Type type : {Type::X2, Type::X3, Type::X4}) {
      PowerUpFillStep step;
      step.startHealth = 10;
      step.powerUp = Ref<PowerUpSingle>(Single(*gateObject, type));
      step.fillImg = Ref<Image>(Child(*gateObject, "StepFill")->AddComponent<Image>());
      gate->fillSteps.push_back(step);
    }
  });
  Add("BowUpgradeGate", [](GameObject& root) {
    GameObject* gateObject = Child(root, "Gate");
    auto* gate = gateObject->AddComponent<PowerUpProgressiveBowUpgrade>();
    GateBody(*gateObject, *gate);
    // The counts belong together: five bows have four steps between neighbours, matched by four
    // fills and four stars. The checker below gets five icons as well, so a change in the number
    // of bows touches all of these loops.
    for (int k = 0; k < 4; ++k) gate->fillImages.emplace_back(Child(*gateObject, "StepFill")->AddComponent<Image>());
    for (int k = 0; k < 5; ++k) gate->bowImages.emplace_back(Child(*gateObject, "Bow"));
    for (int k = 0; k < 4; ++k) gate->completedStarSprites.emplace_back(Child(*gateObject, "Star"));
    // The upgrade itself rides on the gate's pass: a bow tier up.
    gate->powerUp = Ref<PowerUpSingle>(Single(*gateObject, Type::BowLevelUp));
    // Its icons show the line-up's bow tier; the gate goes once the line-up holds the top bow.
    auto* checker = gateObject->AddComponent<FillerBowUpgradeGateChecker>();
    for (int k = 0; k < 5; ++k) checker->bowIconImages.emplace_back(Child(*gateObject, "BowIcon", Vector3(0.f, 3.2f, 0.f)));
    checker->upgradeIcon = Ref<GameObject>(Child(*gateObject, "UpgradeIcon", Vector3(0.f, 3.8f, 0.f)));
    // Points at the root and not at gateObject, because the blocker is a sibling of the gate;
    // removing the gate object alone would leave the blocker standing.
    checker->gate2destroy = Ref<GameObject>(&root);
    gateObject->AddComponent<BowLevelFetcher>()->upgradeChecker = Ref<FillerBowUpgradeGateChecker>(checker);
    Blocker(root);
  });
  Add("GateMoney", [](GameObject& root) {
    auto* gate = root.AddComponent<GateMoney>();
    GateBody(root, *gate);
    gate->greenObjs.emplace_back(Child(root, "Green"));
    gate->redObjs.emplace_back(Child(root, "Red"));
  });
  Add("DoorStation", DoorStation);
  Add("Dartboard", [](GameObject& root) { Dartboard(root, 30.f); });
  Add("DartStack", [](GameObject& root) {
    auto* stack = root.AddComponent<DartTargetStack>();
    // Slots stand at y = 0, 2.5 and 5. A board's box is 2 high around its own centre, so the first
    // covers -1 to 1 and the next 1.5 to 3.5, with 0.5 between them. Each board is a child of its
    // slot, so moving the slot carries the board along.
    for (int k = 0; k < 3; ++k) {
      GameObject* slot = Child(root, "Slot", Vector3(0.f, 2.5f * static_cast<float>(k), 0.f));
      GameObject* boardObject = Child(*slot, "Board");
      DartTargetStack::SubDartTarget target;
      target.parent = Ref<Transform>(slot->transform());
      target.dartboard = Ref<ProgressivePowerupDartboard>(Dartboard(*boardObject, 15.f));
      stack->targets.push_back(target);
    }
    stack->checkObject = Ref<GameObject>(Child(root, "Check"));
    stack->checkObject->SetActive(false);
  });
  Add("DartColumns", [](GameObject& root) {
    auto* holder = root.AddComponent<OneHitDartsHolder>();
    holder->onCollectStartPositionReferance = Ref<Transform>(Child(root, "BeltStart", Vector3(6.f, 0.f, 0.f))->transform());
    holder->hopTrigger = Ref<GameObject>(Child(root, "HopTrigger"));
    Child(root, "Check")->AddComponent<CheckObjectReference>();
    for (float x : {-2.f, 2.f}) {
      GameObject* columnObject = Child(root, "Column", Vector3(x, 0.f, 0.f));
      auto* column = columnObject->AddComponent<OneHitDartColumn>();
      column->oneHitDartsHolder = Ref<OneHitDartsHolder>(holder);
      // One box serves the whole column. With a depth of 3 and a centre at z = 1 it covers z =
      // -0.5 to 2.5, half a unit beyond the boards at 0, 1 and 2. If the number of boards changes,
      // the depth and the centre must change too.
      column->collider = Ref<Collider>(Trigger(*columnObject, Vector3(1.5f, 1.5f, 3.f), Vector3(0.f, 1.f, 1.f)));
      for (int k = 0; k < 3; ++k)
        column->dartboardTransforms.emplace_back(Child(*columnObject, "Board", Vector3(0.f, 1.f, static_cast<float>(k)))->transform());
      auto* pool = Child(*columnObject, "HitEffects")->AddComponent<LocalParticlePool>();
      for (int k = 0; k < 2; ++k) pool->particleObjects.emplace_back(Child(*pool->gameObject(), "Effect"));
      column->hitParticlePool = Ref<LocalParticlePool>(pool);
    }
  });
  Add("Hex", Hex);
  Add("HexField", [](GameObject& root) {
    auto* field = root.AddComponent<HexGroupCreator>();
    field->hexTemplate = "Hex";
    field->countInterval = {5, 30};
    field->xCount = 4;
    field->zCounts = {3, 4};
    // The hex trigger is 1.5 wide, so a step of 1.6 leaves 0.1 between neighbours. Widening the
    // box in Hex means raising both steps here.
    field->xStep = 1.6f;
    field->zStep = 1.6f;
    field->sameZCountDeviationRange = {0.9f, 1.1f};
  });
  Add("BoxStack", [](GameObject& root) {
    auto* stack = root.AddComponent<BoxStack>();
    // Boxes 1 high sit 1 apart, so they touch without a gap. The label at z = -0.6 floats 0.1 in
    // front of the box face, which is at -0.5.
    for (int k = 0; k < 3; ++k) {
      GameObject* box = Child(root, "Box", Vector3(0.f, 1.f * static_cast<float>(k), 0.f));
      auto* element = box->AddComponent<PowerUpHitSideStackElement>();
      element->health = 10;
      element->healthTexts.emplace_back(Label(*box, Vector3(0.f, 0.5f, -0.6f)));
      Trigger(*box, Vector3(1.f, 1.f, 1.f));
    }
    // The reward hangs on the stack's root and not on a box, so it does not depend on any single
    // box still being there.
    stack->powerUpOnDestroyed = Ref<PowerUpSingle>(Single(root, Type::FireRate, 20));
  });
  Add("MoneyPickup", [](GameObject& root) {
    // Not made kinematic, unlike the blocker pieces, because the money sack names this template as
    // the thing it throws.
    root.AddComponent<Rigidbody>();
    Trigger(root, Vector3(0.5f, 0.5f, 0.5f));
  });
  Add("MoneySack", [](GameObject& root) {
    auto* sack = root.AddComponent<MoneySackHittable>();
    sack->money2throwTemplate = "MoneyPickup";
    sack->hasLife = true;
    sack->col = Ref<Collider>(Trigger(root, Vector3(1.2f, 1.5f, 1.2f), Vector3(0.f, 0.75f, 0.f)));
    auto* pool = Child(root, "HitEffects")->AddComponent<LocalParticlePool>();
    for (int k = 0; k < 2; ++k) pool->particleObjects.emplace_back(Child(*pool->gameObject(), "Effect"));
    sack->particlePool = Ref<LocalParticlePool>(pool);
  });
  Add("MysteryBox", [](GameObject& root) {
    auto* box = root.AddComponent<InRunnerMysteryBox>();
    GameObject* bar = Child(root, "HealthBar", Vector3(0.f, 1.5f, 0.f));
    box->healthBarFill = Ref<Image>(Child(*bar, "Fill")->AddComponent<Image>());
    for (const char* inside : {"Coins", "Gift"}) {
      GameObject* object = Child(root, inside);
      // Both contents start inactive, so neither shows when the box is built; the pool still holds
      // references to them.
      object->SetActive(false);
      box->objectCreatePool.emplace_back(object);
    }
    Trigger(root, Vector3(1.f, 1.f, 1.f), Vector3(0.f, 0.5f, 0.f));
  });
  Add("Shield", [](GameObject& root) {
    auto* shield = root.AddComponent<SheildBehaviour>();
    shield->healthText = Ref<Text>(Label(root, Vector3(0.f, 0.5f, -0.2f)));
    shield->col = Ref<Collider>(Trigger(root, Vector3(1.5f, 1.5f, 0.2f), Vector3(0.f, 1.f, 0.f)));
    // Comes last so that the count is set on a shield that already has its label and collider.
    shield->SetCount(5);
  });
  Add("PoleAndGlove", [](GameObject& root) {
    GameObject* poleObject = Child(root, "Pole");
    auto* pole = poleObject->AddComponent<StickableRotatingPole>();
    GameObject* turning = Child(*poleObject, "Turning");
    pole->turningTransform = Ref<Transform>(turning->transform());
    Trigger(*poleObject, Vector3(0.6f, 4.f, 0.6f), Vector3(0.f, 2.f, 0.f));
    for (float x : {0.8f, -0.8f}) {
      // The plates hang on the turning part, not on the pole itself, so they swing round with it,
      // while the pole's own trigger box stays still.
      GameObject* plate = Child(*turning, "Plate", Vector3(x, 2.f, 0.f));
      auto* target = plate->AddComponent<StickableRotatingPoleTarget>();
      target->closedLocalEuler = Vector3(0.f, 90.f, 0.f);
      target->hitParticle = Ref<GameObject>(Child(*plate, "Hit"));
      pole->poleTargets.emplace_back(target);
    }
    GameObject* max = Child(*poleObject, "Full");
    pole->maxObjs.emplace_back(max);
    GameObject* gloveRig = Child(root, "GloveRig", Vector3(3.f, 1.f, 0.f));
    auto* rig = gloveRig->AddComponent<PercentageSubsciberPunchingGlove>();
    // The sliding gate below holds a reference to this same pole, so one pole feeds both the glove
    // and the gate. That is why the pole is built before either of them.
    rig->pole = Ref<StickableRotatingPole>(pole);
    rig->poleTransform = Ref<Transform>(poleObject->transform());
    rig->springTransform = Ref<Transform>(Child(*gloveRig, "Spring")->transform());
    GameObject* glove = Child(*gloveRig, "Glove", Vector3(1.f, 0.f, 0.f));
    auto* punch = glove->AddComponent<PunchingGlove>();
    punch->collisionListener = Ref<CollisionListener>(glove->AddComponent<CollisionListener>());
    punch->forceDirection = Ref<Transform>(glove->transform());
    glove->AddComponent<Rigidbody>()->SetIsKinematic(true);
    // Added directly and not through Trigger(), so the box is not flagged as a trigger: the glove
    // is meant to collide, and its CollisionListener sits on the same object.
    glove->AddComponent<BoxCollider>()->SetSize(Vector3(1.f, 1.f, 1.f));
    rig->punchingGlove = Ref<PunchingGlove>(punch);
    // The marker positions are children of the rig and not of the glove, so they stay put while
    // the glove moves. From rest at x = 1 to the compressed marker at 0.3 the glove travels 0.7.
    rig->maxCompressedPosition = Ref<Transform>(Child(*gloveRig, "Compressed", Vector3(0.3f, 0.f, 0.f))->transform());
    rig->releaseTargetPosition = Ref<Transform>(Child(*gloveRig, "Release", Vector3(0.f, 0.f, -4.f))->transform());
    GameObject* gateObject = Child(root, "SlidingGate", Vector3(-3.f, 0.f, 2.f));
    auto* gate = gateObject->AddComponent<PercentageSubscriberGateVerticalMultiShoot>();
    GateBody(*gateObject, *gate);
    gate->pole = Ref<StickableRotatingPole>(pole);
    gate->movingTransform = Ref<Transform>(Child(*gateObject, "Slider")->transform());
    gate->endLocalPositionOffset = Vector3(0.f, 3.f, 0.f);
    for (Type type : {Type::X2, Type::X3, Type::X4}) {
      PercentageSubscriberGateVerticalMultiShoot::Step step;
      step.img = Ref<Image>(Child(*gateObject, "StepFill")->AddComponent<Image>());
      step.single = Ref<PowerUpSingle>(Single(*gateObject, type));
      gate->powerUps.push_back(step);
    }
  });
  Add("RotatingPlatform", [](GameObject& root) {
    auto* platform = root.AddComponent<CircleRoadBehaviour>();
    platform->rotatingPlatform = Ref<Transform>(Child(root, "Platform")->transform());
  });
  // Pads and volumes across the run line (8 wide), reacting to the player's layer.
  Add("SlowArea", [](GameObject& root) {
    auto* area = root.AddComponent<TriggerSpeedChanger>();
    // The layer is copied when the area is built, so a later change to the variable does not reach
    // areas that already stand. The other pads that set this mask work the same way.
    area->targetLayerMask = TrackServices::Variables().playerLayer;
    area->speedMlp = 0.75f;
    // With a depth of 10 and a centre at z = 5 the volume runs from the root to 10 ahead, so the
    // placed position is where the slowing starts. The other pads are 1 deep and centred on their
    // root.
    Trigger(root, Vector3(8.f, 4.f, 10.f), Vector3(0.f, 2.f, 5.f));
  });
  // The boss push-back booster button: shown as the player nears a classic boss, closed when the
  // shooting phase begins.
  Add("BossPushTrigger", [](GameObject& root) {
    root.AddComponent<TriggerBossPush>()->targetLayerMask = TrackServices::Variables().playerLayer;
    Trigger(root, Vector3(8.f, 4.f, 1.f), Vector3(0.f, 2.f, 0.f));
  });
  Add("BossPushCloseTrigger", [](GameObject& root) {
    root.AddComponent<TriggerCloseBossPush>()->targetLayerMask = TrackServices::Variables().playerLayer;
    Trigger(root, Vector3(8.f, 4.f, 1.f), Vector3(0.f, 2.f, 0.f));
  });
  Add("FogArea", [](GameObject& root) {
    auto* fog = root.AddComponent<TriggerFogSetter>();
    fog->targetLayerMask = TrackServices::Variables().playerLayer;
    fog->newStart = 25.f;
    fog->newEnd = 140.f;
    Trigger(root, Vector3(8.f, 4.f, 1.f), Vector3(0.f, 2.f, 0.f));
  });
  // A pad that pops a fire-rate gate out of the ground 12 ahead.
  Add("PopupGatePad", [](GameObject& root) {
    auto* pad = root.AddComponent<GroundPopupGateTrigger>();
    pad->useCustomGate = true;
    // The gate is named, not built, here; only the spot where it is to appear is part of the pad.
    pad->customGateTemplate = "FireRateGate";
    pad->poppedGateReference = Ref<Transform>(Child(root, "GateSpot", Vector3(0.f, 0.f, 12.f))->transform());
    Trigger(root, Vector3(8.f, 4.f, 1.f), Vector3(0.f, 2.f, 0.f));
  });
  // A pad that swaps the two gates standing 14 ahead, left and right.
  Add("SwitchGatesPad", [](GameObject& root) {
    auto* pad = root.AddComponent<SwitchGateTrigger>();
    GameObject* left = Templates::Instantiate("FireRateGate", root.transform());
    GameObject* right = Templates::Instantiate("MoneyGate", root.transform());
    // Both templates must be registered before a pad is built. If either cannot be made, the pad
    // is given no gates but still gets its trigger. At x = -2.5 and 2.5 the 4 wide gates cover
    // -4.5 to -0.5 and 0.5 to 4.5.
    if (left && right) {
      left->transform()->SetLocalPosition(Vector3(-2.5f, 0.f, 14.f));
      right->transform()->SetLocalPosition(Vector3(2.5f, 0.f, 14.f));
      pad->SetGates(left->transform(), right->transform());
    }
    Trigger(root, Vector3(8.f, 4.f, 1.f), Vector3(0.f, 2.f, 0.f));
  });
  // A wall standing 14 ahead that sinks into the ground as the player comes.
  Add("DropWall", [](GameObject& root) {
    auto* drop = root.AddComponent<TriggerMoveYWall>();
    drop->targetLayerMask = TrackServices::Variables().playerLayer;
    GameObject* wall = Child(root, "Wall", Vector3(0.f, 0.f, 14.f));
    drop->wall = Ref<Transform>(wall->transform());
    // This is a full local position, not an offset: x and z repeat the wall's own so that it sinks
    // straight down. Moving the wall to another z means changing the 14 in both places.
    drop->wallLocalTargetPos = Vector3(0.f, -4.f, 14.f);
    Trigger(root, Vector3(8.f, 4.f, 1.f), Vector3(0.f, 2.f, 0.f));
  });
  // A pad that reveals a money gate 14 ahead, hidden until the player runs over it.
  Add("RevealPad", [](GameObject& root) {
    auto* pad = root.AddComponent<ActivatorTrigger>();
    if (GameObject* gate = Templates::Instantiate("MoneyGate", root.transform())) {
      gate->transform()->SetLocalPosition(Vector3(0.f, 0.f, 14.f));
      // Only the gate is switched off. The trigger sits on the root, which stays active, so the
      // pad can still be run over and bring the gate back through objectsToActivate.
      gate->SetActive(false);
      pad->objectsToActivate.emplace_back(gate);
    }
    Trigger(root, Vector3(8.f, 4.f, 1.f), Vector3(0.f, 2.f, 0.f));
  });
  Add("RollReward", [](GameObject& root) {
    auto* roll = root.AddComponent<RollRewardMaster>();
    roll->rollDeformer = Ref<Transform>(Child(root, "Deformer")->transform());
    roll->rollEndReference = Ref<Transform>(Child(root, "RollEnd", Vector3(0.f, 0.f, 6.f))->transform());
    roll->textMesh = Ref<Text>(Label(root, Vector3(0.f, 1.5f, 0.f)));
    // The gift lies at z = 6, the same place as the RollEnd marker, so the two distances should be
    // changed together.
    roll->playerCollectible = Ref<PlayerCollectible>(Child(root, "Gift", Vector3(0.f, 0.f, 6.f))->AddComponent<PlayerCollectible>());
    Trigger(root, Vector3(3.f, 1.f, 1.f), Vector3(0.f, 0.5f, 0.f));
  });
}

}  // namespace quiver
