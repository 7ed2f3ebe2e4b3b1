#pragma once
// A gift on the board: touching it rolls an arrow tier, reserves its cell and opens it (coins or
// that arrow). Never merged, never stored.
#include <functional>

#include "engine/scene/Ref.h"
#include "game/merge/BulletMerge.h"

namespace engine {
class Animator;
}

namespace quiver {

class GridGiftBehaviour : public BulletMerge {
 public:
  bool isUsed = false;
  std::function<void()> onDelete;  // run after deletion
  engine::Ref<engine::Animator> animator;

  void Delete() override;
  void Init(int32_t level, GridElement* element) override;
  void UpgradeLevel() override {}
  void SwitchToEmpty() override {}
  void TapOn() override {}
  void HoldStart() override;
  void HoldFailure() override {}
  bool isBullet() override { return false; }

 protected:
  void FixedUpdate() override {}

 private:
  bool deleting_ = false;  // its opening runs once
};

}  // namespace quiver
