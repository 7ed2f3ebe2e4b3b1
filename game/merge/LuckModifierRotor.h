#pragma once
// One reel of a slot machine: picture holders around the reel (a slot shows at most one picture,
// its first child), the slot it lands on, and what it shows when it stops.
#include <cstdint>
#include <vector>

#include "engine/math/Color.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Ref.h"
#include "engine/scene/Transform.h"
#include "game/merge/ColumnModifierType.h"

namespace engine {
class SpriteRenderer;
}

namespace quiver {

class LuckModifierHead;

class LuckModifierRotor : public engine::Behaviour {
 public:
  std::vector<engine::Ref<engine::Transform>> slots;
  int32_t index2come = 0;  // the landing slot
  ColumnModifierType columnModifierType = ColumnModifierType::None;
  engine::Ref<LuckModifierHead> head;
  engine::Ref<engine::GameObject> particleObject;
  engine::Ref<engine::SpriteRenderer> buffColumnSprite;
  float colorShiftDuration = 0.2f;
  float colorShiftDelay = 0.2f;
  engine::Ref<engine::GameObject> newBubbleObject;

  // The column sprite and the bubble leave the reel so that they do not turn with it; both hidden.
  void Init();
  void SetSlotRandomly(ColumnModifierType type, const std::vector<ColumnModifierType>& unlockedModifiers,
                       LuckModifierHead* owner);
  void OverrideComingModifier(ColumnModifierType type, LuckModifierHead* owner, bool fillAllSlotsSame);
  // The picture in the landing slot, or none.
  engine::GameObject* GetComingSlotModifier() const;
  void RotationFinished();
  // Shows the first picture of every slot.
  void ReactivateOverridenSlots();
  void ActivateNewObject();
  void HideSprite();

 private:
  static void ClearSlot(engine::Transform* slot);
  bool initialized_ = false;
};

}  // namespace quiver
