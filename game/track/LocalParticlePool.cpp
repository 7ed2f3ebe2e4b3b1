/*
 * Update fills a cooldown timer, and UseParticle spends it to restart the next effect in the ring.
 */
#include "game/track/LocalParticlePool.h"

#include "engine/time/Time.h"

namespace quiver {

void LocalParticlePool::Update() {
  if (cooldownCounter < cooldown) cooldownCounter += engine::Time::deltaTime();
}

engine::Transform* LocalParticlePool::UseParticle() {
  if (cooldownCounter < cooldown || particleObjects.empty()) return nullptr;
  cooldownCounter = 0.f;
  const int n = static_cast<int>(particleObjects.size());
  // Both the index and the list are public, so the index is brought back into range before use.
  if (currentParticle < 0 || currentParticle >= n) currentParticle = 0;
  engine::GameObject* used = particleObjects[static_cast<size_t>(currentParticle)].get();
  // Advances before the null test, so an empty slot costs one call and cannot stall the ring.
  currentParticle = (currentParticle + 1) % n;
  if (!used) return nullptr;
  used->SetActive(false);
  used->SetActive(true);
  // The effect just restarted, so callers place the effect that plays.
  return used->transform();
}

}  // namespace quiver
