#pragma once
// The mystery box on the board: touching it offers a rewarded advertisement for a high-tier arrow.
// Never merged, never stored.
#include <functional>

#include "engine/scene/Ref.h"
#include "game/merge/BulletMerge.h"

namespace engine {
class Animator;
}

namespace quiver {

class GridMysteryBoxBehaviour : public BulletMerge {
 public:
  bool isUsed = false;
  bool deleted = false;
  std::function<void()> onDelete;
  engine::Ref<engine::Animator> animator;

  void Delete() override;
  void Init(int32_t level, GridElement* element) override;
  void UpgradeLevel() override {}
  void SwitchToEmpty() override {}
  void TapOn() override {}
  void HoldStart() override;
  void HoldFailure() override {}
  bool isBullet() override { return false; }
  // The advertisement could not be shown: the box stands in its cell again and may be touched.
  void Restore();

 protected:
  void FixedUpdate() override {}
};

}  // namespace quiver
