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
#include "engine/math/Vector3.h"
#include "engine/scene/Event.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Ref.h"
#include "engine/scene/Transform.h"
#include "engine/time/Routine.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"

namespace quiver {

class BulletMerge;
class GridColumn;
class GridElement;

class GridMerge : public Singleton<GridMerge> {
 public:
  static constexpr const char* kDefaultElementColorName = "_Color";

  std::vector<engine::Ref<GridColumn>> columns;  // every column, in column order
  std::vector<engine::Ref<GridColumn>> activeColumns;  // the first columnCount columns
  int32_t rowCount = 3;
  int32_t columnCount = 3;
  engine::Ref<engine::Button> spawnButton;        // paid buy
  engine::Ref<engine::Button> spawnButtonWithAd;  // rewarded buy
  engine::Ref<engine::Button> playButton;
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
  std::function<void()> onMergeHappenedCallback;  // set by the tutorial
  bool tutorialLock = false;
  std::string elementColorName = kDefaultElementColorName;  // cell top colour property

  // Flight into the bow.
  float toBowTotalDuration = 1.f;
  float toBowScaleMlp = 1.3f;
  engine::AnimationCurve toBowPosCurve = engine::AnimationCurve::Linear(0.f, 0.f, 1.f, 1.f);
  engine::AnimationCurve toBowRotCurve = engine::AnimationCurve::Linear(0.f, 0.f, 1.f, 1.f);
  engine::AnimationCurve toBowScaleCurve = engine::AnimationCurve::Linear(0.f, 0.f, 1.f, 1.f);

  // Average whole-number damage of the arrows handed to the run (set by the play sequence).
  float averageDamage = 1.f;
  // Raised once per level when every arrow of the play sequence has reached the bow, right after
  // the average damage is known; listeners add themselves at their start.
  engine::Event<> onDamageRegistered;

  // A new piece from the tier table's template at the anchor's pose (none, logged, when the
  // template is missing or carries no BulletMerge). Not initialised.
  static BulletMerge* CreatePiece(engine::Transform* anchor);
  // The highest tier that may still be merged into: the arrow-visual pool's last tier, or the tier
  // table's last tier without a pool.
  static int32_t TopTier();

  void RedrawGrid();
  // Refreshes Play, the buy buttons and the step bar after any change of coins or cells.
  void UpdateBuyReady();
  void SpawnOneOrdered();
  bool SpawnArrowInLevel(int32_t level);
  void FillWithLevel(int32_t level);
  void UpgradeMinLevels(int32_t level);
  // The first free active cell, rows outer, active columns inner; none when the board is full.
  GridElement* FirstFreeElement(const std::vector<GridElement*>& except = {}) const;
  // Every active cell in free-cell order.
  std::vector<GridElement*> ActiveElementsInOrder() const;
  bool CheckForAvailableSpace() const { return FirstFreeElement() != nullptr; }
  bool CheckForAvailableSpaceExcept(const std::vector<GridElement*>& except) const {
    return FirstFreeElement(except) != nullptr;
  }
  int32_t GetEmptyCount() const;
  int32_t GetSavedEmptyCount() const;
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
  engine::Routine FillWithLevelRoutine(engine::Ref<GridMerge> self, int32_t level);
  engine::Routine UpgradeMinLevelsRoutine(engine::Ref<GridMerge> self, int32_t level);
  static void ShowGroup(const engine::Ref<engine::Button>& button, bool on);
};

}  // namespace quiver
