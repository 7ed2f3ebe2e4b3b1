/*
 * Hands the label's text to its limb, then keeps the label beside that limb and turned to the
 * player.
 */
#include "game/enemies/BossText.h"

#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "game/enemies/EnemyBossLimb.h"
#include "game/runner/PlayerShooter.h"

using namespace engine;

namespace quiver {

void BossText::Awake() {
  if (followT) followT->text = text;
  gameObject()->SetActive(false);
}

void BossText::Init() {
  if (followT && follow) transform()->SetPosition(followT->transform()->position() + followOffset);
}

void BossText::LateUpdate() {
  // Runs after the frame's ordinary updates, so the label uses the limb's newest position.
  if (follow && followT) transform()->SetPosition(followT->transform()->position() + followOffset);
  if (lookAt)
    if (PlayerShooter* shooter = PlayerShooter::I()) {
      const Vector3 to = shooter->transform()->position() - transform()->position();
      // Skipped at almost zero distance, where no direction exists.
      if (to.sqrMagnitude() > 1e-10f) transform()->SetRotation(Quaternion::LookRotation(to, Vector3::up()));
    }
}

}  // namespace quiver
