#pragma once
// The buff gate at the end of one column: a first slot (the roll) and a second slot (the rewarded
// second buff), each with one icon per type. While the board is in its play sequence, an arrow of
// this column entering the gate's trigger takes the gate's buffs.
#include <cstdint>
#include <unordered_map>
#include <vector>

#include "engine/math/Vector3.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Ref.h"
#include "game/merge/ColumnModifierType.h"

namespace engine {
class Animator;
class Collider;
}  // namespace engine

namespace quiver {

class AsymmetricalBump;
class TriggerListener;

class ColumnModifier : public engine::Behaviour {
 public:
  struct ColumnModifierSingle {
    ColumnModifierType modifierType = ColumnModifierType::None;
    engine::Ref<engine::GameObject> obj;  // the icon of that type
  };

  std::vector<ColumnModifierSingle> columnModifierObjects;    // first slot
  std::vector<ColumnModifierSingle> adColumnModifierObjects;  // second slot
  std::unordered_map<ColumnModifierType, engine::Ref<engine::GameObject>> modifierTypeToSingles;
  std::unordered_map<ColumnModifierType, engine::Ref<engine::GameObject>> adModifierTypeToSingles;
  engine::Ref<AsymmetricalBump> bulletEnteredBump;
  engine::Ref<engine::Animator> animator;
  engine::Ref<engine::GameObject> parentObj;  // the gate's root object
  engine::Ref<engine::GameObject> iconParent;
  engine::Ref<engine::GameObject> adIconParent;
  engine::Ref<TriggerListener> triggerListener;
  int32_t columnIndex = 0;  // among the active columns; set by the board
  ColumnModifierType CurrentType = ColumnModifierType::None;
  ColumnModifierType CurrentSecondType = ColumnModifierType::None;
  bool IsActive = false;
  engine::Vector3 activatorBoxSize{1.f, 1.f, 1.f};  // half-extents of the activation check
  engine::Vector3 activatorBoxOffset;
  int bulletLayerMask = ~0;

  void SetType(ColumnModifierType type);
  void SetSecondType(ColumnModifierType type);
  void Activate();
  void Deactivate();
  void ActivateIconParent();
  void ActivateSecondIconParent();
  void ToBuff();
  void ToNoBuff();
  void OnBulletEntered(engine::Collider* collider);
  // The arrows already standing in the gate when its icons appear.
  void OnMofierSet();

 protected:
  void Awake() override;
  void Start() override;

 private:
  void Bump();
  void BuildIndex();
  bool indexed_ = false;
};

}  // namespace quiver
