/*
 * Runs one column's buff gate: it keeps two buff types, shows their icons and passes both types to
 * ColumnModifierController for arrows of its own column. Arrows are found in two ways, by the
 * trigger as they enter and by a box check when the first icons appear. Both ways act only while
 * the board is in transition.
 */
#include "game/merge/ColumnModifier.h"

#include "core/mechanics/AsymmetricalBump.h"
#include "core/mechanics/TriggerListener.h"
#include "engine/anim/Animator.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "game/merge/BulletMerge.h"
#include "game/merge/ColumnModifierController.h"
#include "game/merge/GridElement.h"
#include "game/merge/GridMerge.h"

using namespace engine;

namespace quiver {

namespace {
bool InTransition() {
  GridMerge* board = GridMerge::I();
  return board && board->IsTransition;
}
}  // namespace

// Runs from Awake and from both setters, so a type set before Awake still finds its icon. If a
// type is listed twice, the last entry wins.
void ColumnModifier::BuildIndex() {
  if (indexed_) return;
  indexed_ = true;
  for (const auto& single : columnModifierObjects) modifierTypeToSingles[single.modifierType] = single.obj;
  for (const auto& single : adColumnModifierObjects) adModifierTypeToSingles[single.modifierType] = single.obj;
}

void ColumnModifier::Awake() { BuildIndex(); }

void ColumnModifier::Start() {
  if (triggerListener)
    triggerListener->onOverlapEnterWithCol.Add(this, [this](Collider* other) { OnBulletEntered(other); });
}

// The first-slot icons are switched off before the chosen one is switched on, so a change of type
// doesn't leave the old icon showing.
void ColumnModifier::SetType(ColumnModifierType type) {
  BuildIndex();
  CurrentType = type;
  for (auto& [t, obj] : modifierTypeToSingles)
    if (obj) obj->SetActive(false);
  auto it = modifierTypeToSingles.find(type);
  if (type != ColumnModifierType::None && it != modifierTypeToSingles.end() && it->second) {
    it->second->SetActive(true);
    Activate();
  } else if (type != ColumnModifierType::None) {
    // A buff without an icon still acts: hiding the gate would leave its arrows unbuffed while
    // the column shows the buff's colours.
    Activate();
  } else {
    Deactivate();
  }
}

void ColumnModifier::SetSecondType(ColumnModifierType type) {
  BuildIndex();
  CurrentSecondType = type;
  for (auto& [t, obj] : adModifierTypeToSingles)
    if (obj) obj->SetActive(false);
  auto it = adModifierTypeToSingles.find(type);
  const bool hasIcon = it != adModifierTypeToSingles.end() && it->second;
  // The first type counts too: passing None here while a Fire gate is active leaves the gate open
  // and only hides the second icon.
  const bool anyBuff = CurrentType != ColumnModifierType::None || type != ColumnModifierType::None;
  if (anyBuff && (IsActive || hasIcon)) {
    if (hasIcon) it->second->SetActive(true);
    Activate();
  } else {
    Deactivate();
  }
}

void ColumnModifier::Activate() {
  IsActive = true;
  if (parentObj) parentObj->SetActive(true);
}

void ColumnModifier::Deactivate() {
  IsActive = false;
  if (parentObj) parentObj->SetActive(false);
}

void ColumnModifier::Bump() {
  if (bulletEnteredBump) bulletEnteredBump->Activate();
}

void ColumnModifier::ActivateIconParent() {
  if (iconParent) iconParent->SetActive(true);
  Bump();
  OnMofierSet();
}

void ColumnModifier::ActivateSecondIconParent() {
  if (adIconParent) adIconParent->SetActive(true);
  Bump();
}

void ColumnModifier::ToBuff() {
  if (animator) animator->CrossFadeInFixedTime("ToBuff", 0.1f);
}

void ColumnModifier::ToNoBuff() {
  if (animator) animator->CrossFadeInFixedTime("ToNoBuff", 0.1f);
}

// The false flag asks for the full effect, clones included. An arrow without a cell can't be
// matched to a column, so it is dropped just like an arrow of another column.
void ColumnModifier::OnBulletEntered(Collider* collider) {
  if (!InTransition() || !collider) return;
  auto* arrow = collider->gameObject()->GetComponentInParent<BulletMerge>(true);
  if (!arrow || !arrow->CurrentGridElement || !arrow->CurrentGridElement->IsInColumn(columnIndex)) return;
  Bump();
  if (ColumnModifierController* buffs = ColumnModifierController::I())
    buffs->ApplyEffect(arrow, CurrentType, CurrentSecondType, false);
}

void ColumnModifier::OnMofierSet() {
  if (!InTransition()) return;
  ColumnModifierController* buffs = ColumnModifierController::I();
  if (!buffs) return;
  const Vector3 center = transform()->position() + activatorBoxOffset;
  for (Collider* collider : Physics::OverlapBox(center, activatorBoxSize, Quaternion::identity(), bulletLayerMask,
                                                QueryTriggerInteraction::Collide)) {
    auto* arrow = collider->gameObject()->GetComponentInParent<BulletMerge>(true);
    if (!arrow || !arrow->CurrentGridElement || !arrow->CurrentGridElement->IsInColumn(columnIndex)) continue;
    // With true, a first-slot X2 or X3 only marks the arrow and doesn't register it, so entering
    // the trigger can still clone it later.
    buffs->ApplyEffect(arrow, CurrentType, CurrentSecondType, true);
  }
}

}  // namespace quiver
