/*
 * Builds the player and the objects the run needs around it, with numbers from the runner content
 * and defaults where a key is absent. PlaceRunner registers the templates first, then makes the
 * shared controllers, the arrow pool, the player, the look points and the pet. Template recipes
 * only run when something instantiates them, so they carry their own copies of the content values.
 * The pool, the player and the pet manager are assembled while inactive and switched on once their
 * fields and references are filled in.
 */
#include "game/scenes/RunnerRecipe.h"

#include <nlohmann/json.hpp>
#include <string>

#include "core/ui/InputController.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/log/Log.h"
#include "engine/resources/JsonRead.h"
#include "engine/resources/Resources.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Templates.h"
#include "engine/spline/SplineFollower.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/WorldText.h"
#include "game/common/GameVariablesController.h"
#include "game/common/IEnemyGroup.h"
#include "game/hud/UIManager.h"
#include "game/runner/ChestHolder.h"
#include "game/runner/CollectibleGift.h"
#include "game/runner/CrazyMoney.h"
#include "game/runner/FPSTutorialController.h"
#include "game/runner/FollowerClimaxNumerator.h"
#include "game/runner/GunChanger.h"
#include "game/runner/LevelEnd.h"
#include "game/runner/LevelEndMiddleGroup.h"
#include "game/runner/LevelEndTreasure.h"
#include "game/runner/MagazineController.h"
#include "game/runner/MultipleShootController.h"
#include "game/runner/ObjectPoolerBullet.h"
#include "game/runner/ObjectsToBeLookedAt.h"
#include "game/runner/PetActivatorTrigger.h"
#include "game/runner/PetFireBehaviour.h"
#include "game/runner/PetFollower.h"
#include "game/runner/PetManager.h"
#include "game/runner/PetProjectileBehaviour.h"
#include "game/runner/PlayerCollect.h"
#include "game/runner/PlayerCollectible.h"
#include "game/runner/PlayerHealthController.h"
#include "game/runner/PlayerMovementController.h"
#include "game/runner/PlayerShooter.h"
#include "game/runner/RunnerTemplates.h"
#include "game/track/TreasureTrigger.h"

using namespace engine;

namespace quiver {

namespace {

// The most arrow bodies runner.json may ask the pool for (each is an object with a body).
constexpr int kMaxArrowBodies = 2000;

// The shooting phase's crosshair on the HUD (its position is in screen pixels), a ring of four
// ticks round a dot; it takes no taps, so aiming can start on it.
Transform* MakeCrosshair() {
  // Without a HUD or its end-game panel this still returns a bare transform with no images, so the
  // shooter gets a crosshair to move in either case. The HUD has to be placed before the runner
  // for the ticks to be made.
  UIManager* ui = UIManager::I();
  GameObject* panel = ui ? ui->endGameUI.get() : nullptr;
  GameObject* crosshair = GameObject::Create("Crosshair", panel ? panel->transform() : nullptr);
  if (!panel) return crosshair->transform();
  crosshair->AddComponent<RectTransform>();
  for (const char* part : {"Dot", "Up", "Down", "Left", "Right"}) {
    GameObject* tick = GameObject::Create(part, crosshair->transform());
    tick->AddComponent<RectTransform>();
    tick->AddComponent<Image>()->SetRaycastTarget(false);
  }
  return crosshair->transform();
}

// Accepts only an array of exactly two numbers: [-2, 3] gives (-2, 3), while a missing key, [1] or
// [1, "a"] gives the whole fallback, never a mix of read and default values.
Vector2 ReadPair(const nlohmann::json& j, const char* key, Vector2 fallback) {
  auto it = j.find(key);
  // The size test must come before the element tests, since indexing a const json array past its
  // end is undefined.
  if (it == j.end() || !it->is_array() || it->size() != 2 || !(*it)[0].is_number() || !(*it)[1].is_number())
    return fallback;
  return Vector2((*it)[0].get<float>(), (*it)[1].get<float>());
}

// The recipes outlive the json passed in, so the content values they need (chest health, wave
// groups, wave speed) are read here once and captured by value. A later change to the content
// object does not reach templates already registered.
void RegisterPickupTemplates(const nlohmann::json& s) {
  const int chestHealth = JsonRead::Get(s, "chestHealth", 30);
  Templates::Register("RunnerCoin", [](GameObject& root) {
    auto* coin = root.AddComponent<CrazyMoney>();
    auto* rb = root.AddComponent<Rigidbody>();
    coin->rb = Ref<Rigidbody>(rb);
  });
  Templates::Register("RunnerGift", [](GameObject& root) {
    auto* gift = root.AddComponent<CollectibleGift>();
    gift->rb = Ref<Rigidbody>(root.AddComponent<Rigidbody>());
    gift->gainMoney = 1;
  });
  // Makes one recipe per pickup kind. The inner lambda copies type and value because both
  // parameters are gone by the time a template is instantiated.
  auto pickup = [](PlayerCollectible::CollectibleType type, int value) {
    return [type, value](GameObject& root) {
      auto* p = root.AddComponent<PlayerCollectible>();
      p->rb = Ref<Rigidbody>(root.AddComponent<Rigidbody>());
      auto* col = root.AddComponent<SphereCollider>();
      // A trigger, so the player passes through the pickup instead of bumping into it.
      col->SetIsTrigger(true);
      col->SetRadius(0.6f);
      p->col = Ref<Collider>(col);
      p->currentType = type;
      p->intField = value;
      p->enabledOnStart = true;
    };
  };
  Templates::Register("RunnerCoinPickup", pickup(PlayerCollectible::CollectibleType::Currency, 10));
  Templates::Register("RunnerBowPickup", pickup(PlayerCollectible::CollectibleType::Gun, 1));
  Templates::Register("RunnerPetPickup", pickup(PlayerCollectible::CollectibleType::Pet, 0));
  // The pet pickup on the track: a volume across the run line with the pickup's model.
  Templates::Register("RunnerPetActivator", [](GameObject& root) {
    auto* volume = root.AddComponent<BoxCollider>();
    volume->SetSize(Vector3(6.f, 3.f, 1.f));
    // Centred at half its height, so the volume stands on the root's origin and reaches from y 0
    // to 3; across the road it covers x -3 to 3.
    volume->SetCenter(Vector3(0.f, 1.5f, 0.f));
    volume->SetIsTrigger(true);
    auto* pad = root.AddComponent<PetActivatorTrigger>();
    GameObject* model = GameObject::Create("PetModel", root.transform());
    model->transform()->SetLocalPosition(Vector3(0.f, 1.f, 0.f));
    pad->petModel = Ref<GameObject>(model);
  });
  // A projectile of the pet's own: a small trigger ball that flies without gravity.
  Templates::Register("RunnerPetProjectile", [](GameObject& root) {
    auto* rb = root.AddComponent<Rigidbody>();
    rb->SetUseGravity(false);
    auto* ball = root.AddComponent<SphereCollider>();
    ball->SetRadius(0.2f);
    ball->SetIsTrigger(true);
    root.AddComponent<PetProjectileBehaviour>()->rigidbody = Ref<Rigidbody>(rb);
  });
  Templates::Register("RunnerBonusChest", [](GameObject& root) {
    auto* chest = root.AddComponent<ChestHolder>();
    // These names must match the coin and gift templates registered above; renaming one there
    // means renaming it here as well.
    chest->moneyTemplate = "RunnerCoin";
    chest->giftTemplate = "RunnerGift";
    chest->spawnPacks = {{ChestHolder::ChestCollectibleType::MONEY, 20}, {ChestHolder::ChestCollectibleType::GIFT, 1}};
    chest->limitGiftWithEmptySpace = true;
  });
  // The level end of the end pieces: the chest ahead, and the treasure trigger before it that stops
  // the run, opens the chest and turns the camera to it. The boss end counts a completed boss level.
  auto levelEnd = [chestHealth](bool bossLevel) {
    // Both level ends share this recipe and differ only in isBossLevel. One chest object is handed
    // to the LevelEnd and to the trigger, so both act on the same treasure.
    return [chestHealth, bossLevel](GameObject& root) {
      auto* end = root.AddComponent<LevelEnd>();
      end->isBossLevel = bossLevel;
      GameObject* chestObj = GameObject::Create("Treasure", root.transform());
      chestObj->transform()->SetLocalPosition(Vector3(0.f, 0.f, 2.f));
      auto* chest = chestObj->AddComponent<LevelEndTreasure>();
      chest->health = chestHealth;
      auto* col = chestObj->AddComponent<BoxCollider>();
      col->SetSize(Vector3(2.f, 2.f, 2.f));
      chest->col = Ref<Collider>(col);
      GameObject* label = GameObject::Create("Count", chestObj->transform());
      chest->healthTexts.emplace_back(label->AddComponent<WorldText>());
      end->treasure = Ref<LevelEndTreasure>(chest);
      end->treasureObj = Ref<GameObject>(chestObj);
      end->bossCam = Ref<Transform>(GameObject::Create("BossCam", root.transform())->transform());
      GameObject* triggerObj = GameObject::Create("TreasureTrigger", root.transform());
      // The chest sits at z 2 and this trigger at z -6, so the player meets the trigger 8 units
      // before the chest. Moving either one changes the distance at which the run is stopped.
      triggerObj->transform()->SetLocalPosition(Vector3(0.f, 0.f, -6.f));
      auto* volume = triggerObj->AddComponent<BoxCollider>();
      volume->SetSize(Vector3(8.f, 4.f, 1.f));
      volume->SetCenter(Vector3(0.f, 2.f, 0.f));
      volume->SetIsTrigger(true);
      triggerObj->AddComponent<TreasureTrigger>()->treasure = Ref<LevelEndTreasure>(chest);
    };
  };
  Templates::Register("RunnerLevelEnd", levelEnd(false));
  Templates::Register("RunnerBossLevelEnd", levelEnd(true));
  // A middle wave before the level end: the groups of content's "middleWaveGroups" side by side;
  // the player runs on once all are dead.
  std::vector<std::string> waveGroups;
  // A value that is not an array is ignored, and entries that are not strings are dropped without
  // a message.
  if (auto it = s.find("middleWaveGroups"); it != s.end() && it->is_array())
    for (const auto& name : *it)
      if (name.is_string()) waveGroups.push_back(name.get<std::string>());
  // Keeps the list non-empty, which the spacing below relies on: size() - 1 is unsigned and would
  // wrap round at zero.
  if (waveGroups.empty()) waveGroups = {"EnemyGroup_Basic"};
  const float waveSpeed = JsonRead::Get(s, "middleWaveRunOnSpeed", 3.f);
  Templates::Register("RunnerMiddleWave", [waveGroups, waveSpeed](GameObject& root) {
    auto* wave = root.AddComponent<LevelEndMiddleGroup>();
    wave->targetSpeed = waveSpeed;
    for (size_t i = 0; i < waveGroups.size(); ++i) {
      // Centres the row on the root with 3 units between neighbours: three groups stand at x -3, 0
      // and 3, two at -1.5 and 1.5.
      const float x = (static_cast<float>(i) - 0.5f * static_cast<float>(waveGroups.size() - 1)) * 3.f;
      GameObject* g = Templates::Instantiate(waveGroups[i], root.transform());
      auto* group = g ? g->GetComponent<IEnemyGroup>() : nullptr;
      // Covers both an unknown template and one without a group component; in the second case the
      // useless instance is destroyed. The others keep their places, since x depends on the index
      // in the list, so a skipped name leaves a gap.
      if (!group) {
        Log::Warning("RunnerMiddleWave: no enemy group template '" + waveGroups[i] + "'");
        if (g) Object::Destroy(g);
        continue;
      }
      g->transform()->SetLocalPosition(Vector3(x, 0.f, 0.f));
      wave->groups.emplace_back(group);
    }
  });
  Templates::Register("RunnerClimaxSign", [](GameObject& root) {
    GameObject* endPoint = GameObject::Create("EndPoint", root.transform());
    // The end point hangs on the root beside the mesh, not under it, so moving the mesh does not
    // carry the goal along. The number is the mesh's child and travels with it.
    endPoint->transform()->SetLocalPosition(Vector3(0.f, 0.f, 40.f));
    GameObject* mesh = GameObject::Create("Mesh", root.transform());
    GameObject* label = GameObject::Create("Number", mesh->transform());
    auto* text = label->AddComponent<WorldText>();
    text->SetText("1x");
    auto* sign = root.AddComponent<FollowerClimaxNumerator>();
    sign->endPoint = Ref<Transform>(endPoint->transform());
    sign->meshTransform = Ref<Transform>(mesh->transform());
    sign->numeratorText = Ref<WorldText>(text);
  });
}

}  // namespace

// Expects to run before level pieces are placed, as they instantiate the templates registered here
// and read the player mask set below. The returned player is already active.
GameObject* PlaceRunner() {
  const nlohmann::json s = Resources::LoadObject("runner/runner");
  JsonRead::AssetScope scope("runner/runner");
  // Comes before the pool is switched on, because the pool is given the arrow and visual templates
  // by name.
  RegisterRunnerTemplates();
  RegisterPickupTemplates(s);

  // A controller already in the scene is kept with its settings; one is created only when there is
  // none.
  if (!GameVariablesController::I()) GameObject::Create("GameVariablesController")->AddComponent<GameVariablesController>();
  GameVariablesController* vars = GameVariablesController::I();
  const int playerLayer = JsonRead::GetLayer(s, "playerLayer", 3);
  // Content gives a layer index, while this field holds a bit mask: layer 3 becomes 1 << 3 = 8.
  // The shooting stands copy the mask into their triggers when they are built, so it has to be set
  // by then.
  vars->playerLayer = 1 << playerLayer;
  if (!InputController::I()) GameObject::Create("InputController")->AddComponent<InputController>();

  GameObject* services = GameObject::Create("Runner");
  services->AddComponent<MagazineController>();
  services->AddComponent<MultipleShootController>();
  GameObject* poolObj = GameObject::Create("ObjectPoolerBullet");
  // Inactive while its list, body count and template name are filled in, so the pool does not wake
  // with empty settings.
  poolObj->SetActive(false);
  auto* pool = poolObj->AddComponent<ObjectPoolerBullet>();
  const int arrowTiers = JsonRead::Get(s, "arrowTiers", RunnerTemplates::kArrowTiers);
  // The clamp gives at least one tier and never asks for a visual beyond the last: 0 in content
  // makes one pool, a number above kArrowTiers makes kArrowTiers. Each pool's key is its tier
  // index, counted from 0.
  for (int i = 0; i < std::clamp(arrowTiers, 1, RunnerTemplates::kArrowTiers); ++i)
    pool->Pools.push_back({i, RunnerTemplates::VisualName(i)});
  pool->bulletParentCount = JsonRead::GetInRange(s, "arrowBodies", 300, 1, kMaxArrowBodies);
  pool->bulletTemplate = RunnerTemplates::kArrow;
  poolObj->SetActive(true);

  GameObject* player = GameObject::Create("Player");
  // Stays inactive until every component below is added and linked, because they refer to each
  // other and to child transforms that do not exist yet.
  player->SetActive(false);
  // Must be the same layer as the mask above, or triggers that test that mask would not react to
  // the player.
  player->SetLayer(playerLayer);
  auto* movement = player->AddComponent<PlayerMovementController>();
  auto* follower = player->AddComponent<SplineFollower>();
  follower->follow = false;  // bound to the level's spline by InitFollower
  // The standard run speed is the follower's speed when the run wakes (units a second).
  follower->SetFollowSpeed(JsonRead::Get(s, "runSpeed", 8.f));
  movement->splineFollower = Ref<SplineFollower>(follower);
  movement->lookTarget = Ref<Transform>(GameObject::Create("LookTarget", player->transform())->transform());
  movement->playerTransform = Ref<Transform>(GameObject::Create("Body", player->transform())->transform());

  auto* shooter = player->AddComponent<PlayerShooter>();
  // The component's own default serves as the fallback, here and for the tuning values below, so a
  // key left out of content keeps the value declared in its class.
  shooter->swerveRange = JsonRead::Get(s, "swerveRange", shooter->swerveRange);
  shooter->swerveSpeed = JsonRead::Get(s, "swerveSpeed", shooter->swerveSpeed);
  shooter->swerveXOffsetRange = ReadPair(s, "swerveXOffsetRange", shooter->swerveXOffsetRange);
  shooter->crosshairMoveSpeed = JsonRead::Get(s, "crosshairMoveSpeed", shooter->crosshairMoveSpeed);
  shooter->aimDistance = JsonRead::Get(s, "aimDistance", shooter->aimDistance);
  shooter->camHolder = Ref<Transform>(GameObject::Create("CamHolder", player->transform())->transform());
  shooter->camHolderB = Ref<Transform>(GameObject::Create("CamHolderB", player->transform())->transform());
  shooter->crosshairT = Ref<Transform>(MakeCrosshair());

  GameObject* line = GameObject::Create("GunChanger", player->transform());
  line->transform()->SetLocalPosition(Vector3(0.f, 1.2f, 0.5f));
  auto* changer = line->AddComponent<GunChanger>();
  // Both holders are children of the line-up object, so bows and particles move with the player at
  // the offset set above.
  changer->gunParent = Ref<Transform>(GameObject::Create("GunParent", line->transform())->transform());
  changer->particleHolder = Ref<Transform>(GameObject::Create("ParticleHolder", line->transform())->transform());
  changer->eachGunXOffset = JsonRead::Get(s, "eachGunXOffset", changer->eachGunXOffset);
  changer->eachGunZOffset = JsonRead::Get(s, "eachGunZOffset", changer->eachGunZOffset);

  auto* health = player->AddComponent<PlayerHealthController>();
  auto* killCol = player->AddComponent<CapsuleCollider>();
  killCol->SetIsTrigger(true);
  killCol->SetRadius(0.5f);
  // The health controller gets the capsule itself rather than a copy of its size, so it can work
  // on the collider that is really on the player.
  health->getKilledCol = Ref<CapsuleCollider>(killCol);
  health->fpsColRadius = JsonRead::Get(s, "fpsColRadius", health->fpsColRadius);
  health->killZDifference = JsonRead::Get(s, "killZDifference", health->killZDifference);
  auto* collect = player->AddComponent<PlayerCollect>();
  // Again an index turned into a mask: the default layer 8 gives 1 << 8 = 256. A pickup on a layer
  // outside the mask does not match it.
  collect->collectableLayers = 1 << JsonRead::GetLayer(s, "collectableLayer", 8);
  auto* body = player->AddComponent<Rigidbody>();
  // Kinematic, so gravity and collisions do not move the player; its position is left to the
  // movement code and the spline follower.
  body->SetIsKinematic(true);
  // Wakes the player's components together, with the follower's speed and the references already
  // in place. Set anything they read on waking above this line.
  player->SetActive(true);

  // Created outside the player, so these two points do not inherit its movement.
  GameObject* looks = GameObject::Create("ObjectsToBeLookedAt");
  auto* lookAt = looks->AddComponent<ObjectsToBeLookedAt>();
  lookAt->preciseFollower = Ref<Transform>(GameObject::Create("Precise", looks->transform())->transform());
  lookAt->lateFollower = Ref<Transform>(GameObject::Create("Late", looks->transform())->transform());

  // The pet trails the player (placed under it, it leaves once it starts), hidden until activated.
  GameObject* petRoot = GameObject::Create("Pet", player->transform());
  petRoot->transform()->SetLocalPosition(Vector3(1.2f, 0.5f, -0.5f));
  petRoot->AddComponent<PetFollower>()->followLatency = JsonRead::Get(s, "petFollowLatency", 0.05f);
  GameObject* petManagerObj = GameObject::Create("PetManager");
  // Held inactive until the pet object is assigned and also carries its fire behaviour, so the
  // manager wakes to a complete pet. The pet itself is built under a player that is already
  // active.
  petManagerObj->SetActive(false);
  auto* pets = petManagerObj->AddComponent<PetManager>();
  pets->petObject = Ref<GameObject>(petRoot);
  auto* fire = petRoot->AddComponent<PetFireBehaviour>();
  fire->basePetFrequency = JsonRead::Get(s, "petFrequency", fire->basePetFrequency);
  petManagerObj->SetActive(true);

  GameObject::Create("FPSTutorialController")->AddComponent<FPSTutorialController>();
  return player;
}

}  // namespace quiver
