/*
 * Keeps two gift counts, a total and an in-game one, and turns the total into gifts on the board.
 * Gains and reductions go through Change, which also refreshes the bar and the board's buy state.
 * SpaceAvailable starts a routine that places gifts one by one until the total or the free space
 * runs out, leaving out cells reserved for arrows about to spawn.
 */
#include "game/merge/GiftManager.h"

#include <algorithm>
#include <climits>

#include "core/mechanics/BumpGeneric.h"
#include "core/sound/SoundModule.h"
#include "engine/input/DeveloperKeys.h"
#include "engine/log/Log.h"
#include "game/merge/GiftHolderBarBehaviour.h"
#include "game/merge/GridElement.h"
#include "game/merge/GridMerge.h"

using namespace engine;

namespace quiver {

void GiftManager::Awake() {
  totalGiftContainer.Init(kTotalGiftName);
  inGameGiftContainer.Init(kInGameGiftName);
  if (totalGiftContainer.currentPreciseCoin < 0) {
    Log::Warning("GiftManager: stored gift total " + std::to_string(totalGiftContainer.currentPreciseCoin) +
                 " is negative; using 0");
    totalGiftContainer.currentPreciseCoin = 0;
    totalGiftContainer.SetValues(kTotalGiftName);
  }
  // The in-game count starts from 0 at each Awake, while the total keeps its loaded value unless
  // that is negative.
  inGameGiftContainer.currentPreciseCoin = 0;
  inGameGiftContainer.SetValues(kInGameGiftName);
  totalGiftContainer.UpdateCurrencyObjectsToPrecise();
  inGameGiftContainer.UpdateCurrencyObjectsToPrecise();
}

void GiftManager::Start() {
  UpdateBar();
  if (GridMerge* board = GridMerge::I()) board->UpdateBuyReady();
}

void GiftManager::Change(bool inGame, int32_t delta) {
  CurrencyContainer& container = Container(inGame);
  const int32_t start = container.currentPreciseCoin;
  // The sum is made in 64 bits, so a gain near INT32_MAX is capped instead of overflowing. Taking
  // 5 from 3 gives 0.
  const int64_t next = std::clamp<int64_t>(static_cast<int64_t>(start) + delta, 0, INT32_MAX);
  container.currentPreciseCoin = static_cast<int32_t>(next);
  container.SetValues(inGame ? kInGameGiftName : kTotalGiftName);
  // The running count animation is stopped first, so that two of them don't drive the same
  // counter.
  if (container.lerpCurrencyRoutine.IsRunning()) StopRoutine(container.lerpCurrencyRoutine);
  container.lerpCurrencyRoutine = StartRoutine(container.LerpCurrencyRoutine(start, container.currentPreciseCoin), "GiftCount");
  if (coinGainedBump) coinGainedBump->BumpObj();
  UpdateBar();
  if (GridMerge* board = GridMerge::I()) board->UpdateBuyReady();
}

void GiftManager::GainGift(bool inGame, int32_t gainAmount) { Change(inGame, gainAmount); }

void GiftManager::ReduceGift(bool inGame, int32_t reduceAmount) { Change(inGame, -reduceAmount); }

void GiftManager::UpdateBar() {
  if (giftHolderBarBehaviour) giftHolderBarBehaviour->Show(totalGiftContainer.currentPreciseCoin > 0);
}

void GiftManager::DeleteUnusedGifts() {
  totalGiftContainer.currentPreciseCoin = 0;
  totalGiftContainer.SetValues(kTotalGiftName);
  UpdateBar();
}

// A cell is listed once however often it is announced, so a single ArrowSpawnCompleted frees it.
void GiftManager::ArrowSpawnWaiting(GridElement* cell) {
  if (cell && !IsReserved(cell)) exceptionList.emplace_back(cell);
}

// Also drops entries whose cell no longer exists, which keeps the list from filling with dead
// references.
void GiftManager::ArrowSpawnCompleted(GridElement* cell) {
  std::erase_if(exceptionList, [cell](const Ref<GridElement>& c) { return !c || c.get() == cell; });
}

bool GiftManager::IsReserved(const GridElement* cell) const {
  return std::any_of(exceptionList.begin(), exceptionList.end(),
                     [cell](const Ref<GridElement>& c) { return c && c.get() == cell; });
}

std::vector<GridElement*> GiftManager::Reserved() const {
  std::vector<GridElement*> cells;
  for (const auto& c : exceptionList)
    if (c) cells.push_back(c.get());
  return cells;
}

void GiftManager::SpaceAvailable() {
  if (createGiftsRoutine.IsRunning() || busy || !gridMode) return;
  // Set before the start, because a routine with no gifts to place clears the flag straight away;
  // setting it afterwards could leave it true and block later calls.
  busy = true;
  createGiftsRoutine = StartRoutine(CreateGifts(Ref<GiftManager>(this)), "CreateGifts");
}

// A total of 3 with space each time takes three waits and three spawn calls, and the fourth pass
// ends at 0. The reserved cells are read anew for each gift, since arrows may be announced or
// finish during the wait.
Routine GiftManager::CreateGifts(Ref<GiftManager> self) {
  while (self) {
    if (self->totalGiftContainer.currentPreciseCoin <= 0) break;
    co_await WaitForSeconds{self->createGiftCooldown};
    // The manager may be destroyed during the wait, and then not even busy may be touched.
    if (!self) co_return;
    GridMerge* board = GridMerge::I();
    // Space is checked after the wait and before the gift is taken, so a full board costs no gift.
    if (!board || !self->gridMode || !board->CheckForAvailableSpaceExcept(self->Reserved())) break;
    self->ReduceGift(false, 1);
    board->SpawnGiftsExcept(self->Reserved());
  }
  if (self) self->busy = false;
}

void GiftManager::Update() {
  if (!engine::DeveloperKeys::enabled()) return;
  using engine::DeveloperKeys;
  using engine::KeyCode;
  if (DeveloperKeys::GetKeyDown(KeyCode::G))
    if (GridMerge* board = GridMerge::I()) board->SpawnGifts();
  if (DeveloperKeys::GetKeyDown(KeyCode::H)) GainGift(false, 1);
  if (DeveloperKeys::GetKeyDown(KeyCode::K))
    if (GridMerge* board = GridMerge::I()) engine::Log::Debug("Free cells: " + std::to_string(board->GetEmptyCount()));
}

}  // namespace quiver
