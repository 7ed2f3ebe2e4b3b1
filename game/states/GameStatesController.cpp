/*
 * Drives one level at a time by moving CurrentState through the phases, with each handler applying
 * its effects to managers it looks up on the spot. The usual path is MergeStart,
 * MergeToCollectStart, MergeToCollectEnd, CollectToInGameStart, InGameStart, InGameToEndGameStart,
 * EndGameStart. When shooterFirst is set, MergeToCollectEnd jumps straight to
 * InGameToEndGameStart. The level ends in Win or Lose, sometimes by way of OpeningLastTreasure,
 * and WinToMerge, LoseToMerge or Restart then leads to ReloadScene. CurrentState is the shared
 * lock: most handlers return unless it holds the state they start from, so changing it early or
 * late decides which later calls are accepted.
 */
#include "game/states/GameStatesController.h"

#include <algorithm>
#include <string>

#include "core/base/UtilityRoutines.h"
#include "core/camera/CameraManager.h"
#include "core/feedback/CameraShakeManager.h"
#include "core/feedback/HapticManager.h"
#include "core/pools/ObjectPooler.h"
#include "core/sound/SoundModule.h"
#include "core/ui/InputController.h"
#include "engine/input/DeveloperKeys.h"
#include "engine/log/Log.h"
#include "engine/render/Light.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/SceneManager.h"
#include "engine/time/Time.h"
#include "engine/tween/Tweens.h"
#include "game/ads/AdManagerBase.h"
#include "game/economy/CurrencyManager.h"
#include "game/enemies/Boss.h"
#include "game/enemies/EnemyController.h"
#include "game/enemies/StupidBoss.h"
#include "game/common/IEnemyGroup.h"
#include "game/hud/BackgroundManager.h"
#include "game/hud/UIManager.h"
#include "game/levels/LevelManager.h"
#include "game/levels/LevelScript.h"
#include "game/merge/GridMerge.h"
#include "game/merge/MergeGunController.h"
#include "game/runner/FPSTutorialController.h"
#include "game/runner/GunChanger.h"
#include "game/runner/PetFireBehaviour.h"
#include "game/runner/PlayerHealthController.h"
#include "game/runner/PlayerGun.h"
#include "game/runner/PlayerMovementController.h"
#include "game/runner/PlayerShooter.h"
#include "game/track/FarthestPointFlagger.h"
#include "game/track/LODPowerUp.h"
#include "game/track/PowerUpController.h"
#include "sdk/analytics/CommonEvents.h"

using namespace engine;

namespace quiver {
namespace {

// Like the helpers below, it finds its manager at call time and does nothing if there is none, so
// a transition still completes in a scene that lacks one.
void Shake() {
  if (CameraShakeManager* shaker = CameraShakeManager::I()) shaker->ShakeCamera(CameraShakeType::Normal);
}

void FailureHaptic() {
  if (HapticManager* haptics = HapticManager::I()) haptics->PlayHaptic(clients::HapticTypes::Failure);
}

void PlaySound(SoundModule::SoundPlayableType type) {
  if (SoundModule* sound = SoundModule::Instance.get()) sound->PlayClip(type, 1.f);
}

void StopFollow() {
  if (PlayerMovementController* movement = PlayerMovementController::I()) movement->StopFollow();
}

// The amount is signed: the developer keys pass plus or minus fireRateStep, and the push-back in
// Lose passes a negative share. Empty entries in the gun list are skipped.
void EveryBowFireRate(float amount) {
  if (GunChanger* guns = GunChanger::I())
    for (const Ref<PlayerGun>& gun : guns->guns)
      if (gun) gun->FireRateCollect(amount);
}

// The finger already on the screen, if any: a held finger keeps drawing across a phase change.
void PassHeldFinger() {
  InputController* input = InputController::I();
  PlayerShooter* shooter = PlayerShooter::I();
  if (input && shooter && !input->Fingers().empty()) shooter->OnFingerDown(input->Fingers().front());
}

// The names are indexed by the enum's numeric value, so their order must follow GameState: value 4
// gives "Runner". A value outside the table gives "?" instead of reading past its end.
const char* StateName(GameState state) {
  static constexpr const char* kNames[] = {"NONE", "Merge", "MergeToCollect", "CollectToRunner", "Runner",
                                           "Lose", "Win", "WinToMerge", "LoseToMerge", "Restart",
                                           "RunnerToFPS", "FPS", "OpeningLastTreasure"};
  const int i = static_cast<int>(state);
  return i >= 0 && i < static_cast<int>(std::size(kNames)) ? kNames[i] : "?";
}

// Analytics count levels from 1: LevelIndex 0 is reported as 1, and so is a missing LevelManager.
// Since it reads the live index, call it before WinCount moves that index on.
int LevelNumber() {
  LevelManager* levels = LevelManager::I();
  return (levels ? levels->LevelIndex : 0) + 1;
}

}  // namespace

void GameStatesController::Awake() {
  SetI(this);
  SetState(State::Merge);
  // The target starts at the light's present rotation, so the easing in Update leaves the light
  // still until SetLight asks for another one.
  if (lightTransform) lightTargetRot = lightTransform->rotation();
  if (BackgroundManager* background = BackgroundManager::I()) background->BackgroundFastSet(true);
  if (LevelManager* levels = LevelManager::I()) levels->SendNewLevel();
  if (CameraManager* camera = CameraManager::I()) camera->SetBaseTarget(camMergeTarget.get(), true);
  Time::SetTargetFrameRate(120);
  Time::SetVSyncCount(0);
  // Both distances must be read before any fade runs: FogFade overwrites the render settings and
  // uses these two values as its end point.
  stdFogValueStart = RenderSettings::fogStartDistance();
  stdFogValueEnd = RenderSettings::fogEndDistance();
  if (groundGradientRenderer) groundGradientRenderer->SetColor(groundMergeColor);
}

void GameStatesController::Update() {
  // Each frame covers a share of the angle that is left, so the light slows as it nears its
  // target. With the default 10 and a frame of 1/60 s the share is about 0.17.
  if (lightTransform)
    lightTransform->SetRotation(Quaternion::Slerp(lightTransform->rotation(), lightTargetRot,
                                                  lightRotChangeLerp * Time::deltaTime()));
  if (DeveloperKeys::enabled()) ReadDeveloperKeys();
}

void GameStatesController::ReadDeveloperKeys() {
  // In the merge phase 1, 2 and 3 open the new-tier panel (the unlocks' keys): the forced loss is
  // the run's.
  if (InRunOrFPS() && DeveloperKeys::GetKeyDown(KeyCode::Alpha1)) {
    // A forced loss without analytics.
    if (UIManager* ui = UIManager::I()) ui->Fail();
    StopFollow();
    Shake();
    FailureHaptic();
    SetState(State::Lose);
    if (CurrencyManager* currency = CurrencyManager::I()) currency->LoseGame();
    // Leaves at once, so other developer keys pressed in the same frame don't act on a level that
    // has just been lost.
    return;
  }
  if (DeveloperKeys::GetKeyDown(KeyCode::Alpha2)) EveryBowFireRate(fireRateStep);
  if (DeveloperKeys::GetKeyDown(KeyCode::Alpha3)) EveryBowFireRate(-fireRateStep);
  // Y takes precedence when Y and U go down in the same frame. Neither needs a state check here,
  // because SmallWin and BigWin do their own.
  const bool y = DeveloperKeys::GetKeyDown(KeyCode::Y);
  if (y) SmallWin(true, true);
  if (!y && DeveloperKeys::GetKeyDown(KeyCode::U)) BigWin();
}

// Only the rotation is eased, by Update over the following frames; the intensity changes at once.
void GameStatesController::SetLight(const Quaternion& rotation, float intensity) {
  lightTargetRot = rotation;
  if (light) light->SetIntensity(intensity);
}

LevelScript* GameStatesController::CurrentLevel() const {
  LevelManager* levels = LevelManager::I();
  return levels ? levels->CurrentLevel.get() : nullptr;
}

// The root for all level searches: levelParent's object if it is set, otherwise the level's own
// object. It is null while no level is loaded, which every caller has to test.
GameObject* GameStatesController::LevelRoot() const {
  LevelScript* level = CurrentLevel();
  if (!level) return nullptr;
  return level->levelParent ? level->levelParent->gameObject() : level->gameObject();
}

// The caller must already have set `expected` as the current state, or the step is dropped when
// its time comes. Without a host the step runs inside this call, with no delay and no state check.
void GameStatesController::DelayedInState(float delay, State expected, void (GameStatesController::*step)()) {
  UtilityRoutines* host = UtilityRoutines::I();
  if (!host) {
    Log::Warning("GameStatesController: no delayed-call host; the next step runs at once");
    (this->*step)();
    return;
  }
  // The delayed call can outlive this object, so it holds a Ref and tests it before touching any
  // member.
  Ref<GameStatesController> self(this);
  host->DelayedCall(delay, [self, expected, step] {
    // The scene may have been reloaded, or the level ended meanwhile.
    if (!self || self->CurrentState != expected) return;
    (self.get()->*step)();
  });
}

// --- Merge phase and hand-over ---

void GameStatesController::MergeStart() {
  SetLight(lightMergeRot, lightMergeIntensity);
  if (UIManager* ui = UIManager::I()) ui->BeforeGame();
  if (BackgroundManager* background = BackgroundManager::I()) background->BackgroundSlowSet(false);
  SetState(State::Merge);
  if (GridMerge* grid = GridMerge::I()) grid->UpdateBuyReady();
  if (closeLods) LodsOff();
  // A level with more than one ragdoll boss is a multiple-boss encounter (ring volleys, the arrow-follow
  // camera).
  if (PlayerShooter* shooter = PlayerShooter::I()) {
    // One StupidBoss gives false and two give true. Without a level root the flag is cleared, so
    // no value stays on from before.
    GameObject* root = LevelRoot();
    shooter->multipleBossActive = root && root->GetComponentsInChildren<StupidBoss>(true).size() > 1;
  }
}

void GameStatesController::MergeToCollectStart() {
  if (UIManager* ui = UIManager::I()) ui->MergeGunProgressBar();
  SetState(State::MergeToCollect);
}

// Reports the level start and leaves CurrentState alone; the hand-over itself is made by
// MergeToCollectStart and MergeToCollectEnd.
void GameStatesController::MergeEnd() { LevelStartAnalyticsEvent(); }

void GameStatesController::MergeToCollectEnd() {
  // The usual order plays the run first. With shooterFirst the run is skipped: the player's
  // movement is stopped below and the shooting phase begins with no enemy group.
  if (!shooterFirst) {
    CollectToInGameStart();
    return;
  }
  if (PlayerShooter* shooter = PlayerShooter::I()) {
    shooter->stopOnPressing = false;
    shooter->stopOnNotPressing = false;
  }
  if (EnemyController* enemies = EnemyController::I()) enemies->canFreakingMove = false;
  if (PlayerMovementController* movement = PlayerMovementController::I()) {
    movement->targetSpeed = 0.f;
    movement->StopHopping();
  }
  // The state is still MergeToCollect here, which is why the guard of InGameToEndGameStart accepts
  // that state as well as Runner.
  InGameToEndGameStart(nullptr);
}

// --- Run ---

void GameStatesController::CollectToInGameStart() {
  // Two callers (the hand-over and an in-game trigger on the track): only the first, from the
  // hand-over's state, starts the run.
  if (CurrentState != State::MergeToCollect) return;
  SetLight(lightRunnerRot, lightRunnerIntensity);
  StartRoutine(GroundShift(Ref<GameStatesController>(this)));
  if (GunChanger* guns = GunChanger::I()) {
    MergeGunController* meter = MergeGunController::I();
    // The bow comes from the gun the merge meter currently holds. If the meter, its gun or the
    // PlayerGun component is missing, nothing new is equipped and the transition goes on.
    PlayerGun* bow = meter && meter->currentGun ? meter->currentGun->GetComponent<PlayerGun>() : nullptr;
    if (bow) guns->EquipWithDelay(bow, false, 0.1f);
  }
  SetState(State::CollectToRunner);
  if (PlayerMovementController* movement = PlayerMovementController::I()) movement->ToInGame();

  // This wait must cover the whole camera move, since the run starts startRunnerDelay after it. It
  // is collectToRunnerDuration for the plain move, and bossCamDelay plus bossCamReturnDuration for
  // the boss introduction: 2 + 2 = 4 seconds with the defaults.
  float wait = collectToRunnerDuration;
  CameraManager* camera = CameraManager::I();
  Transform* bossView = bossCam && !shooterFirst ? LevelBossCamera() : nullptr;
  if (bossView && camera) {
    // Boss introduction: the camera shows the boss, then returns to the run view.
    ShowBossFace(true);
    // Fog stays off for the introduction and comes back through ActivateFog in CollectToInGameEnd.
    RenderSettings::SetFog(false);
    // With closeLods set, MergeStart has already switched the power-ups off and they must stay
    // off, so both this call and the matching LodsOn are skipped.
    if (!closeLods) LodsOff();
    camera->SetBaseTarget(bossView, true);
    Ref<GameStatesController> self(this);
    if (UtilityRoutines* host = UtilityRoutines::I())
      host->DelayedCall(bossCamDelay, [self] {
        // The camera manager is looked up again because this runs bossCamDelay seconds later, when
        // the one found above may be gone.
        CameraManager* cam = CameraManager::I();
        if (!self || !cam) return;
        // The clean-up hangs on the camera's arrival: the run view becomes the base target, then
        // the boss face is hidden and the detail levels return, undoing what was set before the
        // introduction.
        cam->GoToTransformInDuration(self->camRunner.get(), self->bossCamReturnDuration, [self] {
          if (!self) return;
          if (CameraManager* c = CameraManager::I()) c->SetBaseTarget(self->camRunner.get(), true);
          self->ShowBossFace(false);
          if (!self->closeLods) self->LodsOn();
        });
      });
    wait = bossCamDelay + bossCamReturnDuration;
  } else if (camera) {
    camera->SetLock(false);
    camera->KillAll();
    Ref<GameStatesController> self(this);
    camera->GoToTransformInDuration(camRunner.get(), collectToRunnerDuration, [self] {
      if (!self) return;
      if (CameraManager* c = CameraManager::I()) c->SetBaseTarget(self->camRunner.get(), true);
    });
  }
  DelayedInState(wait + startRunnerDelay, State::CollectToRunner, &GameStatesController::CollectToInGameEnd);
  onRunnerStart.Invoke();
}

// Uses the same condition as the choice of the boss view, so the fog is faded in only when the
// introduction belongs to the start of the run.
void GameStatesController::CollectToInGameEnd() {
  if (bossCam && !shooterFirst) ActivateFog();
  InGameStart();
}

void GameStatesController::InGameStart() {
  if (CameraManager* camera = CameraManager::I()) camera->SetLock(false);
  if (UIManager* ui = UIManager::I()) ui->InGame();
  if (CurrencyManager* currency = CurrencyManager::I()) currency->inGameCoinContainer.UpdateCurrencyObjectsToPrecise();
  // The state becomes Runner before the held finger is passed on and the follow starts, so
  // whatever those calls trigger already sees the run as active.
  SetState(State::Runner);
  PassHeldFinger();
  if (PlayerMovementController* movement = PlayerMovementController::I()) movement->StartFollowLevelStart();
}

// --- Shooting phase ---

void GameStatesController::InGameToEndGameStart(IEnemyGroup* groupToActivate) {
  // A repeated call finds RunnerToFPS and returns, so the phase can't be started twice.
  if (CurrentState != State::Runner && CurrentState != State::MergeToCollect) return;
  GunChanger* guns = GunChanger::I();
  if (guns) {
    if (ObjectPooler* pool = ObjectPooler::I()) {
      // The effect goes back to the pool and its reference is cleared, so a later push-back can't
      // return the same object again.
      if (guns->lastGunParticle) pool->ReturnToPool(guns->lastGunParticle.get());
      guns->lastGunParticle = nullptr;
    }
  }
  SetLight(lightFPSRot, lightFPSIntensity);
  if (guns) {
    // After a run the first bow in the list is used. With shooterFirst no run has equipped one, so
    // the bow is taken from the merge meter, as at the start of a run.
    PlayerGun* bow = nullptr;
    if (shooterFirst) {
      MergeGunController* meter = MergeGunController::I();
      bow = meter && meter->currentGun ? meter->currentGun->GetComponent<PlayerGun>() : nullptr;
    } else if (!guns->guns.empty()) {
      bow = guns->guns.front().get();
    }
    if (bow) guns->Equip(bow, true);
  }
  SetState(State::RunnerToFPS);
  CameraManager* camera = CameraManager::I();
  // The cast gives the null a Transform pointer type, which selects the overload. The old target
  // is dropped here and camFPS takes its place on arrival.
  if (camera) camera->SetBaseTarget(static_cast<Transform*>(nullptr), false);
  if (PlayerMovementController* movement = PlayerMovementController::I()) movement->ToEndGame();

  pendingGroup_ = groupToActivate;
  // A raw interface pointer can't tell whether its object still exists, so the same object is also
  // held as a Component Ref. A group that isn't a Component leaves the Ref empty and is treated as
  // no group.
  pendingGroupObject_ = Ref<Component>(dynamic_cast<Component*>(groupToActivate));
  Ref<GameStatesController> self(this);
  // Shared by the direct move and the return from the boss view, so both end with the same locked
  // camera, offset reset and tutorial start.
  auto arriveAtFPS = [self] {
    if (!self) return;
    if (CameraManager* c = CameraManager::I()) {
      c->SetBaseTarget(self->camFPS.get(), true);
      c->SetLock(true);
    }
    if (PlayerMovementController* movement = PlayerMovementController::I())
      movement->ResetOffsetInDuration(self->startFPSDelay);
    if (FPSTutorialController* tutorial = FPSTutorialController::I()) tutorial->FPSStarted();
  };
  float wait = runnerToFPSDuration + startFPSDelay;
  // The boss is introduced before whichever phase comes first: here for shooterFirst, otherwise in
  // CollectToInGameStart.
  Transform* bossView = bossCam && shooterFirst ? LevelBossCamera() : nullptr;
  if (bossView && camera) {
    RenderSettings::SetFog(false);
    ShowBossFace(true);
    if (!closeLods) LodsOff();
    camera->SetBaseTarget(bossView, true);
    if (UtilityRoutines* host = UtilityRoutines::I())
      host->DelayedCall(bossCamDelay, [self, arriveAtFPS] {
        CameraManager* cam = CameraManager::I();
        if (!self || !cam) return;
        cam->GoToTransformInDuration(self->camFPS.get(), self->bossCamReturnDuration, [self, arriveAtFPS] {
          if (!self) return;
          arriveAtFPS();
          self->ShowBossFace(false);
          if (!self->closeLods) self->LodsOn();
        });
      });
    // Replaces the direct move's wait. With the default 2 + 2 seconds the camera arrives at about
    // 4, leaving startFPSDelay for the offset reset that arriveAtFPS begins.
    wait = bossCamDelay + bossCamReturnDuration + startFPSDelay;
  } else if (camera) {
    camera->GoToTransformInDuration(camFPS.get(), runnerToFPSDuration, arriveAtFPS);
  }
  DelayedInState(wait, State::RunnerToFPS, &GameStatesController::InGameToEndGameEnd);
}

void GameStatesController::InGameToEndGameEnd() {
  // The group may have been destroyed during the wait; the raw pointer is cleared then, so the
  // tutorial gets null and not a dangling address.
  if (!pendingGroupObject_) pendingGroup_ = nullptr;
  if (FPSTutorialController* tutorial = FPSTutorialController::I()) tutorial->StartWaiting(pendingGroup_);
  EndGameStart();
  if (bossCam && shooterFirst) ActivateFog();
}

void GameStatesController::EndGameStart() {
  if (UIManager* ui = UIManager::I()) ui->EndGame();
  SetState(State::FPS);
  if (PlayerHealthController* health = PlayerHealthController::I()) health->FPS();
  if (GunChanger* guns = GunChanger::I())
    if (!guns->guns.empty() && guns->guns.front()) guns->guns.front()->StartPressingRoutine();
  if (PetFireBehaviour* pet = PetFireBehaviour::Instance.get()) pet->StopFire();
  PassHeldFinger();
}

// --- Level ends ---

void GameStatesController::WinCount() {
  // Moves the level index on, so every caller sends its completion event first. At index 4 the
  // event reports level 5 and the index then becomes 5.
  if (LevelManager* levels = LevelManager::I()) levels->IncreaseLevelCount();
  if (PowerUpController* powerUps = PowerUpController::I()) powerUps->IncrementStep();
  if (CurrencyManager* currency = CurrencyManager::I()) currency->WinGame();
}

void GameStatesController::SmallWin(bool actualWin, bool shakeCam) {
  if (!InRunOrFPS()) return;
  LevelManager* levels = LevelManager::I();
  // Read before EndSmallWin, whose WinCount moves on to the next level; afterwards the flag could
  // describe the wrong one.
  isBossLevel = levels && levels->isBossLevel;
  // With actualWin false the level still ends in State::Win and the count still advances; what
  // changes is this flag and the analytics result.
  isFailed = !actualWin;
  if (UIManager* ui = UIManager::I()) ui->Win();
  EndSmallWin(actualWin, shakeCam);
}

void GameStatesController::SmallWinWithDelayBoss(bool actualWin, float delay) {
  Log::Debug(std::string("Current state is+") + StateName(CurrentState));
  if (!InRunOrFPS()) return;
  LevelManager* levels = LevelManager::I();
  isFailed = !actualWin;
  isBossLevel = levels && levels->isBossLevel;
  bossPunched = !actualWin;
  Log::Debug(std::string("BossPunchedOnStatr:") + (bossPunched ? "True" : "False"));
  if (UtilityRoutines* host = UtilityRoutines::I()) {
    // Only the panel waits. EndSmallWin below sets State::Win at once, so further wins or losses
    // during the delay are turned away by their guards.
    host->DelayedCall(delay, [] {
      if (UIManager* ui = UIManager::I()) ui->Win();
    });
  } else if (UIManager* ui = UIManager::I()) {
    ui->Win();
  }
  EndSmallWin(actualWin, true);
}

void GameStatesController::EndSmallWin(bool actualWin, bool shakeCam) {
  actualWin ? LevelCompleteSuccessfulAnalyticsEvent() : LevelCompleteFailAnalyticsEvent();
  if (FarthestPointFlagger* flagger = FarthestPointFlagger::Instance.get()) flagger->CheckNewBest();
  StopFollow();
  if (shakeCam) Shake();
  PlaySound(SoundModule::SoundPlayableType::LevelComplete);
  Log::Info("Small Win");
  FailureHaptic();
  SetState(State::Win);
  WinCount();
}

void GameStatesController::BigWin() {
  if (!InRunOrFPS()) return;
  lastWinBig = true;
  SetState(State::Win);
  PlaySound(SoundModule::SoundPlayableType::LevelComplete);
  if (UIManager* ui = UIManager::I()) ui->Win();
  LevelCompleteSuccessfulAnalyticsEvent();
  WinCount();
}

void GameStatesController::Lose(bool isDeadlyEnemy) {
  if (!InRunOrFPS()) return;
  // The level is lost unless isHardFailPushBack is set and the enemy isn't deadly; that one
  // combination goes on to the push-back below.
  if (!isHardFailPushBack || isDeadlyEnemy) {
    if (UIManager* ui = UIManager::I()) ui->Fail();
    PlaySound(SoundModule::SoundPlayableType::LevelFail);
    LevelCompleteFailAnalyticsEvent();
    StopFollow();
    Shake();
    FailureHaptic();
    SetState(State::Lose);
    if (CurrencyManager* currency = CurrencyManager::I()) currency->LoseGame();
    return;
  }
  // Push-back: the level goes on, every bow loses fire rate.
  if (PlayerMovementController* movement = PlayerMovementController::I()) movement->PushBack();
  Shake();
  FailureHaptic();
  // The loss is the unit times fireRateDecreaseAmount, negated: with the fallback unit 0.01 and an
  // amount of 5, each bow gets -0.05.
  const float unit = PowerUpController::I() ? PowerUpController::I()->oneUnitFireRateValue : 0.01f;
  EveryBowFireRate(-(unit * static_cast<float>(fireRateDecreaseAmount)));
  GunChanger* guns = GunChanger::I();
  ObjectPooler* pool = ObjectPooler::I();
  if (guns && guns->particleHolder) {
    // The previous push-back's effect goes back to the pool before the new one takes its place.
    if (pool && guns->lastGunParticle) pool->ReturnToPool(guns->lastGunParticle.get());
    Transform* holder = guns->particleHolder.get();
    GameObject* effect = ObjectPooler::SpawnFromPool(ObjectPooler::ObjectType::FireRateCollectGunNegative,
                                                     holder->position(), holder->rotation(), holder);
    guns->lastGunParticle = Ref<GameObject>(effect);
  }
}

// While the treasure opens, the guards of Lose, Restart and the ordinary wins reject their calls.
// The two PostTreasure methods lead out of this state.
void GameStatesController::WaitForChest() {
  if (InRunOrFPS()) SetState(State::OpeningLastTreasure);
}

void GameStatesController::PostTreasureWin() {
  if (CurrentState != State::OpeningLastTreasure) return;
  lastWinBig = true;
  SetState(State::Win);
  if (UIManager* ui = UIManager::I()) ui->Win();
  LevelCompleteSuccessfulAnalyticsEvent();
  WinCount();
  PlaySound(SoundModule::SoundPlayableType::LevelComplete);
}

void GameStatesController::PostTreasureWinToBack() {
  if (CurrentState != State::OpeningLastTreasure) return;
  LevelManager* levels = LevelManager::I();
  if (levels && levels->isBossLevel && !levels->isBonusLevel) {
    // SmallWin accepts only Runner or FPS, so the state is put back to FPS just for the call,
    // which then ends in Win with its panel and without a camera shake.
    SetState(State::FPS);
    SmallWin(true, false);
    return;
  }
  // No panel is shown on this path. Win is set only because WinToMerge requires it, and the level
  // is counted before the scene is left.
  SetState(State::Win);
  LevelCompleteSuccessfulAnalyticsEvent();
  WinCount();
  WinToMerge();
}

// --- Leaving a level ---

void GameStatesController::WinToMerge() {
  if (CurrentState != State::Win) return;
  // Cleared before the wait begins, so an answer left from an earlier advertisement can't end the
  // new wait at once. The state change next makes a second call return.
  interstitialPast = false;
  SetState(State::WinToMerge);
  StartRoutine(LeaveWonLevel(Ref<GameStatesController>(this)));
}

// Static, with the Ref passed by value: the coroutine keeps its own copy and can tell after each
// suspension whether the controller still exists.
Routine GameStatesController::LeaveWonLevel(Ref<GameStatesController> self) {
  co_await self->WaitForInterstitial();  // ends at once without a facade
  if (!self) co_return;
  // Must come before ReloadScene, so that it can't catch anything the reload itself sets going.
  Tweens::KillAll(false);
  self->ReloadScene();
  if (CurrencyManager* currency = CurrencyManager::I()) currency->WinToBefore();
}

Routine GameStatesController::WaitForInterstitial() {
  Ref<GameStatesController> self(this);
  AdManagerBase* ads = AdManagerBase::Instance.get();
  if (!ads || !ads->CanRequestInterstitial()) co_return;
  if (ads->CheckInterstitialAdLoaded(kInterstitialPlacement))
    ads->ShowInterstitial(kInterstitialPlacement);
  else
    interstitialPast = true;
  // Measured in unscaled time, so a time scale of zero can't freeze the limit. Each frame with an
  // advertisement on screen moves it: one that closes after 40 seconds still leaves the full
  // default 120 from then.
  float deadline = Time::unscaledTime() + interstitialWaitTimeout;
  while (self && !self->interstitialPast) {
    // A long video holds the level as long as it runs: the bound counts only time without one.
    AdManagerBase* facade = AdManagerBase::Instance.get();
    if (facade && facade->IsShowingAdvertisement()) {
      deadline = Time::unscaledTime() + self->interstitialWaitTimeout;
    } else if (Time::unscaledTime() >= deadline) {
      Log::Warning("GameStatesController: no answer from the interstitial \"Level Complete\"; leaving the level");
      break;
    }
    co_await NextFrame{};
  }
  if (self) self->interstitialPast = false;
}

// Leaving in mid-level counts as a failed attempt in analytics, while the level index stays where
// it is.
void GameStatesController::Restart() {
  if (!InRunOrFPS()) return;
  SetState(State::Restart);
  LevelCompleteFailAnalyticsEvent();
  Tweens::KillAll(false);
  ReloadScene();
  if (CurrencyManager* currency = CurrencyManager::I()) currency->WinToBefore();
}

// Sends no completion event, because Lose already reports the failure when it ends the level.
void GameStatesController::LoseToMerge() {
  if (CurrentState != State::Lose) return;
  SetState(State::LoseToMerge);
  Tweens::KillAll(false);
  ReloadScene();
  if (CurrencyManager* currency = CurrencyManager::I()) currency->WinToBefore();
}

void GameStatesController::ReloadScene() {
  BackgroundManager* background = BackgroundManager::I();
  Ref<GameStatesController> self(this);
  // Reached both by the end of the fade and by the timed fallback. reloadRequested_ lets the first
  // one through and makes the other do nothing, so the scene loads once.
  auto load = [self] {
    if (!self || self->reloadRequested_) return;
    self->reloadRequested_ = true;
    SceneManager::LoadScene(kGameSceneIndex);
  };
  if (!background) {
    Log::Warning("GameStatesController.ReloadScene: no BackgroundManager; loading without the cover");
    load();
    return;
  }
  background->BackgroundSlowSet(true, load);
  // A later fade of the cover replaces this one and drops its end; the reload must happen anyway.
  if (UtilityRoutines* host = UtilityRoutines::I())
    host->DelayedCallRealtime(background->fadeInDur + kReloadGrace, load);
}

// --- Analytics ---

void GameStatesController::LevelStartAnalyticsEvent() {
  const int n = LevelNumber();
  brisvane::CommonEvents::NotifyLevelStart(n, std::to_string(n));
  isInGame = true;
}

void GameStatesController::LevelCompleteSuccessfulAnalyticsEvent() {
  const int n = LevelNumber();
  brisvane::CommonEvents::NotifyLevelCompleted(n, std::to_string(n), true);
}

void GameStatesController::LevelCompleteFailAnalyticsEvent() {
  const int n = LevelNumber();
  brisvane::CommonEvents::NotifyLevelCompleted(n, std::to_string(n), false);
}

// --- Scene look ---

Routine GameStatesController::GroundShift(Ref<GameStatesController> self) {
  // The colour is a linear blend: 0.5 seconds into a duration of 2 gives t = 0.25. It is written
  // before the end test, so the last step sets exactly the runner colour. A zero duration gives t
  // = 1 and finishes in the first step.
  float counter = 0.f;
  while (self) {
    counter += Time::deltaTime();
    const float duration = self->collectToRunnerDuration;
    const float t = duration > 0.f ? std::clamp(counter / duration, 0.f, 1.f) : 1.f;
    if (self->groundGradientRenderer)
      self->groundGradientRenderer->SetColor(self->groundMergeColor +
                                             (self->groundRunnerColor - self->groundMergeColor) * t);
    if (counter >= duration) co_return;
    co_await NextFrame{};
  }
}

void GameStatesController::ActivateFog() {
  RenderSettings::SetFog(true);
  RenderSettings::SetFogDensity(0.f);
  // Stops an earlier fade first, or two routines would write different fog distances in the same
  // frame.
  StopRoutine(fogRoutine_);
  fogRoutine_ = StartRoutine(FogFade(Ref<GameStatesController>(this)));
}

Routine GameStatesController::FogFade(Ref<GameStatesController> self) {
  float timer = 0.f;
  while (self) {
    co_await WaitForEndOfFrame{};
    if (!self) co_return;
    timer += Time::deltaTime();
    // Past the duration the stored distances are set exactly, so no rounding from the blend
    // remains.
    if (timer > self->fogDuration) {
      RenderSettings::SetFogStartDistance(self->stdFogValueStart);
      RenderSettings::SetFogEndDistance(self->stdFogValueEnd);
      co_return;
    }
    const float t = self->fogDuration > 0.f ? std::clamp(timer / self->fogDuration, 0.f, 1.f) : 1.f;
    // Both distances start at 100 and spread to the stored values. With stored values of 0 and
    // 300, halfway through gives a start of 50 and an end of 200.
    RenderSettings::SetFogStartDistance(100.f + (self->stdFogValueStart - 100.f) * t);
    RenderSettings::SetFogEndDistance(100.f + (self->stdFogValueEnd - 100.f) * t);
  }
}

void GameStatesController::DeactivateFog() { RenderSettings::SetFog(false); }

// Plays the shake and the haptic alone; the state, the panel and the coins are untouched.
void GameStatesController::LoseClimax() {
  Shake();
  FailureHaptic();
}

// --- Level lookups ---
// The lookups search the running level's pieces (under levelParent).

void GameStatesController::LodsOff() {
  GameObject* root = LevelRoot();
  if (!root) return;
  for (LODPowerUp* lod : root->GetComponentsInChildren<LODPowerUp>(true)) {
    lod->LoadLevel(0);
    lod->Deactivate();
  }
}

void GameStatesController::LodsOn() {
  GameObject* root = LevelRoot();
  if (!root) return;
  for (LODPowerUp* lod : root->GetComponentsInChildren<LODPowerUp>(true)) {
    // A negative index means no level to go back to, so level 0 is loaded: -1 gives 0, while 2
    // stays 2.
    lod->LoadLevel(lod->currentLevelIndex < 0 ? 0 : lod->currentLevelIndex);
    lod->Activate();
  }
}

void GameStatesController::ShowBossFace(bool show) {
  GameObject* root = LevelRoot();
  if (!root) return;
  // Acts on the first Boss found under the level root; a level with no boss, or a boss with no
  // face object, is left unchanged.
  if (Boss* boss = root->GetComponentInChildren<Boss>(true))
    if (boss->faceObj) boss->faceObj->SetActive(show);
}

Transform* GameStatesController::LevelBossCamera() const {
  // The level end's boss camera; without one the introduction is skipped (the run starts as usual).
  GameObject* root = LevelRoot();
  // A null result sends the callers down their ordinary camera path. If several objects carry the
  // name, the first in search order is used.
  if (!root) return nullptr;
  Transform* found = nullptr;
  for (Transform* t : root->GetComponentsInChildren<Transform>(true))
    if (t->gameObject()->name() == kBossCameraName) {
      found = t;
      break;
    }
  if (!found) Log::Warning("GameStatesController: the level has no boss camera; no boss introduction");
  return found;
}

}  // namespace quiver
