#include "game/scenes/ShootingRecipe.h"

#include <nlohmann/json.hpp>

#include "engine/log/Log.h"
#include "engine/physics/BoxCollider.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/resources/JsonRead.h"
#include "engine/resources/Resources.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Templates.h"
#include "engine/ui/WorldText.h"
#include "game/common/GameStates.h"
#include "game/common/GameVariablesController.h"
#include "game/enemies/Boss.h"
#include "game/enemies/BossKickAnimationBehaviour.h"
#include "game/enemies/BossText.h"
#include "game/enemies/BossWalkInput.h"
#include "game/enemies/EnemyBoss.h"
#include "game/enemies/EnemyBossLimb.h"
#include "game/enemies/EnemyBossLimbController.h"
#include "game/enemies/EnemyClassic.h"
#include "game/enemies/EnemyGroup.h"
#include "game/enemies/EnemyGroupLevelEnd.h"
#include "game/levels/LevelMatrixHolder.h"
#include "game/runner/FollowerClimaxNumerator.h"
#include "game/runner/LevelEndMiddleGroup.h"
#include "game/runner/PlayerSpeedTrigger.h"
#include "game/track/ClimaxFollowerTrigger.h"
#include "game/track/TriggerFail.h"

using namespace engine;
using nlohmann::json;

namespace quiver {
namespace {

struct StandTuning {
  float fightDistance = 22.f;  // from the speed trigger to what is fought
  float runOnSpeed = 6.f;      // the run speed once all of it is dead
  float bossFailDistance = 4.f;  // the classic boss's fail trigger, ahead of the speed trigger
  int enemyLayer = 9;
};

int PlayerLayerMask() {
  GameVariablesController* vars = GameVariablesController::I();
  return vars ? vars->playerLayer : 0;
}

BoxCollider* Volume(GameObject& on, Vector3 size) {
  auto* box = on.AddComponent<BoxCollider>();
  box->SetSize(size);
  box->SetCenter(Vector3(0.f, size.y * 0.5f, 0.f));
  box->SetIsTrigger(true);
  return box;
}

// The trigger across the road: the run stops there and the shooting phase begins.
PlayerSpeedTrigger* SpeedTrigger(GameObject& root, bool tutorial) {
  GameObject* go = GameObject::Create("SpeedTrigger", root.transform());
  Volume(*go, Vector3(10.f, 4.f, 1.f));
  auto* trigger = go->AddComponent<PlayerSpeedTrigger>();
  trigger->targetLayerMask = PlayerLayerMask();
  trigger->targetSpeed = 0.f;
  trigger->isTutorial = tutorial;
  return trigger;
}

// Places the group template `name` at `distance` ahead; none (logged) when it is not a group.
EnemyGroup* Group(GameObject& root, const std::string& name, float distance) {
  GameObject* go = Templates::Instantiate(name, root.transform());
  EnemyGroup* group = go ? go->GetComponent<EnemyGroup>() : nullptr;
  if (!group) {
    Log::Error("Shooting stand: '" + name + "' is no enemy group template; the stand has nothing to fight");
    if (go) Object::Destroy(go);
    return nullptr;
  }
  go->transform()->SetLocalPosition(Vector3(0.f, 0.f, distance));
  // Woken by the shooting phase's first touch, not by the run's distance.
  group->activateWhenNear = false;
  return group;
}

// The speed trigger with `groupName` ahead: the group is released at the first touch of the
// shooting phase, and the player runs on once it is dead.
EnemyGroup* Stand(GameObject& root, const std::string& groupName, const StandTuning& tuning, bool tutorial) {
  PlayerSpeedTrigger* trigger = SpeedTrigger(root, tutorial);
  EnemyGroup* group = Group(root, groupName, tuning.fightDistance);
  if (!group) return nullptr;
  group->isTutorial = tutorial;
  trigger->groupToActivate = group;
  trigger->enemyGroupToCheck = group;
  GameObject* waveObj = GameObject::Create("RunOn", root.transform());
  waveObj->SetActive(false);
  auto* wave = waveObj->AddComponent<LevelEndMiddleGroup>();
  wave->targetSpeed = tuning.runOnSpeed;
  wave->groups.emplace_back(static_cast<IEnemyGroup*>(group));
  waveObj->SetActive(true);
  return group;
}

template <class T>
T* FirstIn(GameObject* go) {
  return go ? go->GetComponentInChildren<T>(true) : nullptr;
}

// The boss level's fail trigger in front of the player: a boss that reaches it has won (the
// classic boss attacks), and the win panel follows a moment later.
GameObject* BossFailTrigger(GameObject& root, const StandTuning& tuning) {
  GameObject* fail = GameObject::Create("BossFailTrigger", root.transform());
  fail->transform()->SetLocalPosition(Vector3(0.f, 0.f, tuning.bossFailDistance));
  Volume(*fail, Vector3(12.f, 4.f, 1.f));
  auto* failTrigger = fail->AddComponent<TriggerFail>();
  failTrigger->targetLayerMask = 1 << tuning.enemyLayer;
  failTrigger->isBossFail = true;
  failTrigger->canMultipleActivate = false;
  return fail;
}

// The classic boss: its face and count text, the kick shown with the push-back, and the fail
// trigger in front of the player that the boss reaches when it is not stopped.
void ClassicBoss(GameObject& root, EnemyGroup* group, const StandTuning& tuning) {
  EnemyClassic* enemy = group ? FirstIn<EnemyClassic>(group->gameObject()) : nullptr;
  if (!enemy) {
    Log::Error("Shooting stand: the classic boss group holds no classic enemy");
    return;
  }
  GameObject* body = enemy->gameObject();
  GameObject* face = GameObject::Create("Face", body->transform());
  face->transform()->SetLocalPosition(Vector3(0.f, 2.3f, 0.f));
  GameObject* textObj = GameObject::Create("CountText", body->transform());
  textObj->transform()->SetLocalPosition(Vector3(0.f, 2.6f, 0.f));
  auto* count = textObj->AddComponent<WorldText>();
  enemy->countText = Ref<WorldText>(count);
  textObj->SetActive(false);
  auto* boss = body->AddComponent<Boss>();
  boss->textActivate = true;
  boss->faceObj = Ref<GameObject>(face);
  boss->textObj = Ref<GameObject>(textObj);

  enemy->bossFailTrigger = Ref<GameObject>(BossFailTrigger(root, tuning));

  GameObject* kickObj = GameObject::Create("Kick", body->transform());
  GameObject* kickShown = GameObject::Create("KickObject", kickObj->transform());
  kickShown->SetActive(false);
  kickObj->AddComponent<BossKickAnimationBehaviour>()->kickObject = Ref<GameObject>(kickShown);
}

// The limb boss's count label rides on its head and faces the player; when it stands at the
// player and plays its kill, the level is the boss's.
void LimbBoss(EnemyGroup* group) {
  EnemyBossLimbController* controller = group ? FirstIn<EnemyBossLimbController>(group->gameObject()) : nullptr;
  if (!controller) {
    Log::Error("Shooting stand: the limb boss group holds no limb boss");
    return;
  }
  if (EnemyBoss* boss = controller->enemyChar.get(); boss && boss->walkInput) {
    Ref<EnemyBoss> killer(boss);
    boss->walkInput->onStopped.Add(boss, [killer] {
      GameStates* states = GameStates::I();
      if (!killer || killer->isDead || !states || states->CurrentState != GameStates::State::FPS) return;
      killer->OnPlayerKilled();
      states->SmallWinWithDelayBoss(false, 1.f);
    });
  }
  EnemyBossLimb* head = nullptr;
  for (EnemyBossLimb* limb : controller->gameObject()->GetComponentsInChildren<EnemyBossLimb>(true))
    if (limb->gameObject()->name().find("head") != std::string::npos) head = limb;
  if (!head) return;
  GameObject* label = GameObject::Create("BossText", controller->transform());
  label->SetActive(false);
  auto* text = label->AddComponent<BossText>();
  text->followT = Ref<EnemyBossLimb>(head);
  text->followOffset = Vector3(0.f, 0.8f, 0.f);
  text->text = Ref<WorldText>(label->AddComponent<WorldText>());
  label->SetActive(true);
}

struct ClimaxTuning {
  float signDistance = 8.f;    // the sign waits this far past its trigger
  float crowdDistance = 32.f;  // the climax crowd stands in the way, before the sign's end point
  std::string crowdEnemy = "Enemy_Basic";
  int columns = 4;
  IntPair rows{2, 3};
};

// The climax stretch: the trigger that starts the sign following the player, the sign running to
// its end point, and the climax crowd in the way, sized by the climaxes completed so far.
void ClimaxStretch(GameObject& root, const ClimaxTuning& tuning) {
  GameObject* signObj = Templates::Instantiate("RunnerClimaxSign", root.transform());
  auto* sign = signObj ? signObj->GetComponent<FollowerClimaxNumerator>() : nullptr;
  if (!sign) {
    Log::Error("Climax stretch: no climax sign template; the stretch is empty");
    if (signObj) Object::Destroy(signObj);
    return;
  }
  signObj->transform()->SetLocalPosition(Vector3(0.f, 1.5f, tuning.signDistance));

  GameObject* triggerObj = GameObject::Create("ClimaxTrigger", root.transform());
  Volume(*triggerObj, Vector3(10.f, 4.f, 1.f));
  auto* trigger = triggerObj->AddComponent<ClimaxFollowerTrigger>();
  trigger->targetLayerMask = PlayerLayerMask();
  trigger->climaxFollower = Ref<FollowerClimaxNumerator>(sign);

  GameObject* crowdObj = GameObject::Create("ClimaxCrowd", root.transform());
  crowdObj->transform()->SetLocalPosition(Vector3(0.f, 0.f, tuning.crowdDistance));
  crowdObj->SetActive(false);
  auto* crowd = crowdObj->AddComponent<EnemyGroupLevelEnd>();
  crowd->enemyTemplate = tuning.crowdEnemy;
  crowd->isClimaxGroup = true;
  crowd->walkingEnemies = false;  // the crowd stands in the way
  crowd->xCount = tuning.columns;
  crowd->zCounts = tuning.rows;
  crowd->xStep = 1.4f;
  crowd->zStep = 1.4f;
  // Sized as the sign sizes it: by the climaxes completed so far.
  if (LevelMatrixHolder* matrix = LevelMatrixHolder::Instance())
    crowd->countInterval =
        matrix->GetClimaxCountRange(PlayerPrefs::GetInt(FollowerClimaxNumerator::CompletedClimaxCountKey, 0));
  crowd->scaleMlpSpectrum = Vector2(0.9f, 1.3f);
  crowd->minScaleInterval = Vector2(0.6f, 0.8f);
  crowd->sameZCountDeviationRange = Vector2(0.8f, 1.2f);
  crowd->colorDeviationRange = Vector2(0.f, 0.2f);
  crowd->colorSpectrum.SetKeys({{Color(0.95f, 0.8f, 0.3f, 1.f), 0.f}, {Color(0.85f, 0.2f, 0.2f, 1.f), 1.f}}, {});
  crowdObj->SetActive(true);
}

}  // namespace

std::vector<std::string> RegisterShootingTemplates() {
  const json& content = Resources::LoadObject("levels/stands");
  StandTuning tuning;
  tuning.fightDistance = JsonRead::Get(content, "fightDistance", tuning.fightDistance);
  tuning.runOnSpeed = JsonRead::Get(content, "runOnSpeed", tuning.runOnSpeed);
  tuning.bossFailDistance = JsonRead::Get(content, "bossFailDistance", tuning.bossFailDistance);
  tuning.enemyLayer = JsonRead::Get(content, "enemyLayer", tuning.enemyLayer);
  const std::string wave = JsonRead::Get(content, "waveGroup", "EnemyGroup_Wave");

  std::vector<std::string> names;
  auto add = [&names](const std::string& name, Templates::Recipe recipe) {
    Templates::Register(name, std::move(recipe));
    names.push_back(name);
  };
  add("ShootingStand_Wave", [tuning, wave](GameObject& root) { Stand(root, wave, tuning, false); });
  // The first shooting phase of the game: the wave waits for the first touch, with the prompt.
  add("ShootingStand_Tutorial", [tuning, wave](GameObject& root) { Stand(root, wave, tuning, true); });
  add("ShootingStand_ClassicBoss", [tuning](GameObject& root) {
    ClassicBoss(root, Stand(root, "EnemyGroup_ClassicBoss", tuning, false), tuning);
  });
  add("ShootingStand_RagdollBoss", [tuning](GameObject& root) {
    Stand(root, "EnemyGroup_RagdollBoss", tuning, false);
    BossFailTrigger(root, tuning);
  });
  add("ShootingStand_RagdollBosses", [tuning](GameObject& root) {
    Stand(root, "EnemyGroup_RagdollBosses", tuning, false);
    BossFailTrigger(root, tuning);
  });
  add("ShootingStand_LimbBoss",
      [tuning](GameObject& root) { LimbBoss(Stand(root, "EnemyGroup_LimbBoss", tuning, false)); });
  ClimaxTuning climax;
  const json& section = JsonRead::Section(content, "climax");
  climax.signDistance = JsonRead::Get(section, "signDistance", climax.signDistance);
  climax.crowdDistance = JsonRead::Get(section, "crowdDistance", climax.crowdDistance);
  climax.crowdEnemy = JsonRead::Get(section, "crowdEnemy", climax.crowdEnemy);
  climax.columns = JsonRead::Get(section, "columns", climax.columns);
  add("ClimaxStretch", [climax](GameObject& root) { ClimaxStretch(root, climax); });
  return names;
}

}  // namespace quiver
