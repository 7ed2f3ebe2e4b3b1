/*
 * Hides the panel on its close button and, if isOnTresure was set, also sends GameStates on.
 */
#include "game/merge/PostNewBowRewarded.h"

#include "engine/scene/GameObject.h"
#include "game/common/GameStates.h"

namespace quiver {

void PostNewBowRewarded::Awake() {
  engine::Ref<PostNewBowRewarded> self(this);
  if (engine::Button* close = closeButton.get()) close->onClick.Add(this, [self] {
      if (self) self->CheckIsOnTreasure();
    });
}

void PostNewBowRewarded::CheckIsOnTreasure() {
  gameObject()->SetActive(false);
  if (!isOnTresure) return;
  // The flag serves one closing; a later close without it just hides the panel.
  isOnTresure = false;
  if (GameStates* states = GameStates::I()) states->PostTreasureWinToBack();
}

}  // namespace quiver
