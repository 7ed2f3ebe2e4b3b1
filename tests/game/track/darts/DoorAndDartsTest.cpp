/*
 * Runs the door station, the boards that charge it and the particle ring through simulated frames,
 * checking arrow counts, opened doors and what goes back to the pool. The fixture first creates
 * the shared services: a routine runner, the dart variables and an arrow pool. Stations and boards
 * are built inactive, wired, then activated and stepped, so their startup meets complete
 * references. Boards get no reference to the station they charge, so the holder's static instance
 * is cleared around each test and before a loop pass builds another station.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "core/base/UtilityRoutines.h"
#include "game/runner/ObjectPoolerBullet.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/runtime/Engine.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Templates.h"
#include "engine/ui/Text.h"
#include "game/runner/BulletInGame.h"
#include "game/track/GlobalDartVariables.h"
#include "game/track/LocalParticlePool.h"
#include "game/track/OneHitDartColumn.h"
#include "game/track/OneHitDartsHolder.h"
#include "game/track/ProgressedPowerupDoorHolder.h"
#include "game/track/ProgressivePowerupDartboard.h"
#include "game/track/TripleDoorUpgradeSettings.h"
#include "tests/game/track/powerups/FakeLineUp.h"

namespace quiver {
namespace {

using engine::GameObject;
using engine::Ref;
using engine::Vector3;
using Type = PowerUpSingle::PowerUpType;

// Members are constructed in declaration order and destroyed in reverse, so the engine exists
// before the line-up and outlives it.
class DoorAndDartsTest : public ::testing::Test {
 protected:
  engine::Engine engine;
  testing_track::FakeLineUp lineUp;
  ObjectPoolerBullet* arrows = nullptr;

  void SetUp() override {
    // The boost test stores dart_door_level_boost. Wiping the preferences first keeps a stored
    // boost from raising the door types that other tests expect.
    engine::PlayerPrefs::DeleteAll();
    ProgressedPowerupDoorHolder::ClearInstance();
    engine::Templates::Register("BigArrow", [](GameObject&) {});
    GameObject::Create("routines")->AddComponent<UtilityRoutines>();
    GameObject::Create("darts")->AddComponent<GlobalDartVariables>();
    GameObject* pool = GameObject::Create("arrows");
    // The pool stays inactive until bulletParentCount is 0, so it starts with no arrows of its
    // own. Later queue sizes then count only the arrows that boards handed back.
    pool->SetActive(false);
    arrows = pool->AddComponent<ObjectPoolerBullet>();
    arrows->bulletParentCount = 0;
    pool->SetActive(true);
  }
  void TearDown() override { ProgressedPowerupDoorHolder::ClearInstance(); }

  // Builds a complete station at depth z and returns it after one frame. Doors keep the order of
  // doorTypes, so with the defaults powerupSingles[1] is the X3 door. The big arrow row runs
  // between two markers 11 units apart.
  ProgressedPowerupDoorHolder* Station(float z, std::vector<Type> doorTypes = {Type::X2, Type::X3, Type::X4}) {
    GameObject* object = GameObject::Create("station");
    object->SetActive(false);
    object->transform()->SetPosition(Vector3(0, 0, z));
    auto* holder = object->AddComponent<ProgressedPowerupDoorHolder>();
    GameObject* first = GameObject::Create("first", object->transform());
    GameObject* last = GameObject::Create("last", object->transform());
    last->transform()->SetLocalPosition(Vector3(11, 0, 0));
    holder->firstArrowPositionRef = Ref<engine::Transform>(first->transform());
    holder->lastArrowPositionRef = Ref<engine::Transform>(last->transform());
    holder->bigArrowTemplate = "BigArrow";
    for (Type type : doorTypes) {
      GameObject* door = GameObject::Create("door", object->transform());
      GameObject::Create("label", door->transform())->AddComponent<engine::Text>();
      GameObject::Create("power", door->transform())->AddComponent<PowerUpSingle>()->CurrentType = type;
      holder->doors2unlock.emplace_back(door);
    }
    // Activation waits until the markers, template and doors are set, and the frame after it lets
    // startup finish before a caller loads arrows.
    object->SetActive(true);
    engine.StepFrames(1);
    return holder;
  }

  BulletInGame* Arrow() {
    auto* arrow = GameObject::Create("arrow")->AddComponent<BulletInGame>();
    return arrow;
  }
  // Counts the doors that are switched on; an empty reference counts as closed.
  int Open(ProgressedPowerupDoorHolder* h) {
    return static_cast<int>(std::count_if(h->doors2unlock.begin(), h->doors2unlock.end(),
                                          [](const Ref<GameObject>& d) { return d && d->activeSelf(); }));
  }
};

// The expected values fit a full row of 12 big arrows at 50: 17 * 12 / 50 = 4.08 shows 4, and 34
// gives 8.16 and shows 8. A charge of 1 still shows one arrow, and 0 shows none. Doors open at
// each third of 50, about 16.7, so 17 opens one and 34 two. A charge of 100 keeps its full count
// while the row and the doors stop at their maximum.
TEST_F(DoorAndDartsTest, ChargeBuildsTheRowAndUnlocksDoorsByThirds) {
  struct Case {
    int charge;
    size_t bigArrows;
    int doors;
  };
  for (const Case c : {Case{1, 1, 0}, Case{17, 4, 1}, Case{34, 8, 2}, Case{50, 12, 3}, Case{100, 12, 3}, Case{0, 0, 0}}) {
    // Each case needs a fresh station with no charge, and the instance left by the previous pass
    // must not stand in for it.
    ProgressedPowerupDoorHolder::ClearInstance();
    ProgressedPowerupDoorHolder* holder = Station(100);
    holder->LoadArrows(c.charge);
    engine.Simulate(3.0);
    EXPECT_EQ(holder->currentArrowCount, c.charge);
    EXPECT_EQ(holder->bigArrowModels.size(), c.bigArrows) << c.charge;
    EXPECT_EQ(Open(holder), c.doors) << c.charge;
    // The frame after Destroy lets the removal complete before the next case builds its station.
    engine::Object::Destroy(holder->gameObject());
    engine.StepFrames(1);
  }
}

// If the load step were taken as a tenth of the rate in whole numbers, 5 would give 0 and the
// loading would never advance. All three arrows must still arrive and amount must run down to 0.
TEST_F(DoorAndDartsTest, ASlowLoadRateStillEnds) {
  ProgressedPowerupDoorHolder* holder = Station(100);
  holder->arrowLoadPerSecond = 5;  // a tenth of it is 0
  holder->LoadArrows(3);
  engine.Simulate(1.0);
  EXPECT_EQ(holder->currentArrowCount, 3);
  EXPECT_EQ(holder->amount, 0);
}

// With 12 big arrows and three doors each door owns four, so the middle door takes indices 4 to 7.
// Being an X3 door, it sets the line-up to 3 arrows.
TEST_F(DoorAndDartsTest, CollectingADoorTakesItsThirdClosesTheOthersAndCollapses) {
  ProgressedPowerupDoorHolder* holder = Station(100);
  holder->LoadArrows(50);
  engine.Simulate(3.0);
  ASSERT_EQ(Open(holder), 3);
  holder->powerupSingles[1]->GetCollected();
  EXPECT_EQ(lineUp.arrows, 3);
  // The taken indices and the closed neighbours are checked before another frame runs, so
  // collecting has to settle them at once. Only the flight and the collapse need simulated time.
  EXPECT_EQ(holder->takenBigArrowValues, (std::vector<int32_t>{4, 5, 6, 7}));
  EXPECT_FALSE(holder->powerupSingles[0]->collectible);
  EXPECT_FALSE(holder->powerupSingles[2]->collectible);
  engine.Simulate(1.0);
  int shown = 0;
  // A big arrow counts as gone whether it was destroyed or merely switched off.
  for (const auto& arrow : holder->bigArrowModels) shown += arrow && arrow->gameObject()->activeSelf() ? 1 : 0;
  EXPECT_EQ(shown, 0) << "the taken third flew to the player, the rest collapsed";
}

// Each case starts from an X4 door: boost 1 makes it X5 and boost 2 makes it X6, with the label
// following. The gradient comes from fillGradientColor1 for boost 1 and from fillGradientColor1Son
// for boost 2.
TEST_F(DoorAndDartsTest, TheStoredBoostRaisesEveryDoorAndPicksTheGradientByRounds) {
  auto* settings = GameObject::Create("settings")->AddComponent<TripleDoorUpgradeSettings>();
  settings->fillGradientColor1 = engine::Color(1, 0, 0, 1);
  settings->fillGradientColor1Son = engine::Color(0, 1, 0, 1);
  struct Case {
    int boost;
    Type x4Becomes;
    const char* label;
    engine::Color gradient;
  };
  for (const Case c : {Case{1, Type::X5, "PENTA", engine::Color(1, 0, 0, 1)}, Case{2, Type::X6, "HEXA", engine::Color(0, 1, 0, 1)}}) {
    ProgressedPowerupDoorHolder::ClearInstance();
    // The boost is stored before the station exists, so its startup finds the value.
    engine::PlayerPrefs::SetInt("dart_door_level_boost", c.boost);
    GameObject* gradientObject = GameObject::Create("bar");
    auto* gradient = gradientObject->AddComponent<UIGradient>();
    GameObject* object = GameObject::Create("station");
    object->SetActive(false);
    // Built by hand instead of through Station, because fillGradient has to be set before
    // activation and the label is needed for the check.
    auto* holder = object->AddComponent<ProgressedPowerupDoorHolder>();
    holder->fillGradient = Ref<UIGradient>(gradient);
    GameObject* door = GameObject::Create("door", object->transform());
    auto* label = GameObject::Create("label", door->transform())->AddComponent<engine::Text>();
    GameObject::Create("power", door->transform())->AddComponent<PowerUpSingle>()->CurrentType = Type::X4;
    holder->doors2unlock.emplace_back(door);
    object->SetActive(true);
    engine.StepFrames(1);
    EXPECT_EQ(holder->powerupSingles[0]->CurrentType, c.x4Becomes);
    EXPECT_EQ(label->text(), c.label);
    EXPECT_EQ(gradient->color1, c.gradient) << "boost " << c.boost;
  }
}

// The board has room for 3 arrows and a multiplier of 2, so the station must receive 3 * 2 = 6.
// The count text shows the room left, from 3 down to 0.
TEST_F(DoorAndDartsTest, AFullBoardRidesToTheStationAndReturnsEveryArrowToThePool) {
  ProgressedPowerupDoorHolder* holder = Station(60);
  GameObject* boardObject = GameObject::Create("board");
  boardObject->SetActive(false);
  GameObject* hub = GameObject::Create("hub", boardObject->transform());
  GameObject::Create("mesh", hub->transform());
  GameObject* plate = GameObject::Create("plate", boardObject->transform());
  auto* count = GameObject::Create("count", plate->transform())->AddComponent<engine::Text>();
  auto* board = boardObject->AddComponent<ProgressivePowerupDartboard>();
  board->arrowCapasity = 3;
  board->arrowMultiplier = 2;
  board->countBoard = Ref<engine::Text>(count);
  boardObject->SetActive(true);
  engine.StepFrames(1);
  EXPECT_EQ(count->text(), "3");
  std::vector<BulletInGame*> stuck;
  // The third arrow fills the board. The fourth must not raise arrowCount, yet it still has to
  // reach the pool, which is why four arrows are expected there and not three.
  for (int k = 0; k < 4; ++k) {
    stuck.push_back(Arrow());
    board->Stick(stuck.back(), nullptr, Vector3(), Vector3());
  }
  EXPECT_EQ(board->arrowCount, 3) << "the fourth arrow finds the board leaving";
  EXPECT_EQ(count->text(), "0");
  // The reference turns false once the board is destroyed, so it can be tested after the ride when
  // the raw pointer may no longer be used.
  Ref<ProgressivePowerupDartboard> alive(board);
  engine.Simulate(15.0);
  EXPECT_FALSE(alive);
  EXPECT_EQ(holder->currentArrowCount, 6) << "a filled board charges arrowMultiplier x its arrows";
  EXPECT_EQ(arrows->bulletParrentQueue.size(), 4u) << "every stuck arrow is back in the pool";
}

// Three boards bring the station 30 arrows, 10 for each board. The holder has a single column, so
// completedCount reaches 1 and the checkmark shows once that column is empty.
TEST_F(DoorAndDartsTest, AColumnSendsOneBoardPerArrowAndReportsOnceEmpty) {
  ProgressedPowerupDoorHolder* holder = Station(60);
  auto* darts = GameObject::Create("holder")->AddComponent<OneHitDartsHolder>();
  GameObject* check = GameObject::Create("check", darts->transform());
  darts->checkmark = Ref<GameObject>(check);
  GameObject* columnObject = GameObject::Create("column");
  columnObject->SetActive(false);
  auto* column = columnObject->AddComponent<OneHitDartColumn>();
  column->oneHitDartsHolder = Ref<OneHitDartsHolder>(darts);
  for (int k = 0; k < 3; ++k) {
    GameObject* b = GameObject::Create("b", columnObject->transform());
    b->transform()->SetPosition(Vector3(0, 0, 10.f + k));
    column->dartboardTransforms.emplace_back(b->transform());
  }
  columnObject->SetActive(true);
  engine.StepFrames(1);
  std::vector<BulletInGame*> stuck;
  for (int k = 0; k < 3; ++k) {
    stuck.push_back(Arrow());
    column->Stick(stuck.back(), nullptr, Vector3(), Vector3());
    // The extra arrow is refused rather than stored: the pool ends with 3 arrows, not 6, and no
    // second board leaves early.
    BulletInGame* extra = Arrow();
    column->Stick(extra, nullptr, Vector3(), Vector3());  // while the front board is taken: nothing
    EXPECT_EQ(column->GetStickType(), IStickable::StickType::Destroy);
    // One second lets the next board become the front one before the following arrow arrives.
    engine.Simulate(1.0);
  }
  engine.Simulate(10.0);
  EXPECT_EQ(holder->currentArrowCount, 30);
  EXPECT_EQ(darts->completedCount, 1);
  EXPECT_TRUE(check->activeSelf()) << "the holder's one column is used up";
  EXPECT_EQ(arrows->bulletParrentQueue.size(), 3u);
}

// The refused call within the cooldown must not advance the ring. With two entries, a skipped step
// would make the last call return a again instead of b.
TEST_F(DoorAndDartsTest, TheParticleRingRestartsOnePerCooldownAndReturnsTheOneRestarted) {
  auto* pool = GameObject::Create("ring")->AddComponent<LocalParticlePool>();
  EXPECT_EQ(pool->UseParticle(), nullptr) << "an empty ring gives nothing";
  GameObject* a = GameObject::Create("a");
  GameObject* b = GameObject::Create("b");
  pool->particleObjects = {Ref<GameObject>(a), Ref<GameObject>(b)};
  EXPECT_EQ(pool->UseParticle(), a->transform());
  EXPECT_EQ(pool->UseParticle(), nullptr) << "within the cooldown";
  engine.StepFrames(3);
  EXPECT_EQ(pool->UseParticle(), b->transform());
}

}  // namespace
}  // namespace quiver
