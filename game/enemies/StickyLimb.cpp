/*
 * Asks the enemy to pin the limb's body at the first contact point with a wall layer. Init has to
 * run first, since collisions before it are ignored.
 */
#include "game/enemies/StickyLimb.h"

#include "engine/physics/Collision.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/LayerMask.h"
#include "game/enemies/EnemyBase.h"

namespace quiver {

void StickyLimb::Init(EnemyBase* newEnemy, engine::Rigidbody* newRb, int32_t newLayers) {
  enemy = engine::Ref<EnemyBase>(newEnemy);
  rb = engine::Ref<engine::Rigidbody>(newRb);
  layers = newLayers;
  didInit = true;
}

void StickyLimb::OnCollisionEnter(const engine::Collision& collision) {
  if (!didInit || didStick || !enemy || !collision.gameObject) return;
  if (!engine::LayerMask::Contains(layers, collision.gameObject->layer())) return;
  if (collision.contacts.empty()) return;
  const engine::ContactPoint contact = collision.GetContact(0);
  // Set only when the enemy accepts, so a refused pin is tried again on the next collision.
  if (enemy->StickOnce(rb.get(), contact.point, contact.normal)) didStick = true;
}

}  // namespace quiver
