#pragma once
// The gift counters: gifts collected outside the board wait in a stored total and are placed one
// at a time on free cells of the board during the merge phase; the in-level counter shows what
// this level collected. Cells reserved for an arrow about to appear are skipped by every placing.
#include <cstdint>
#include <string>
#include <vector>

#include "core/base/Singleton.h"
#include "engine/scene/Ref.h"
#include "engine/time/Routine.h"
#include "game/economy/CurrencyContainer.h"

namespace quiver {

class BumpGeneric;
class GiftHolderBarBehaviour;
class GridElement;

class GiftManager : public Singleton<GiftManager> {
 public:
  static constexpr const char* kTotalGiftName = "totalGift";
  static constexpr const char* kInGameGiftName = "inGameGift";

  CurrencyContainer totalGiftContainer;
  CurrencyContainer inGameGiftContainer;
  std::string gridGiftTemplate;  // template of the gift piece (a GridGiftBehaviour)
  engine::Ref<GiftHolderBarBehaviour> giftHolderBarBehaviour;
  engine::Ref<BumpGeneric> coinGainedBump;
  engine::Ref<BumpGeneric> insufficientTotalBump;
  float createGiftCooldown = 0.5f;
  bool busy = false;
  engine::RoutineHandle createGiftsRoutine;
  bool gridMode = true;  // cleared by Play
  std::vector<engine::Ref<GridElement>> exceptionList;  // reserved cells

  // Counters never go below 0: a negative stored value or a larger reduction stops at 0.
  void GainGift(bool inGame, int32_t gainAmount);
  void ReduceGift(bool inGame, int32_t reduceAmount);
  void SpaceAvailable();
  void ArrowSpawnWaiting(GridElement* cell);
  void ArrowSpawnCompleted(GridElement* cell);
  bool IsReserved(const GridElement* cell) const;
  std::vector<GridElement*> Reserved() const;
  void DeleteUnusedGifts();
  void UpdateBar();

 protected:
  void Awake() override;
  void Start() override;
  // Developer builds: G places a gift, H adds one to the total, K logs the free cells.
  void Update() override;

 private:
  CurrencyContainer& Container(bool inGame) { return inGame ? inGameGiftContainer : totalGiftContainer; }
  void Change(bool inGame, int32_t delta);
  static engine::Routine CreateGifts(engine::Ref<GiftManager> self);
};

}  // namespace quiver
