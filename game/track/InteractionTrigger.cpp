/*
 * Filters contacts by the pad's flags and the player layer, then runs the derived class's
 * ActivateTrigger before the particles and the sound.
 */
#include "game/track/InteractionTrigger.h"

#include "core/sound/SoundModule.h"
#include "engine/physics/Collider.h"
#include "engine/scene/LayerMask.h"
#include "game/track/TrackServices.h"

namespace quiver {

void InteractionTrigger::OnTriggerEnter(engine::Collider* other) {
  if (!IsActive || used || !other) return;
  if (!engine::LayerMask::Contains(TrackServices::Variables().playerLayer, other->gameObject()->layer())) return;
  // Set before the call, so a contact raised while ActivateTrigger runs cannot activate the pad
  // twice.
  used = true;
  ActivateTrigger();
  for (const auto& particle : onActivateParticles) {
    if (!particle) continue;
    particle->SetActive(false);
    particle->SetActive(true);
  }
  if (SoundModule* sound = SoundModule::Instance.get()) sound->PlayClip(SoundModule::SoundPlayableType::SlotBuffPlace, 1.f);
}

}  // namespace quiver
