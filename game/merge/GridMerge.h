#pragma once
// The merge board: its size from the top tier ever made, the stored layout restored at every
// level start, the buys (always into the first free cell, rows outer, active columns inner), the
// buy and Play buttons, and the cell rules used by the merge input.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "core/base/Singleton.h"
#include "engine/math/AnimationCurve.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "engine/scene/Event.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Ref.h"
#include "engine/scene/Transform.h"
#include "engine/time/Routine.h"
#include "engine/tween/TweenRef.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "game/ads/IAdCompleted.h"
#include "game/ads/ISpecificSkipItConvertable.h"
#include "game/common/MergeHandOver.h"

namespace quiver {

class AsymmetricalBump;
class BulletMerge;
class BumpGeneric;
class EffectModuleTextColorLerp;
class GridColumn;
class GridElement;

class GridMerge : public Singleton<GridMerge>, public IAdCompleted, public ISpecificSkipItConvertable {
 public:
  static constexpr const char* kSpawnArrowPlacement = "Spawn Arrow";

  static constexpr const char* kDefaultElementColorName = "_Color";

  std::vector<engine::Ref<GridColumn>> columns;  // every column, in column order
  std::vector<engine::Ref<GridColumn>> activeColumns;  // the first columnCount columns
  int32_t rowCount = 3;
  int32_t columnCount = 3;
  engine::Ref<engine::Button> spawnButton;        // paid buy
  engine::Ref<engine::Button> spawnButtonWithAd;  // rewarded buy
  engine::Ref<engine::Button> rareSpawnButtonWithAd;  // hidden by the play sequence
  engine::Ref<engine::Button> playButton;
  engine::Ref<BumpGeneric> buyButtonBump;
  engine::Ref<BumpGeneric> buyButtonSuccessBump;
  engine::Ref<BumpGeneric> rewardedBuyButtonBump;
  engine::Ref<BumpGeneric> rewardedBuyButtonSuccessBump;
  engine::Ref<EffectModuleTextColorLerp> buyButtonInsufficientFlash;  // taken at start-up
  float bulletDamping = 8.f;  // easing speed of the pieces; negative snaps
  engine::Ref<engine::Image> buyButtonImage;
  std::string buyButtonReady;     // sprite when affordable
  std::string buyButtonNotReady;  // sprite otherwise
  engine::Ref<engine::GameObject> tutorialObj;
  bool canPlayButton = true;  // cleared by Play
  bool IsTransition = false;  // the play sequence runs
  float minPositionOffset = 1.5f;  // board x for the smallest board
  float firstPositionX = 0.f;      // board x for the full board, taken at creation
  engine::Ref<engine::Transform> mergeCam;
  engine::Vector3 mergeCamPos0;
  float totalCamShift = 0.f;
  float backShiftPerAspectRatioForLast = 0.05f;
  float camShiftTreshold = 0.7f;
  engine::AnimationCurve translateCurve;
  bool buyButtonClickable = false;
  bool playButtonHiddden = false;
  bool rewardedSpawnAvailable = false;
  float screenAspectRatio = 16.f / 9.f;
  bool availableSpace = false;
  engine::RoutineHandle spawnWithAdRoutine;  // a rewarded buy runs (also its lock)
  bool canContinueAfterAd = false;
  bool adShowSuccessful = false;
  float delayAfterAdClose = 0.5f;
  // Real seconds a rewarded buy waits for the advertisement's result before giving up.
  float adResultTimeout = 90.f;
  engine::Ref<engine::Transform> freeArrowParticle;
  engine::Vector3 freeArrowParticlePos0;
  engine::Vector3 buyButtonScale0 = engine::Vector3::one();
  engine::Ref<engine::Transform> bulletRatioBar;
  engine::Ref<engine::Transform> bulletTierUpgradeAnimation;
  bool rewardedUseLock = false;  // a skip-it payment of the rewarded buy is in progress
  bool skipItMode = false;       // the rewarded buy is paid with a skip-it token
  engine::Ref<SpecificSkipItConverter> skipItConverter;
  bool isBuyBumping = false;
  std::function<void()> onMergeHappenedCallback;  // set by the tutorial
  bool tutorialLock = false;
  std::string elementColorName = kDefaultElementColorName;  // cell top colour property

  // Flight into the bow.
  float toBowTotalDuration = 1.f;
  float toBowScaleMlp = 1.3f;
  engine::AnimationCurve toBowPosCurve = engine::AnimationCurve::Linear(0.f, 0.f, 1.f, 1.f);
  engine::AnimationCurve toBowRotCurve = engine::AnimationCurve::Linear(0.f, 0.f, 1.f, 1.f);
  engine::AnimationCurve toBowScaleCurve = engine::AnimationCurve::Linear(0.f, 0.f, 1.f, 1.f);

  // Play sequence.
  float collectorModifierZOffset = 1.2f;
  float collectorHorizontalOffset = 0.5f;
  float collectorVerticalOffset = 0.3f;
  float betweenColumnDelay = 0.1f;
  float inColumnDelay = 0.33f;
  float fadeTargetZ = 0.f;
  float fadeDuration = 1.f;
  engine::AnimationCurve fadeCurve = engine::AnimationCurve::Linear(0.f, 0.f, 1.f, 1.f);
  engine::TweenRef fadeTween;
  float progressFinalDelay = 0.5f;
  engine::Ref<AsymmetricalBump> progressFinishGunBump;
  engine::Ref<engine::Transform> progressFinishGunParticleTarget;
  engine::Ref<BumpGeneric> bulletInsertBump;
  engine::Ref<engine::GameObject> bulletInsertParticleHolder;
  float toGunFirstDelay = 0.3f;
  float toGunCooldown = 0.1f;
  float maxToGunTime = 3.f;
  std::vector<engine::Ref<BulletMerge>> reachedList;  // handed to the bow, in order
  bool isPassingArrowMerge = false;  // developer switch: the hand-over at time scale 10
  float delayAfterBuff = 0.5f;
  float delayBeforeSlotMachine = 0.2f;
  int32_t expectedCount = 0;  // arrivals the buffs promise (sets the flights' spacing)
  int32_t reachedCount = 0;
  bool didStop = false;  // the arrivals are complete; the hand-over has started
  bool waitingForBuff = true;
  bool waitingForSecondBuff = false;
  std::vector<int> countList;  // pieces per tier for the arrow-visual pool
  // Seconds a slot roll may take before the sequence goes on without its end.
  float buffWaitLimit = 30.f;
  // Seconds after the last arrow left after which missing arrivals are given up.
  float arrivalTimeout = 5.f;
  // What the layers above take from the hand-over (the run's magazine, the state machine).
  MergeHandOver handOver;

  // Average whole-number damage of the arrows handed to the run (set by the play sequence).
  float averageDamage = 1.f;
  // Raised once per level when every arrow of the play sequence has reached the bow, right after
  // the average damage is known; listeners add themselves at their start.
  engine::Event<> onDamageRegistered;
  // Raised at the first step after Play.
  engine::Event<> onButtonPressedFirst;
  // Around the first buff roll of the play sequence: the roll's rewarded buttons (luck tokens, the
  // second buff) come and go with them.
  engine::Event<> onFirstSlotStarted;
  engine::Event<> onFirstSlotEnded;

  // A new piece from the tier table's template at the anchor's pose (none, logged, when the
  // template is missing or carries no BulletMerge). Not initialised.
  static BulletMerge* CreatePiece(engine::Transform* anchor);
  static BulletMerge* CreatePieceAt(const engine::Vector3& position, const engine::Quaternion& rotation);
  // The highest tier that may still be merged into: the arrow-visual pool's last tier, or the tier
  // table's last tier without a pool.
  static int32_t TopTier();

  void RedrawGrid();
  // Refreshes Play, the buy buttons and the step bar after any change of coins or cells.
  void UpdateBuyReady();
  void SpawnOneOrdered();
  // The rewarded buy (placement "Spawn Arrow"): an arrow of a rolled tier, never charged.
  void SpawnOneOrderedWithAd();
  void OnAdComplete(AdCompleteStatus status) override;
  // The token path of the rewarded buy: a spent token places the rewarded arrow.
  void ToggleSkipItMode(bool newMode, SpecificSkipItConverter* converter) override;
  void CallSkipItSuccessAction() override;
  void SkipItSpendFailed() override;
  void ClickedOnSkipItMode();
  // Play's action.
  void PlayButton();
  // Some column holds an arrow.
  bool CheckCanGo() const;
  void BuffCompleted();
  void SecondBuffActivated();
  void SecondBuffCompleted();
  void LuckTokenActivated();
  void LuckReady();
  void ABulletReached();
  void AllReached();
  void DestroyGridGifts();
  void Fade();
  void BulletInsert();
  // A buff made a clone on its way to the collector: one more arrival to wait for.
  void CloneMade(BulletMerge* clone);
  // Pieces that have left for the collectors, clones included.
  int32_t SentCount() const { return sentCount_; }
  bool SpawnArrowInLevel(int32_t level);
  void FillWithLevel(int32_t level);
  void UpgradeMinLevels(int32_t level);
  // The first free active cell, rows outer, active columns inner; none when the board is full.
  GridElement* FirstFreeElement(const std::vector<GridElement*>& except = {}) const;
  // Every active cell in free-cell order.
  std::vector<GridElement*> ActiveElementsInOrder() const;
  // Arrows standing in the active cells (gifts and boxes not counted).
  int32_t ArrowCount() const;
  bool CheckForAvailableSpace() const { return FirstFreeElement() != nullptr; }
  bool CheckForAvailableSpaceExcept(const std::vector<GridElement*>& except) const {
    return FirstFreeElement(except) != nullptr;
  }
  int32_t GetEmptyCount() const;
  int32_t GetSavedEmptyCount() const;
  void SpawnGifts();
  void SpawnGiftsExcept(const std::vector<GridElement*>& cells);
  void SpawnMysteryBoxExcept(const std::vector<GridElement*>& cells);
  void HoldElement(BulletMerge* piece);
  void StopHoldElement();
  void PutOnlyArrowToFirstElement();
  void OnMergeHappened();

 protected:
  void Awake() override;
  void Start() override;

 private:
  void CreateGrid();
  void CenterizeGrid();
  void SetCoordinates();
  void TakeBoardSize();
  void Restore();
  // The shared tail of every placed arrow: price when covered, spawn counted, buttons refreshed.
  void AfterArrowPlaced();
  // Cells reserved for an arrow that is about to appear (an opened gift).
  std::vector<GridElement*> Reserved() const;
  void CheckAllReached();
  void FlyFreeArrowParticle(GridElement* cell);
  void PlaceRewardedArrow();
  static engine::Routine SequenceRoutine(engine::Ref<GridMerge> self);
  static engine::Routine HandOverRoutine(engine::Ref<GridMerge> self);
  static engine::Routine SpawnWithAdRoutine(engine::Ref<GridMerge> self);
  int32_t sentCount_ = 0;
  bool sendingDone_ = false;
  engine::Routine FillWithLevelRoutine(engine::Ref<GridMerge> self, int32_t level);
  engine::Routine UpgradeMinLevelsRoutine(engine::Ref<GridMerge> self, int32_t level);
  static void ShowGroup(const engine::Ref<engine::Button>& button, bool on);
};

}  // namespace quiver
