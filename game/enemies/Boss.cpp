/*
 * Swaps a boss's face for its count text, but only with textActivate on.
 */
#include "game/enemies/Boss.h"

#include "game/enemies/EnemyBase.h"

namespace quiver {

void Boss::Activate() {
  if (!textActivate) return;
  if (faceObj) faceObj->SetActive(false);
  if (textObj) textObj->SetActive(true);
  if (EnemyBase* enemy = GetComponent<EnemyBase>()) enemy->SetCountText();
}

}  // namespace quiver
