#pragma once
// The game-state machine of the game scene: carries every level from the merge phase through the
// hand-over of the arrows, the run and the shooting phase to a win or a loss, then waits for the
// between-level interstitial and reloads the scene. Each transition checks its guard first and is
// a fixed sequence of effects on the HUD, camera, light, ground, player, bows, analytics, level
// counter, fire-rate step, coins and the advertisement facade.
//
// Delayed steps (camera arrivals, the start of the run and of the shooting phase) run on the shared
// delayed-call host and check, when they run, that the state is still the one that scheduled them:
// a level that was lost or won meanwhile is not overwritten by a late step.
#include "engine/math/Color.h"
#include "engine/math/Quaternion.h"
#include "engine/scene/Ref.h"
#include "engine/time/Routine.h"
#include "game/common/GameStates.h"

namespace engine {
class Component;
class GameObject;
class Light;
class SpriteRenderer;
}  // namespace engine

namespace quiver {

class LevelScript;

class GameStatesController : public GameStates {
 public:
  // The scene's state machine, or none (a bare GameStates is not one).
  static GameStatesController* I() { return dynamic_cast<GameStatesController*>(GameStates::I()); }

  engine::Ref<engine::Transform> lightTransform;  // the scene's directional light
  engine::Ref<engine::Light> light;
  engine::Color groundMergeColor = engine::Color(0.36f, 0.62f, 0.36f, 1.f);
  engine::Color groundRunnerColor = engine::Color(0.52f, 0.48f, 0.40f, 1.f);
  engine::Quaternion lightMergeRot = engine::Quaternion::identity();
  engine::Quaternion lightRunnerRot = engine::Quaternion::identity();
  engine::Quaternion lightFPSRot = engine::Quaternion::identity();
  float lightMergeIntensity = 1.f;
  float lightRunnerIntensity = 1.f;
  float lightFPSIntensity = 1.f;
  float lightRotChangeLerp = 10.f;  // per second, times the frame time
  float fireRateStep = 0.4f;        // fire-rate share of the developer keys 2 and 3
  bool closeLods = false;           // detail-level power-ups off from the merge phase on
  float bossCamDelay = 2.f;         // seconds on the boss view
  float bossCamReturnDuration = 2.f;
  engine::Quaternion lightTargetRot = engine::Quaternion::identity();
  engine::Ref<engine::SpriteRenderer> groundGradientRenderer;
  float stdFogValueStart = 0.f;  // the scene's fog distances at creation
  float stdFogValueEnd = 300.f;
  float fogDuration = 1.f;
  // Leaving a won level waits for the interstitial's answer for as long as the facade says an
  // advertisement is on screen; otherwise at most this long (unscaled seconds), so a facade that
  // never answers does not keep the level on its win panel for ever.
  float interstitialWaitTimeout = 120.f;

  static constexpr const char* kInterstitialPlacement = "Level Complete";
  static constexpr int kGameSceneIndex = 1;
  // The level end's camera of the boss introduction is the object of this name in the level.
  static constexpr const char* kBossCameraName = "BossCam";

  void MergeStart() override;
  void MergeToCollectStart() override;
  void MergeEnd() override;
  void MergeToCollectEnd() override;
  void CollectToInGameStart() override;
  void InGameStart();
  void InGameToEndGameStart(IEnemyGroup* groupToActivate) override;
  void EndGameStart();
  void SmallWin(bool actualWin, bool shakeCam) override;
  void SmallWinWithDelayBoss(bool actualWin, float delay) override;
  void BigWin() override;
  void Lose(bool isDeadlyEnemy) override;
  void WaitForChest() override;
  void PostTreasureWin() override;
  void PostTreasureWinToBack() override;
  void WinToMerge() override;
  void Restart() override;
  void LoseToMerge() override;

  // The cover fades in; its end loads the game scene (index 1) again.
  void ReloadScene();
  void ToggleInterstitial(bool newState) { interstitialPast = newState; }
  void ActivateFog();
  void DeactivateFog();
  void LoseClimax();
  // Ends when the interstitial closed, failed or was skipped, or after interstitialWaitTimeout
  // without an advertisement on screen.
  engine::Routine WaitForInterstitial();

  void LevelStartAnalyticsEvent();
  void LevelCompleteSuccessfulAnalyticsEvent();
  void LevelCompleteFailAnalyticsEvent();

 protected:
  void Awake() override;
  void Update() override;

 private:
  bool InRunOrFPS() const { return CurrentState == State::Runner || CurrentState == State::FPS; }
  // Level index + 1, fire-rate step + 1, the win's in-level coins.
  void WinCount();
  // The common end of both small wins, after their panel is asked for.
  void EndSmallWin(bool actualWin, bool shakeCam);
  void ReadDeveloperKeys();
  void SetLight(const engine::Quaternion& rotation, float intensity);
  // Runs `step` after `delay` scaled seconds if the state is still `expected` then.
  void DelayedInState(float delay, State expected, void (GameStatesController::*step)());
  void CollectToInGameEnd();
  void InGameToEndGameEnd();
  // Detail-level power-ups of the running level: off (level 0, deactivated) or back on.
  void LodsOff();
  void LodsOn();
  void ShowBossFace(bool show);
  engine::Transform* LevelBossCamera() const;
  LevelScript* CurrentLevel() const;
  engine::GameObject* LevelRoot() const;

  static engine::Routine GroundShift(engine::Ref<GameStatesController> self);
  static engine::Routine FogFade(engine::Ref<GameStatesController> self);
  static engine::Routine LeaveWonLevel(engine::Ref<GameStatesController> self);

  // Seconds past the cover's fade after which a reload happens even if the fade's end never came.
  static constexpr float kReloadGrace = 0.5f;

  engine::RoutineHandle fogRoutine_;
  bool reloadRequested_ = false;
  // The shooting phase's group, passed on when it starts; the Ref tells whether it still exists.
  IEnemyGroup* pendingGroup_ = nullptr;
  engine::Ref<engine::Component> pendingGroupObject_;
};

}  // namespace quiver
