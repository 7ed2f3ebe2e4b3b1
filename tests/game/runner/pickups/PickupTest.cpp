/*
 * Checks that coins, gifts and released pickups pay out once, that a chest sends the player on
 * when its pieces are gone, and that a pet can be switched on and stored. The fixture creates the
 * shared managers and registers coin and gift templates whose lambdas wire each spawned piece to
 * the counter. Tests then spawn pieces and simulate long enough for their delayed collection to
 * end. Coins go to the in-game container while isInGame is set and to the total otherwise.
 */
#include <gtest/gtest.h>

#include <vector>

#include "core/base/UtilityRoutines.h"
#include "engine/physics/Rigidbody.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/physics/SphereCollider.h"
#include "engine/runtime/Engine.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Templates.h"
#include "game/common/GameStates.h"
#include "game/common/GameVariablesController.h"
#include "game/economy/CurrencyManager.h"
#include "game/runner/ChestHolder.h"
#include "game/runner/CollectibleGift.h"
#include "game/runner/CrazyMoney.h"
#include "game/runner/PetManager.h"
#include "game/runner/PlayerCollectible.h"
#include "game/runner/PlayerMovementController.h"

namespace {

using namespace engine;
using namespace quiver;

class Pickups : public ::testing::Test {
 protected:
  Engine engine;
  GameStates* states = nullptr;
  CurrencyManager* currency = nullptr;
  Transform* counter = nullptr;
  PlayerMovementController* player = nullptr;
  int gifts = 0;

  void SetUp() override {
    GameObject::Create("routines")->AddComponent<UtilityRoutines>();
    states = GameObject::Create("states")->AddComponent<GameStates>();
    states->CurrentState = GameState::Runner;
    states->isInGame = true;
    currency = GameObject::Create("currency")->AddComponent<CurrencyManager>();
    counter = GameObject::Create("counter")->transform();
    counter->SetPosition(Vector3(0, 10, 0));
    player = GameObject::Create("player")->AddComponent<PlayerMovementController>();
    // The lambda holds this fixture, which lasts for one test; the next SetUp registers the name
    // again with its own fixture and counter.
    Templates::Register("TestCoin", [this](GameObject& root) {
      auto* coin = root.AddComponent<CrazyMoney>();
      coin->rb = Ref<Rigidbody>(root.AddComponent<Rigidbody>());
      coin->collectTarget = Ref<Transform>(counter);
    });
    Templates::Register("TestGift", [this](GameObject& root) {
      auto* gift = root.AddComponent<CollectibleGift>();
      gift->rb = Ref<Rigidbody>(root.AddComponent<Rigidbody>());
      gift->collectTarget = Ref<Transform>(counter);
      gift->gainMoney = 1;
      // Adds up the reported amounts. With gainMoney at 1, the sum equals the number of gifts
      // gained.
      gift->onGiftGained.Add(gift, [this](int n) { gifts += n; });
    });
    engine.Tick();
  }
  int InLevel() const { return currency->inGameCoinContainer.currentPreciseCoin; }
};

TEST_F(Pickups, ACoinIsCreditedOnceWhateverCallsIt) {
  GameObject* o = Templates::Instantiate("TestCoin", Vector3::zero(), Quaternion::identity(), nullptr);
  auto* coin = o->GetComponent<CrazyMoney>();
  coin->Init(Vector3::up() * 0.2f, 0.1f);
  // Two direct calls and the suction started by Init all try to collect the same coin; crediting
  // each would give 30 instead of 10.
  coin->GetCollected();
  coin->GetCollected();
  engine.Simulate(3.0);  // its delayed suction finds it collected, or gone
  EXPECT_EQ(InLevel(), 10);

  states->isInGame = false;  // before the level's start event: the total
  o = Templates::Instantiate("TestCoin", Vector3::zero(), Quaternion::identity(), nullptr);
  // Nobody calls GetCollected here, so the credit has to come from the suction that Init starts.
  o->GetComponent<CrazyMoney>()->Init(Vector3::zero(), 0.1f);
  engine.Simulate(3.0);
  EXPECT_EQ(currency->totalCoinContainer.currentPreciseCoin, 10);
  // Still the 10 of the first coin: the second went to the total alone.
  EXPECT_EQ(InLevel(), 10);
}

TEST_F(Pickups, AChestBurstsItsPacksAndLetsThePlayerRunOnAfterTheLast) {
  auto* chest = GameObject::Create("chest")->AddComponent<ChestHolder>();
  // These names must match the templates registered in SetUp.
  chest->moneyTemplate = "TestCoin";
  chest->giftTemplate = "TestGift";
  // Five coins of 10 and two gifts make the seven pieces, 50 coins and 2 gifts expected below.
  chest->spawnPacks = {{ChestHolder::ChestCollectibleType::MONEY, 5}, {ChestHolder::ChestCollectibleType::GIFT, 2}};
  chest->startFollow = true;
  // Equal ends leave a single start speed, so the timing does not hang on a random draw.
  chest->startSpeedRange = Vector2(5.f, 5.f);
  // Starting from 0 makes the later 8 attributable to the chest.
  player->targetSpeed = 0.f;
  chest->ExternalTrigger();
  engine.Simulate(2.5);
  EXPECT_EQ(chest->spawned, 7);
  EXPECT_FLOAT_EQ(player->targetSpeed, 0.f) << "the pieces are still out";
  engine.Simulate(6.0);
  EXPECT_EQ(InLevel(), 50);
  EXPECT_EQ(gifts, 2);
  EXPECT_TRUE(chest->aliveMoneys.empty());
  EXPECT_FLOAT_EQ(player->targetSpeed, 8.f);
  EXPECT_EQ(chest->spawnPacks[0].spawnCount, 5) << "the packs keep their counts";
}

TEST_F(Pickups, AChestThatSpawnsNothingStillLetsThePlayerOn) {
  auto* chest = GameObject::Create("chest")->AddComponent<ChestHolder>();
  // With no pieces there is no last collection to set the player going, so the chest must do it
  // without one. The template names stay unset because nothing is spawned.
  chest->spawnPacks = {{ChestHolder::ChestCollectibleType::MONEY, 0}};
  chest->startFollow = true;
  player->targetSpeed = 0.f;
  chest->ExternalTrigger();
  engine.Simulate(1.5);
  EXPECT_FLOAT_EQ(player->targetSpeed, 8.f);
}

TEST_F(Pickups, AReleasedPickupGivesItsCoinsOnceOnTouch) {
  auto* vars = GameObject::Create("vars")->AddComponent<GameVariablesController>();
  // playerLayer is a bit mask while SetLayer takes an index, so bit 3 here belongs to layer 3
  // below.
  vars->playerLayer = 1 << 3;
  GameObject* o = GameObject::Create("pickup");
  auto* pickup = o->AddComponent<PlayerCollectible>();
  pickup->rb = Ref<Rigidbody>(o->AddComponent<Rigidbody>());
  pickup->intField = 25;
  engine.Tick();
  GameObject* body = GameObject::Create("playerBody");
  body->SetLayer(3);
  Collider* playerCol = body->AddComponent<SphereCollider>();
  // The trigger is called by hand, so the test does not depend on physics contacts. A touch before
  // Release must neither pay nor use the pickup up.
  pickup->OnTriggerEnter(playerCol);
  EXPECT_EQ(InLevel(), 0) << "not released yet";
  pickup->Release();
  pickup->OnTriggerEnter(playerCol);
  // A second touch after the release would bring the sum to 50 if it paid again.
  pickup->OnTriggerEnter(playerCol);
  EXPECT_EQ(InLevel(), 25);
}

TEST_F(Pickups, APetPickupActivatesThePetOnce) {
  GameObject* managerObj = GameObject::Create("pets");
  auto* pets = managerObj->AddComponent<PetManager>();
  GameObject* pet = GameObject::Create("pet");
  pets->petObject = Ref<GameObject>(pet);
  engine.Tick();
  pets->ActivatePet();
  EXPECT_TRUE(pet->activeSelf());
  EXPECT_TRUE(pets->IsPetActive());
  // The permanent pet is recorded in PlayerPrefs. The read falls back to 0, so a 1 means that the
  // key was really written.
  pets->GetPermanentPet();
  EXPECT_EQ(PlayerPrefs::GetInt(PetManager::PermanentPetDataName, 0), 1);
}

}  // namespace
