/*
 * Fills one reel's slots with pictures for a roll and shows the result once the reel stops.
 * SetSlotRandomly picks the landing slot and puts the rolled type there among random fillers.
 * OverrideComingModifier can then swap in another type with pictures that stay hidden until
 * ReactivateOverridenSlots shows them. Both store the type and the head that RotationFinished
 * reads, so one of them has to run before the reel stops.
 */
#include "game/merge/LuckModifierRotor.h"

#include "core/sound/SoundModule.h"
#include "engine/math/Random.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/tween/Tweens.h"
#include "game/merge/LuckModifierHead.h"

using namespace engine;

namespace quiver {

void LuckModifierRotor::Init() {
  // The move out of the reel is made on the first call only, while the hiding below runs on each
  // call, so Init can be called again to hide both objects.
  if (!initialized_) {
    initialized_ = true;
    Transform* parent = transform()->parent();
    Transform* grandparent = parent ? parent->parent() : nullptr;
    if (buffColumnSprite && grandparent) buffColumnSprite->transform()->SetParent(grandparent, true);
    if (newBubbleObject && parent) newBubbleObject->transform()->SetParent(parent, true);
  }
  if (buffColumnSprite) buffColumnSprite->gameObject()->SetActive(false);
  if (newBubbleObject) newBubbleObject->SetActive(false);
}

void LuckModifierRotor::ClearSlot(Transform* slot) {
  if (!slot) return;
  // Runs backwards because each detach shortens the child list. As the slot is empty at once, a
  // picture made right after the clearing is child 0, the one the other methods read.
  for (int i = slot->childCount() - 1; i >= 0; --i) {
    Transform* child = slot->GetChild(i);
    child->SetParent(nullptr, true);  // gone from the slot at once; destroyed at the frame's end
    Object::Destroy(child->gameObject());
  }
}

void LuckModifierRotor::SetSlotRandomly(ColumnModifierType type, const std::vector<ColumnModifierType>& unlockedModifiers,
                                        LuckModifierHead* owner) {
  head = Ref<LuckModifierHead>(owner);
  columnModifierType = type;
  if (slots.empty()) return;
  index2come = Random::Range(0, static_cast<int>(slots.size()));
  for (size_t i = 0; i < slots.size(); ++i) {
    Transform* slot = slots[i].get();
    ClearSlot(slot);
    if (!slot || !owner) continue;
    if (static_cast<int32_t>(i) == index2come) {
      // With draws of 0 to 99, 30 and above place a filler, so about 70 in 100 of the other slots
      // get one and the rest stay empty. With nothing unlocked they are all empty.
      owner->MakePicture(type, slot);
    } else if (!unlockedModifiers.empty() && Random::Range(0, 100) >= 30) {
      owner->MakePicture(unlockedModifiers[static_cast<size_t>(Random::Range(0, static_cast<int>(unlockedModifiers.size())))],
                         slot);
    }
  }
}

void LuckModifierRotor::OverrideComingModifier(ColumnModifierType type, LuckModifierHead* owner, bool fillAllSlotsSame) {
  head = Ref<LuckModifierHead>(owner);
  columnModifierType = type;
  for (size_t i = 0; i < slots.size(); ++i) {
    Transform* slot = slots[i].get();
    // Without fillAllSlotsSame only the landing slot chosen by SetSlotRandomly changes and the
    // fillers stay as they were.
    if (!fillAllSlotsSame && static_cast<int32_t>(i) != index2come) continue;
    ClearSlot(slot);
    if (!slot || !owner) continue;
    if (GameObject* picture = owner->MakePicture(type, slot)) picture->SetActive(false);
  }
}

GameObject* LuckModifierRotor::GetComingSlotModifier() const {
  if (index2come < 0 || index2come >= static_cast<int32_t>(slots.size())) return nullptr;
  Transform* slot = slots[static_cast<size_t>(index2come)].get();
  if (!slot || slot->childCount() == 0) return nullptr;
  return slot->GetChild(0)->gameObject();
}

void LuckModifierRotor::RotationFinished() {
  const bool buffed = columnModifierType != ColumnModifierType::None;
  if (particleObject && buffed) particleObject->SetActive(true);
  if (!buffColumnSprite) return;
  const int32_t index = LuckModifierHead::PictureIndex(columnModifierType);
  Color color = buffColumnSprite->color();
  // PictureIndex gives -1 for a type without a picture; the sprite then keeps its own colour and
  // the array is not indexed.
  if (index >= 0 && head) color = head->columnColorsByModifierType[static_cast<size_t>(index)];
  // Alpha is zeroed before the sprite is activated so that it stays invisible through
  // colorShiftDelay, then fades in.
  color.a = 0.f;
  buffColumnSprite->SetColor(color);
  buffColumnSprite->gameObject()->SetActive(true);
  SpriteRenderer* sprite = buffColumnSprite.get();
  Tweens::ToAlpha(
      sprite, [sprite] { return sprite->color(); }, [sprite](Color c) { sprite->SetColor(c); }, 1.f, colorShiftDuration)
      .SetDelay(colorShiftDelay);
}

void LuckModifierRotor::ReactivateOverridenSlots() {
  for (const auto& slot : slots)
    if (slot && slot->childCount() > 0) slot->GetChild(0)->gameObject()->SetActive(true);
}

void LuckModifierRotor::ActivateNewObject() {
  if (!newBubbleObject) return;
  newBubbleObject->SetActive(true);
  Tweens::PunchScale(newBubbleObject->transform(), Vector3::one() * 0.05f, 0.2f, 10, 1.f);
}

void LuckModifierRotor::HideSprite() {
  if (buffColumnSprite) buffColumnSprite->gameObject()->SetActive(false);
}

}  // namespace quiver
