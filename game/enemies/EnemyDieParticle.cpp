/*
 * Tints the particles through ParticleTint, reading the _S and _V tuning afresh at each call.
 */
#include "game/enemies/EnemyDieParticle.h"

#include "game/enemies/EnemyController.h"
#include "game/enemies/ParticleTint.h"

namespace quiver {

void EnemyDieParticle::SetColor(engine::Color color) {
  const auto& c = EnemyController::Settings();
  ParticleTint(ps, color, c.enemyDieParticle_S, c.enemyDieParticle_V);
}

}  // namespace quiver
