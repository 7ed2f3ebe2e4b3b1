/*
 * Runs the slot machine that shows which modifier each board column gets, then hands control back
 * to the board. A roll enters through SetBuffsToCome, or OverrideBuffsToCome for a re-roll, and
 * StartReels runs one Spin routine per reel. Each reel reports to ReelDone, and the last one
 * starts PostRotate, PutModifierIcons and Finish, which lift the pictures, lay them down and
 * notify the board. slotCount, set by Init, sizes every step, and StartReels resets the flags that
 * let each ending run once per roll.
 */
#include "game/merge/LuckModifierHead.h"

#include <algorithm>
#include <cmath>

#include "core/base/UtilityRoutines.h"
#include "core/sound/SoundModule.h"
#include "engine/anim/Animator.h"
#include "engine/log/Log.h"
#include "engine/scene/Templates.h"
#include "engine/time/Time.h"
#include "engine/tween/Tweens.h"
#include "game/merge/ColumnModifierController.h"
#include "game/merge/GridMerge.h"
#include "game/merge/LuckModifierRotor.h"
#include "game/merge/UnlockModifierManager.h"

using namespace engine;

namespace quiver {

namespace {
void Play(SoundModule::SoundPlayableType type) {
  if (SoundModule* sound = SoundModule::Instance.get()) sound->PlayClip(type, 1.f);
}

// Zero without a board, which makes AdjustSlots use no reels and StartReels go straight to
// PostRotate.
int32_t BoardColumns() {
  GridMerge* board = GridMerge::I();
  return board ? board->columnCount : 0;
}

// Without a host the call runs at once, so a roll still reaches its end, only without the pauses.
void Later(float delay, std::function<void()> call) {
  if (UtilityRoutines* host = UtilityRoutines::I())
    host->DelayedCall(delay, std::move(call));
  else
    call();
}
}  // namespace

// The index picks from luckModifierMeshes, so the two orders must agree. Types without a picture
// give -1, and MakePicture then returns null.
int32_t LuckModifierHead::PictureIndex(ColumnModifierType type) {
  switch (type) {
    case ColumnModifierType::X2: return 0;
    case ColumnModifierType::X3: return 1;
    case ColumnModifierType::Fire: return 2;
    case ColumnModifierType::Frost: return 3;
    case ColumnModifierType::RankUp: return 4;
    case ColumnModifierType::Lightning: return 5;
    default: return -1;
  }
}

GameObject* LuckModifierHead::MakePicture(ColumnModifierType type, Transform* slot) const {
  const int32_t index = PictureIndex(type);
  if (index < 0 || !slot) return nullptr;
  const std::string& name = luckModifierMeshes[static_cast<size_t>(index)];
  if (name.empty() || !Templates::Has(name)) return nullptr;
  return Templates::Instantiate(name, slot->position(), slot->rotation(), slot);
}

std::vector<ColumnModifierType> LuckModifierHead::UnlockedTypes() const {
  if (UnlockModifierManager* unlocks = UnlockModifierManager::Instance.get()) return unlocks->unlockedColumnModifiers;
  return {};
}

void LuckModifierHead::Init() {
  if (!initialized) {
    initialized = true;
    // The rest positions are taken once, before AdjustSlots moves anything; taken again later,
    // they would already contain a shift and the frame would creep.
    if (rightEdge) firstRightEdgePosition = rightEdge->localPosition();
    if (luckTokenTrf) {
      luckTokenFirstPos = luckTokenTrf->localPosition();
      luckTokenTrf->gameObject()->SetActive(false);
    }
    Play(SoundModule::SoundPlayableType::SlotMachineFall);
  }
  AdjustSlots(BoardColumns());
}

void LuckModifierHead::AdjustSlots(int32_t newCount) {
  const int32_t reels = static_cast<int32_t>(rotorBehaviours.size());
  slotCount = std::clamp(newCount, 0, reels);
  for (int32_t i = 0; i < reels; ++i) {
    const bool used = i < slotCount;
    if (i < static_cast<int32_t>(rotors.size()) && rotors[static_cast<size_t>(i)])
      rotors[static_cast<size_t>(i)]->SetActive(used);
    if (used && rotorBehaviours[static_cast<size_t>(i)]) rotorBehaviours[static_cast<size_t>(i)]->Init();
  }
  // Zero or negative, as slotCount never exceeds the reels. With 5 reels, 3 columns and
  // slidePerRotor 1, the right edge sits 2 units left of its rest position and the token 1 unit.
  const float d = static_cast<float>(slotCount - reels);
  if (rightEdge) rightEdge->SetLocalPosition(firstRightEdgePosition + Vector3{d * slidePerRotor, 0.f, 0.f});
  if (luckTokenTrf) luckTokenTrf->SetLocalPosition(luckTokenFirstPos + Vector3{d * slidePerRotor * 0.5f, 0.f, 0.f});
}

// Pairs the lists by position and stops at the shorter. With slotCount 4, indexes {1, 3} and types
// {X2, Fire} give None, X2, None, Fire. Indexes outside the used reels are skipped, and a repeated
// index keeps the last type.
std::vector<ColumnModifierType> LuckModifierHead::ColumnTypes(const std::vector<int32_t>& buffIndexes,
                                                              const std::vector<ColumnModifierType>& listFinal) const {
  std::vector<ColumnModifierType> types(static_cast<size_t>(slotCount), ColumnModifierType::None);
  for (size_t i = 0; i < buffIndexes.size() && i < listFinal.size(); ++i)
    if (buffIndexes[i] >= 0 && buffIndexes[i] < slotCount) types[static_cast<size_t>(buffIndexes[i])] = listFinal[i];
  return types;
}

// The angle is absolute, not a step: it is applied to firstRotation, so 0 gives back that starting
// pose.
void LuckModifierHead::SetAngle(int32_t reel, float angle) {
  if (reel < 0 || reel >= static_cast<int32_t>(rotorBehaviours.size())) return;
  if (LuckModifierRotor* rotor = rotorBehaviours[static_cast<size_t>(reel)].get())
    rotor->transform()->SetLocalRotation(Quaternion::AngleAxis(angle, Vector3::right()) * firstRotation);
}

void LuckModifierHead::SetBuffsToCome(const std::vector<int32_t>& buffIndexes,
                                      const std::vector<ColumnModifierType>& listFinal) {
  // Init must come first, since ColumnTypes and the loops below rely on the slotCount it sets.
  Init();
  // The board may have more columns than the machine has reels; the extra columns show no reel.
  if (BoardColumns() > static_cast<int32_t>(rotorBehaviours.size()))
    Log::Warning("LuckModifierHead: " + std::to_string(BoardColumns()) + " columns but only " +
                 std::to_string(rotorBehaviours.size()) + " reels; the extra columns show no reel");
  const auto types = ColumnTypes(buffIndexes, listFinal);
  const auto unlocked = UnlockedTypes();
  for (int32_t i = 0; i < slotCount; ++i)
    if (LuckModifierRotor* rotor = rotorBehaviours[static_cast<size_t>(i)].get())
      rotor->SetSlotRandomly(types[static_cast<size_t>(i)], unlocked, this);
  if (!rotorBehaviours.empty() && rotorBehaviours[0]) firstRotation = rotorBehaviours[0]->transform()->localRotation();
  targetAngles.assign(static_cast<size_t>(slotCount), 0.f);
  // Each step of index2come is a quarter turn, so 3 gives 270 degrees. It is read after
  // SetSlotRandomly has prepared the reel.
  for (int32_t i = 0; i < slotCount; ++i)
    if (LuckModifierRotor* rotor = rotorBehaviours[static_cast<size_t>(i)].get())
      targetAngles[static_cast<size_t>(i)] = static_cast<float>(rotor->index2come) * 90.f;
  StartReels(false);
}

// Swaps the coming modifiers but keeps targetAngles, so reels from the last roll stop at the same
// angle again; newly added ones get 0.
void LuckModifierHead::OverrideBuffsToCome(const std::vector<int32_t>& buffIndexes,
                                           const std::vector<ColumnModifierType>& listFinal) {
  Init();
  const auto types = ColumnTypes(buffIndexes, listFinal);
  for (int32_t i = 0; i < slotCount; ++i)
    if (LuckModifierRotor* rotor = rotorBehaviours[static_cast<size_t>(i)].get())
      rotor->OverrideComingModifier(types[static_cast<size_t>(i)], this, true);
  if (targetAngles.size() < static_cast<size_t>(slotCount)) targetAngles.resize(static_cast<size_t>(slotCount), 0.f);
  StartReels(true);
}

void LuckModifierHead::StartReels(bool override) {
  // Every roll counts its own reels: a re-roll restarts them all, so it must not inherit the
  // count of reels that had already stopped.
  completedSlots = 0;
  postRotated_ = false;
  finished_ = false;
  // A routine left from the last roll would turn the same reel and also count itself in ReelDone,
  // ending the new roll early. They are stopped before the list is replaced, which would lose
  // their handles.
  for (RoutineHandle handle : rotateToAnglesRoutine)
    if (handle.IsRunning()) StopRoutine(handle);
  rotateToAnglesRoutine.assign(static_cast<size_t>(slotCount), RoutineHandle{});
  if (anim) anim->SetEnabled(true);
  // With no reels nothing would call ReelDone, and the board would never hear that the roll is
  // over.
  if (slotCount == 0) {
    PostRotate();
    return;
  }
  for (int32_t i = 0; i < slotCount; ++i)
    rotateToAnglesRoutine[static_cast<size_t>(i)] = StartRoutine(Spin(Ref<LuckModifierHead>(this), i, override), "Reel");
}

// Drives one reel: start delay, wind-back (not on an override), steady spin, settling around the
// target, then ReelDone. self is tested after each wait because the head can be destroyed
// meanwhile; that is the only early way out.
Routine LuckModifierHead::Spin(Ref<LuckModifierHead> self, int32_t reel, bool override) {
  auto rotor = self->rotorBehaviours[static_cast<size_t>(reel)];
  // Reels stop one after another: at 0.2 seconds per slot, reel 0 adds nothing and reel 3 adds
  // 0.6.
  const float stopDelay = self->stopDelayPerSlot * static_cast<float>(reel);
  float angle = 0.f;
  co_await WaitForSeconds{self->startDelay};
  if (!self) co_return;
  if (override) {
    Ref<LuckModifierHead> head = self;
    Later(self->refillAfterAdPeriod, [head] {
      if (!head) return;
      for (const auto& r : head->rotorBehaviours)
        if (r) r->ReactivateOverridenSlots();
    });
  } else {
    // The minus sign turns the reel back for a positive curve and amplitude. A period of zero
    // skips the loop, so nothing is divided by it.
    for (float t = 0.f; t < self->anticipationPeriod; t += Time::deltaTime()) {
      angle = -self->anticipationRotateAmplitude * self->anticipationRotateCurve.Evaluate(t / self->anticipationPeriod);
      self->SetAngle(reel, angle);
      co_await NextFrame{};
      if (!self) co_return;
    }
  }
  // The period is read every frame, so SetLuckButtonReady also changes an ordinary spin that is
  // under way.
  for (float t = 0.f; t < (override ? self->onOverrideRotatePeriod : self->rotatePeriod); t += Time::deltaTime()) {
    angle += self->rotateSpeed * Time::deltaTime();
    self->SetAngle(reel, angle);
    co_await NextFrame{};
    if (!self) co_return;
  }
  for (float t = 0.f; t < stopDelay; t += Time::deltaTime()) {
    angle += self->rotateSpeed * Time::deltaTime();
    self->SetAngle(reel, angle);
    co_await NextFrame{};
    if (!self) co_return;
  }
  const float target = reel < static_cast<int32_t>(self->targetAngles.size()) ? self->targetAngles[static_cast<size_t>(reel)] : 0.f;
  const float a0 = angle;
  const float diff = std::fmod(target - a0, 360.f);
  if (diff > 0.f) {
    const float period = diff / (self->rotateSpeed * 0.7f);
    for (float t = 0.f; t < period; t += Time::deltaTime()) {
      angle = a0 + t / period * diff;
      self->SetAngle(reel, angle);
      co_await NextFrame{};
      if (!self) co_return;
    }
  }
  Play(SoundModule::SoundPlayableType::SlotStop);
  if (self->firstUse && !self->isExtraMachine && !override && rotor) rotor->ActivateNewObject();
  for (float t = 0.f; t < self->stopRotatePeriod; t += Time::deltaTime()) {
    self->SetAngle(reel, target + self->StopRotateCurve.Evaluate(t / self->stopRotatePeriod) * self->stopOvershootAmplitude);
    co_await NextFrame{};
    if (!self) co_return;
  }
  // The last frame of the loop can fall short of the curve's end, so the exact angle is set here.
  self->SetAngle(reel, target);
  if (rotor) rotor->RotationFinished();
  co_await WaitForSeconds{self->delayAfterSlot};
  if (!self) co_return;
  self->ReelDone();
}

void LuckModifierHead::ReelDone() {
  completedSlots += 1;
  if (completedSlots >= slotCount) PostRotate();
}

void LuckModifierHead::PostRotate() {
  if (postRotated_) return;
  postRotated_ = true;
  if (anim) anim->SetEnabled(false);
  std::vector<Ref<GameObject>> pictures;
  Transform* parent = transform()->parent();
  for (int32_t i = 0; i < slotCount; ++i) {
    LuckModifierRotor* rotor = rotorBehaviours[static_cast<size_t>(i)].get();
    GameObject* picture = rotor ? rotor->GetComingSlotModifier() : nullptr;
    if (!picture) continue;
    picture->SetActive(true);
    Transform* t = picture->transform();
    // Moved to the head's parent, because the head is switched off below and anything still under
    // it would be hidden too.
    t->SetParent(parent, true);
    Tweens::Move(t, t->position() + Vector3{0.f, iconsUpDistance, 0.f}, iconsUpPeriod);
    Tweens::LocalRotate(t, {0.f, 90.f, 0.f}, iconsUpPeriod);
    Ref<Transform> ref(t);
    Tweens::Scale(t, 0.5f, iconsUpPeriod).OnComplete([ref] {
      if (ref) Tweens::PunchScale(ref.get(), Vector3::one() * 0.2f, 0.3f, 10, 1.f);
    });
    pictures.emplace_back(picture);
  }
  Ref<LuckModifierHead> self(this);
  Later(iconsUpPeriod, [self] {
    if (!self) return;
    Transform* t = self->transform();
    Tweens::MoveX(t, t->position().x + 5.f, 0.3f).OnComplete([self] {
      if (self) self->gameObject()->SetActive(false);
    });
  });
  // With iconsUpPeriod 0.5 and iconsUpAfterDelay 0.4 the icons start down after 0.9 seconds.
  // UtilityRoutines holds the call, not this object, which may be inactive by then.
  Later(iconsUpPeriod + iconsUpAfterDelay, [self, pictures] {
    if (self) self->PutModifierIcons(pictures);
  });
}

void LuckModifierHead::PutModifierIcons(std::vector<Ref<GameObject>> icons) {
  if (anim) anim->SetEnabled(false);
  for (const auto& icon : icons) {
    if (!icon) continue;
    Transform* t = icon->transform();
    const Vector3 p = t->position();
    // Only x is kept, so the icon stays in line with its column: (2, 3, 5) lands at (2, 0.11,
    // 4.89).
    Tweens::Move(t, {p.x, 0.11f, p.z - 0.11f}, iconsPutPeriod);
    Play(SoundModule::SoundPlayableType::SlotBuffPlace);
  }
  // The pictures all land together; their end runs once. A roll without a picture (every column
  // None, RankDown or Grow) ends the same way, so the board never waits for it forever.
  Ref<LuckModifierHead> self(this);
  Later(iconsPutPeriod, [self, icons] {
    for (const auto& icon : icons)
      if (icon) Tweens::PunchScale(icon->transform(), Vector3::one() * 0.2f, 0.3f, 10, 1.f);
    Later(0.3f, [icons] {
      for (const auto& icon : icons)
        if (icon) icon->SetActive(false);
    });
    if (self) self->Finish();
  });
}

void LuckModifierHead::Finish() {
  if (finished_) return;
  finished_ = true;
  for (const auto& rotor : rotorBehaviours)
    if (rotor) rotor->HideSprite();
  ColumnModifierController* buffs = ColumnModifierController::I();
  if (buffs) {
    if (isExtraMachine)
      buffs->ActivateSecondIconParents();
    else
      buffs->ActivateIconParents();
  }
  // Copied so that the callback needs no head: once Finish has run, the board is told even if this
  // object is destroyed.
  const bool extra = isExtraMachine;
  Later(0.3f + afterCompleteDelay, [extra] {
    GridMerge* board = GridMerge::I();
    if (!board) return;
    if (extra)
      board->SecondBuffCompleted();
    else
      board->BuffCompleted();
  });
}

// Init hides the token on its first call only, so later rolls leave it visible once this has run.
void LuckModifierHead::ActivateLuckToken() {
  if (luckTokenTrf) luckTokenTrf->gameObject()->SetActive(true);
}

// Stays in force for later rolls as well; override rolls use onOverrideRotatePeriod and are not
// affected.
void LuckModifierHead::SetLuckButtonReady() { rotatePeriod = preluckSpecificRotatePeriod; }

}  // namespace quiver
