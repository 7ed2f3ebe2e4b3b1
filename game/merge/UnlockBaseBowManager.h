#pragma once
// The base bow tier raised by the level-end chest once every buff is unlocked.
#include <cstdint>
#include <vector>

#include "engine/scene/Behaviour.h"
#include "engine/scene/Event.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Ref.h"
#include "game/merge/PostNewBowRewarded.h"

namespace quiver {

class UnlockBaseBowManager : public engine::Behaviour {
 public:
  inline static engine::Ref<UnlockBaseBowManager> Instance;

  int32_t maxBaseBowLevel = 7;
  int32_t currentBaseGunIndex = 0;  // the stored base index read at the last check
  engine::Ref<engine::GameObject> postUpgradePanel;
  std::vector<engine::Ref<engine::GameObject>> postUpgradeBowImages;
  engine::Ref<PostNewBowRewarded> postNewBowRewarded;  // the after-bow panel

  // The base bow can still grow: below maxBaseBowLevel and below the meter's last bow tier.
  bool CheckConditions();
  void IncreaseBaseGunIndex();

 protected:
  void Awake() override { Instance = engine::Ref<UnlockBaseBowManager>(this); }
};

}  // namespace quiver
