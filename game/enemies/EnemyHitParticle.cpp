/*
 * Hands the effect's particle systems to ParticleTint, reading the saturation and value from the
 * controller settings at each call.
 */
#include "game/enemies/EnemyHitParticle.h"

#include "game/enemies/EnemyController.h"
#include "game/enemies/ParticleTint.h"

namespace quiver {

void EnemyHitParticle::SetColor(engine::Color color) {
  const auto& c = EnemyController::Settings();
  ParticleTint(ps, color, c.enemyHitParticle_S, c.enemyHitParticle_V);
}

}  // namespace quiver
