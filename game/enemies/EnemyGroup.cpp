/*
 * Runs one encounter from set-up to its last death. Start decides when Init may run: at once, when
 * the merge board reports damage, or by distance. Init subscribes to the members and fills the
 * living lists, whose members Activate then starts; before Init those lists are empty, so an
 * earlier Activate would start none of them. FixedUpdate makes the distance-based calls, and each
 * reported death shrinks the lists until AllDead notifies the listeners and releases the pickups.
 */
#include "game/enemies/EnemyGroup.h"

#include <algorithm>

#include "core/pools/ObjectPooler.h"
#include "engine/log/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Templates.h"
#include "game/enemies/BasicEnemy.h"
#include "game/enemies/Boss.h"
#include "game/enemies/EnemyBase.h"
#include "game/enemies/EnemyBoss.h"
#include "game/enemies/EnemyController.h"
#include "game/common/GameStates.h"
#include "game/levels/LevelManager.h"
#include "game/merge/BulletLevelController.h"
#include "game/merge/GridMerge.h"
#include "game/runner/FollowerClimaxNumerator.h"
#include "game/runner/PlayerCollectible.h"

using namespace engine;

namespace quiver {

void EnemyGroup::Start() {
  const auto& tuning = EnemyController::Settings();
  outlineActivateDistance = tuning.outlineActivateDistance;
  animationActivateDistance = outlineActivateDistance + tuning.animatorActivateOffset;
  if (!groupCenter) groupCenter = Ref<Transform>(transform());
  if (runDistanceChecks) waitingForRunner = false;
  switch (initType) {
    case InitType::Creation:
      Init();
      break;
    case InitType::ArrowsReady:
      if (GridMerge* board = GridMerge::I())
        board->onDamageRegistered.Add(this, [this] { Init(); });
      else
        Log::Warning("EnemyGroup " + gameObject()->name() + " waits for the merge board, but there is none");
      break;
    case InitType::Distance:
      // Damage only gives permission here; FixedUpdate calls Init once the group is also within
      // initDistance, and only while waitingForRunner is off.
      if (GridMerge* board = GridMerge::I()) board->onDamageRegistered.Add(this, [this] { canDistanceInit = true; });
      break;
  }
}

void EnemyGroup::Subscribe(bool initEnemies) {
  for (auto& enemy : enemies) {
    if (!enemy) continue;
    enemy->onDie.Add(this, [this](EnemyBase* e) { OnEnemyDie(e); });
    if (initEnemies) enemy->Init();
    // EnemyClassic::GetHit reads getHitStop through this link and applies no hit stop without it.
    enemy->group = Ref<EnemyGroup>(this);
  }
  for (auto& b : bosses)
    if (b) b->onDie.Add(this, [this](EnemyBoss* dead) { OnBossDie(dead); });
  // Copies, so that deaths shrink only the living lists and the full lists keep the dead members
  // too.
  aliveEnemies = enemies;
  aliveBosses = bosses;
  // A missing member could never die; counting it would keep the group from ever reporting.
  std::erase_if(aliveEnemies, [](const Ref<EnemyBase>& e) { return !e; });
  std::erase_if(aliveBosses, [](const Ref<EnemyBoss>& b) { return !b; });
}

void EnemyGroup::Init() {
  if (didInit) return;
  // Set before the work, so a repeated call cannot subscribe twice or spawn a second bundle.
  didInit = true;
  Subscribe(false);
  SpawnCollectibles();
}

void EnemyGroup::SpawnCollectibles() {
  if (!spawnCollectible) return;
  if (!collectibleSpawnTarget) collectibleSpawnTarget = Ref<Transform>(transform());
  const std::string& bundle = EnemyController::Settings().collectibleTemplate;
  if (!Templates::Has(bundle)) {
    if (!bundle.empty()) Log::Warning("Pickup template \"" + bundle + "\" is missing; the group drops nothing");
    return;
  }
  Transform* target = collectibleSpawnTarget.get();
  GameObject* made = Templates::Instantiate(bundle, target->position() + Vector3::up(), target->rotation(), target);
  collectibles.clear();
  if (made)
    for (PlayerCollectible* c : made->GetComponentsInChildren<PlayerCollectible>()) collectibles.emplace_back(c);
}

void EnemyGroup::OnEnemyDie(EnemyBase* enemy) {
  auto it = std::find_if(aliveEnemies.begin(), aliveEnemies.end(),
                         [enemy](const Ref<EnemyBase>& e) { return e.get() == enemy; });
  if (it == aliveEnemies.end()) return;  // a second report of the same member changes nothing
  aliveEnemies.erase(it);
  // With two enemies and one boss, the first two deaths leave a member over; the third empties
  // both lists and fires AllDead, whichever kind dies last.
  if (AllEnemiesDead()) AllDead();
}

void EnemyGroup::OnBossDie(EnemyBoss* deadBoss) {
  auto it = std::find_if(aliveBosses.begin(), aliveBosses.end(),
                         [deadBoss](const Ref<EnemyBoss>& b) { return b.get() == deadBoss; });
  if (it == aliveBosses.end()) return;
  aliveBosses.erase(it);
  if (AllEnemiesDead()) AllDead();
}

void EnemyGroup::AllDead() {
  // A listener may destroy this group, so the reference is tested after each event before a member
  // is touched again.
  const Ref<EnemyGroup> self(this);
  onAllDead.Invoke(this);
  if (!self) return;
  allDeadSignal_.Invoke(this);
  if (!self) return;
  for (auto& c : collectibles)
    if (c) c->Release();
}

void EnemyGroup::Activate() {
  if (didActivate) return;
  didActivate = true;
  if (activateBossReached)
    if (BulletLevelController* tiers = BulletLevelController::I()) tiers->bossReached = true;
  boss = Ref<Boss>(gameObject()->GetComponentInChildren<Boss>(false));
  if (boss) boss->Activate();
  const auto living = aliveEnemies;  // a member may die while it is started
  if (walkingEnemies) {
    const auto& tuning = EnemyController::Settings();
    // The group's own speed range and ramp apply only with overrideSpeed; otherwise the shared
    // tuning does.
    for (auto& e : living)
      if (e) e->StartWalking(overrideSpeed ? speedRange : tuning.speedRange, overrideSpeed ? maxDur : tuning.maxDur);
    for (auto& b : std::vector<Ref<EnemyBoss>>(aliveBosses))
      if (b) b->StartWalking();
  } else {
    for (auto& e : living)
      if (e) e->TriggerInsteadOfWalk();
  }
}

void EnemyGroup::FixedUpdate() {
  if (waitingForRunner) return;
  LevelManager* levels = LevelManager::I();
  LevelScript* level = levels ? levels->CurrentLevel.get() : nullptr;
  if (!level || !groupCenter) return;
  const float d = level->ZDistanceToPlayer(groupCenter->position(), false);
  if (activateOutlineOnDistance && !outlineActivated) {
    // With the defaults, animation starts at distance 13 and the outline at 8, so an enemy is
    // already animated when its outline appears. A group first checked at distance 6 gets both in
    // one step, animation first.
    if (!animationActivated && d <= animationActivateDistance) {
      for (auto& e : std::vector<Ref<EnemyBase>>(aliveEnemies))
        if (e) e->ActivateAnimator();
      animationActivated = true;
    }
    if (d <= outlineActivateDistance) {
      for (auto& e : std::vector<Ref<EnemyBase>>(aliveEnemies))
        if (e) e->ActivateOutline();
      outlineActivated = true;
    }
  }
  // Runs before the activation test, so a group that is already within both distances has its
  // living lists filled when Activate goes through them in the same step.
  if (!didInit && initType == InitType::Distance && canDistanceInit && d <= initDistance) Init();
  GameStates* states = GameStates::I();
  if (!didActivate && activateWhenNear && states && states->CurrentState == GameStates::State::Runner &&
      d <= activateDistance)
    Activate();
}

void EnemyGroup::BlastBodies(Vector3 from, float force, float range, float upwards) {
  // Goes over the full member list, not the living one, so fallen bodies are thrown too.
  for (const auto& e : std::vector<Ref<EnemyBase>>(enemies)) {
    auto* puppetEnemy = dynamic_cast<BasicEnemy*>(e.get());
    if (!puppetEnemy || !puppetEnemy->ragdollPuppet) continue;
    for (const Muscle& m : puppetEnemy->ragdollPuppet->muscles)
      if (m.rigidbody) m.rigidbody->AddExplosionForce(force, from, range, upwards, ForceMode::Impulse);
  }
}

void EnemyGroup::PushBack() {
  const auto living = aliveEnemies;
  if (isClimaxGroup) {
    for (auto& e : living) {
      if (!e) continue;
      // Hidden, not killed: nothing here calls Die or takes the member out of aliveEnemies.
      e->gameObject()->SetActive(false);
      ObjectPooler::SpawnFromPool(ObjectPooler::ObjectType::EnemyVanishStartNoSound,
                                  e->transform()->position() + Vector3::up(), Quaternion::identity());
    }
    // Called once for the whole group, not per enemy.
    if (FollowerClimaxNumerator* climax = FollowerClimaxNumerator::I()) climax->HitPeople();
    return;
  }
  for (auto& e : living)
    if (e) e->PushBack(false);
}

}  // namespace quiver
