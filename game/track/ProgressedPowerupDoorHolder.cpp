/*
 * Turns loaded charge into a row of big arrows and opens doors as the row grows. A load puts
 * charge into amount, ChargeRoutine moves it in steps to currentArrowCount, and CheckRoutine polls
 * that count and adds at most one big arrow per pass. Each new arrow leads to RelayRow, which
 * shifts the row and calls DoorCheck. Collecting a door closes the others, takes that door's share
 * of the row and, after a delay, collapses the rest. Stations find each other through the list on
 * Instance, so list queries have to go through Instance.
 */
#include "game/track/ProgressedPowerupDoorHolder.h"

#include <algorithm>
#include <cmath>

#include "engine/prefs/PlayerPrefs.h"
#include "engine/scene/Templates.h"
#include "engine/tween/Tweens.h"
#include "game/levels/LevelManager.h"
#include "game/levels/LevelScript.h"
#include "game/track/TripleDoorUpgradeSettings.h"

using namespace engine;

namespace quiver {

using Type = PowerUpSingle::PowerUpType;

namespace {
PowerUpSingle* DoorPowerUp(GameObject* door) { return door ? door->GetComponentInChildren<PowerUpSingle>(true) : nullptr; }
Text* DoorLabel(GameObject* door) { return door ? door->GetComponentInChildren<Text>(true) : nullptr; }
}  // namespace

// Returns false for X9 and for types off the ladder, leaving next and label untouched, so callers
// may read them only after a true result.
bool ProgressedPowerupDoorHolder::NextArrowCount(Type type, Type& next, std::string& label) {
  switch (type) {
    case Type::X4: next = Type::X5; label = "PENTA"; return true;
    case Type::X5: next = Type::X6; label = "HEXA"; return true;
    case Type::X6: next = Type::X7; label = "HEPTA"; return true;
    case Type::X7: next = Type::X8; label = "OKTA"; return true;
    case Type::X8: next = Type::X9; label = "NONA"; return true;
    default: return false;
  }
}

// The first station to wake becomes Instance and starts an empty list; later ones add themselves
// to that list while their own stays empty. Boards search the list in their Start, so registration
// has to happen here and not in this class's Start.
void ProgressedPowerupDoorHolder::Awake() {
  if (!Instance) {
    Instance = Ref<ProgressedPowerupDoorHolder>(this);
    progressiveDoorHolders.clear();
  }
  Instance->progressiveDoorHolders.emplace_back(this);
}

// Only the station that is Instance clears it. Another station leaves its entry behind, which is
// why loops over the list test each entry before using it.
void ProgressedPowerupDoorHolder::OnDestroy() {
  if (Instance.get() == this) Instance = {};
}

void ProgressedPowerupDoorHolder::ClearInstance() {
  if (ProgressedPowerupDoorHolder* holder = Instance.get()) holder->progressiveDoorHolders.clear();
  Instance = {};
}

ProgressedPowerupDoorHolder* ProgressedPowerupDoorHolder::GetRelatedDoorHolder(Vector3 position) const {
  ProgressedPowerupDoorHolder* best = nullptr;
  // Also the search limit: a station 10000 or more ahead is not found.
  float bestDistance = 10000.f;
  for (const auto& holder : progressiveDoorHolders) {
    if (!holder) continue;
    const float d = holder->transform()->position().z - position.z;
    // Stations behind the position give a negative distance and are skipped. For a board at z 50
    // and stations at 40 and 90, the distances are -10 and 40, so the second is chosen. On a tie
    // the one registered first stays.
    if (d >= 0.f && d < bestDistance) {
      bestDistance = d;
      best = holder.get();
    }
  }
  return best;
}

void ProgressedPowerupDoorHolder::Start() {
  if (firstArrowPositionRef && lastArrowPositionRef) {
    const Vector3 span = lastArrowPositionRef->position() - firstArrowPositionRef->position();
    const float length = span.magnitude();
    // A span of almost no length gives a zero direction, which avoids dividing by zero and puts
    // the arrows all on the first position.
    arrowDistributionNormal = length < 0.00001f ? Vector3::zero() : span / length;
    // A row of n arrows has n - 1 gaps: 12 arrows over a length of 22 stand 2 apart.
    distanceBetweenArrows = maxBigArrowCount > 1 ? length / static_cast<float>(maxBigArrowCount - 1) : 0.f;
  }
  StartRoutine(CheckRoutine(), "ProgressedPowerupDoorHolder.Check");
  const int boost = std::max(0, PlayerPrefs::GetInt(dartDoorLevelBoostData, 0));
  Ref<ProgressedPowerupDoorHolder> self(this);
  for (size_t i = 0; i < doors2unlock.size(); ++i) {
    GameObject* door = doors2unlock[i].get();
    PowerUpSingle* single = DoorPowerUp(door);
    if (single) {
      const int index = static_cast<int>(i);
      single->onCollectExtraFunction.Add(this, [self, index] {
        if (self) self->OnGateCollect(index);
      });
    }
    // Added even when null, so that index i means the same door here and in doors2unlock;
    // LevelUpDoors and OnGateCollect rely on that.
    powerupSingles.emplace_back(single);
    if (door) door->SetActive(false);
  }
  // Has to follow the loop above, because LevelUpDoors takes its power-ups from powerupSingles. A
  // boost of 2 turns an X4 door into X6 with the label "HEXA".
  for (int k = 0; k < boost; ++k) LevelUpDoors();
  started_ = true;
  UpdateFill();
}

void ProgressedPowerupDoorHolder::DoorLevelUp(PowerUpSingle* single, Text* label) {
  if (!single) return;
  Type next;
  std::string name;
  // At the top of the ladder or off it, both the type and the label stay as they are.
  if (!NextArrowCount(single->CurrentType, next, name)) return;
  single->CurrentType = next;
  if (label) label->SetText(name);
}

void ProgressedPowerupDoorHolder::LevelUpDoors() {
  for (size_t i = 0; i < doors2unlock.size(); ++i) DoorLevelUp(i < powerupSingles.size() ? powerupSingles[i].get() : nullptr,
                                                               DoorLabel(doors2unlock[i].get()));
  const TripleDoorUpgradeSettings* settings = TripleDoorUpgradeSettings::Instance.get();
  // The colours follow the level before it is raised: the first round sets the plain pair, the
  // second the Son pair, and later rounds leave the gradient alone.
  if (UIGradient* gradient = fillGradient.get(); gradient && settings && doorLevel <= 1) {
    gradient->color1 = doorLevel == 0 ? settings->fillGradientColor1 : settings->fillGradientColor1Son;
    gradient->color2 = doorLevel == 0 ? settings->fillGradientColor2 : settings->fillGradientColor2Son;
    gradient->Redraw();
  }
  ++doorLevel;
}

// Walks this object's own list, so it reaches the stations only when called on Instance. It
// belongs before any door has opened: unlockedDoorCount is not reset, and DoorCheck does not show
// a door again once it is counted.
void ProgressedPowerupDoorHolder::UpgradeDoorsInLevel() {
  for (const auto& holder : progressiveDoorHolders) {
    if (!holder) continue;
    holder->LevelUpDoors();
    for (const auto& door : holder->doors2unlock)
      if (door) door->SetActive(false);
  }
}

void ProgressedPowerupDoorHolder::LoadArrows(int32_t additiveAmount) {
  if (ProgressedPowerupArrowHeap* heap = bigArrowHeap.get()) heap->SpawnAllArrows();
  Load(additiveAmount);
}

void ProgressedPowerupDoorHolder::LoadLessArrows(int32_t additiveAmount) {
  if (ProgressedPowerupArrowHeap* heap = bigArrowHeap.get()) heap->SpawnSomeArrows(2);
  Load(additiveAmount);
}

// Charge not yet moved is kept and added to the new load. With 30 left, 20 new and 10 already
// counted, amount becomes 50 and the load runs from 10 to 60; CheckRoutine uses these two bounds
// to empty the heap. A negative load adds nothing.
void ProgressedPowerupDoorHolder::Load(int32_t additiveAmount) {
  // Two charge routines at once would both drain amount and double the loading speed.
  if (loadArrowRoutine_.IsRunning()) StopRoutine(loadArrowRoutine_);
  amount += std::max(additiveAmount, 0);
  arrowsBeforeLoad = currentArrowCount;
  arrowsPostLoad = currentArrowCount + amount;
  loadArrowRoutine_ = StartRoutine(ChargeRoutine(), "ProgressedPowerupDoorHolder.Charge");
}

Routine ProgressedPowerupDoorHolder::ChargeRoutine() {
  // A rate below 10 a second would move nothing per step and never end.
  const int32_t step = std::max(arrowLoadPerSecond / 10, 1);
  while (amount > 0) {
    // The last step may be smaller: at 50 a second, an amount of 12 moves as 5, 5 and 2.
    const int32_t moved = std::min(amount, step);
    amount -= moved;
    currentArrowCount += moved;
    co_await WaitForSeconds{0.1f};
  }
}

// Runs as long as the station does; clearing isWorking pauses the growth of the row without ending
// the loop.
Routine ProgressedPowerupDoorHolder::CheckRoutine() {
  while (true) {
    if (isWorking) {
      const float r = maxArrowStackCount > 0
                          ? std::min(static_cast<float>(currentArrowCount) / static_cast<float>(maxArrowStackCount), 1.f)
                          : (currentArrowCount > 0 ? 1.f : 0.f);
      // With 20 of 50 charge and a row of 12, r is 0.4 and floor(4.8) asks for 4 arrows. Since r
      // is capped at 1, surplus charge never asks for more than a full row.
      int needed = static_cast<int>(std::floor(r * static_cast<float>(maxBigArrowCount)));
      // A single unit of charge would round down to no arrow (1 / 50 * 12 = 0.24), so any charge
      // shows at least one.
      if (r > 0.f && needed == 0) needed = 1;
      if (r > 0.f && !firstPoleChanged) {
        firstPoleChanged = true;
        if (ObjectSwitcherByLevel* switcher = objectSwitcher.get()) switcher->ReplacePair(0);
      }
      if (static_cast<int>(bigArrowModels.size()) >= needed) {
        if (Animator* hand = fillerHandAnimator.get()) hand->SetBool("fill", false);
      } else {
        if (Animator* hand = fillerHandAnimator.get()) hand->SetBool("fill", true);
        const int32_t span = arrowsPostLoad - arrowsBeforeLoad;
        // Progress within the current load only: from 10 to 60 with 35 reached gives 25 / 50, so
        // half of the heap is hidden.
        const float q = span > 0 ? static_cast<float>(currentArrowCount - arrowsBeforeLoad) / static_cast<float>(span) : 1.f;
        if (ProgressedPowerupArrowHeap* heap = bigArrowHeap.get()) heap->UseArrows(q);
        Transform* first = firstArrowPositionRef.get();
        GameObject* arrow = nullptr;
        if (!bigArrowTemplate.empty())
          arrow = first ? Templates::Instantiate(bigArrowTemplate, first->position(), first->rotation(), first->parent())
                        : Templates::Instantiate(bigArrowTemplate, transform());
        if (arrow) {
          // The arrow shares the reference's parent, so copying the local scale gives it the same
          // size.
          if (first) arrow->transform()->SetLocalScale(first->localScale());
          bigArrowModels.emplace_back(arrow->transform());
          Ref<ProgressedPowerupDoorHolder> self(this);
          // The arrow is already in the row here, but the row shifts and doors are checked only
          // after its punch ends.
          Tweens::PunchScale(arrow->transform(), Vector3::one() * -0.8f, 0.05f, 10, 1.f).OnComplete([self] {
            if (self) self->RelayRow();
          });
        } else {
          bigArrowModels.emplace_back();  // no template: the row still counts, so doors unlock
          RelayRow();
        }
      }
    }
    co_await WaitForSeconds{0.1f};
  }
}

void ProgressedPowerupDoorHolder::UpdateFill() {
  if (Image* fill = completenessFillOnGates.get()) fill->SetFillAmount(currentChargeRatio);
}

// Puts the newest arrow on the first position and pushes older ones along the row. With three
// arrows and a spacing of 2, the newest goes to 0, the next to 2 and the oldest to 4. The fill
// shows arrows present over arrows possible.
void ProgressedPowerupDoorHolder::RelayRow() {
  const Transform* first = firstArrowPositionRef.get();
  const int count = static_cast<int>(bigArrowModels.size());
  currentChargeRatio = maxBigArrowCount > 0 ? static_cast<float>(count) / static_cast<float>(maxBigArrowCount) : 1.f;
  UpdateFill();
  Ref<ProgressedPowerupDoorHolder> self(this);
  for (int k = 0; k < count; ++k) {
    Transform* arrow = bigArrowModels[static_cast<size_t>(count - 1 - k)].get();
    if (!arrow || !first) continue;
    const Vector3 target = first->position() + arrowDistributionNormal * (distanceBetweenArrows * static_cast<float>(k));
    Tweens::Move(arrow, target, 0.03f).OnComplete([self] {
      if (!self) return;
      // Runs once for every arrow that arrives; repeats do no harm because DoorCheck opens only
      // doors not yet counted.
      self->DoorCheck();
      self->UpdateFill();
    });
  }
  // Needed as well as the check on arrival: without arrow objects or a first position no move is
  // started, and doors must still open.
  DoorCheck();
}

void ProgressedPowerupDoorHolder::DoorCheck() {
  const int count = static_cast<int>(bigArrowModels.size());
  // Integer division opens a door only for a full third: in a row of 12, 3 arrows give 9 / 12 = 0,
  // 4 give 1, 8 give 2 and 12 give 3.
  const int unlockable = maxBigArrowCount > 0 ? count * 3 / maxBigArrowCount : 3;
  while (unlockedDoorCount < unlockable && unlockedDoorCount < static_cast<int>(doors2unlock.size())) {
    if (GameObject* door = doors2unlock[static_cast<size_t>(unlockedDoorCount)].get()) {
      door->SetActive(true);
      Tweens::PunchScale(door->transform(), Vector3::one() * -0.5f, 0.2f, 10, 1.f);
    }
    // A missing door is counted too, so it can't hold back those after it. The switcher then gets
    // pairs 1 and up, pair 0 having been used by the first charge.
    ++unlockedDoorCount;
    if (ObjectSwitcherByLevel* switcher = objectSwitcher.get()) switcher->ReplacePair(unlockedDoorCount);
  }
}

void ProgressedPowerupDoorHolder::OnGateCollect(int doorIndex) {
  for (size_t i = 0; i < powerupSingles.size(); ++i)
    if (static_cast<int>(i) != doorIndex && powerupSingles[i]) powerupSingles[i]->MakeUncollectible();
  const int t = maxBigArrowCount / 3;
  const int c = static_cast<int>(bigArrowModels.size());
  LevelManager* levels = LevelManager::I();
  LevelScript* level = levels ? levels->CurrentLevel.get() : nullptr;
  Transform* collector = level ? (level->PlayerLookTarget ? level->PlayerLookTarget.get() : level->Player.get()) : nullptr;
  // Door 0 takes the newest third. With 12 arrows and t = 4 it takes indices 8 to 11, door 1 takes
  // 4 to 7 and door 2 takes 0 to 3. The lower bound is held at 0 for a row too short to give a
  // full share.
  for (int k = std::max(c - (doorIndex + 1) * t, 0); k < c - doorIndex * t && k < c; ++k) {
    // Remembered so that Collapse leaves these arrows to their jump instead of starting a second
    // move on them.
    takenBigArrowValues.push_back(k);
    Transform* arrow = bigArrowModels[static_cast<size_t>(k)].get();
    if (!arrow) continue;
    Ref<Transform> arrowRef(arrow);
    if (collector) Tweens::Jump(arrow, collector->position(), 2.5f, 1, 0.4f);
    Tweens::Scale(arrow, 0.2f, 0.4f).OnComplete([arrowRef] {
      if (arrowRef) arrowRef->gameObject()->SetActive(false);
    });
  }
  Ref<ProgressedPowerupDoorHolder> self(this);
  // An empty tween serves as the timer for the collapse.
  Tweens::Virtual(0.f, 1.f, collapseDelayAfterCollect, [](float) {}).OnComplete([self] {
    if (self) self->Collapse();
  });
}

void ProgressedPowerupDoorHolder::Collapse() {
  auto sink = [this](Transform* t) {
    // Objects already hidden need no exit animation.
    if (!t || !t->gameObject()->activeSelf()) return;
    Ref<Transform> ref(t);
    Tweens::Move(t, t->position() + Vector3::forward() * backAmountOnCollapse, 0.3f);
    Tweens::Scale(t, 0.05f, 0.3f).OnComplete([ref] {
      if (ref) ref->gameObject()->SetActive(false);
    });
  };
  for (const auto& t : objects2HideAfterCollect) sink(t.get());
  for (int k = 0; k < static_cast<int>(bigArrowModels.size()); ++k)
    if (std::find(takenBigArrowValues.begin(), takenBigArrowValues.end(), k) == takenBigArrowValues.end())
      sink(bigArrowModels[static_cast<size_t>(k)].get());
  // The fill's parent is the whole bar, so hiding it removes the frame together with the fill.
  if (Image* fill = completenessFillOnGates.get())
    if (Transform* bar = fill->transform()->parent()) bar->gameObject()->SetActive(false);
}

}  // namespace quiver
