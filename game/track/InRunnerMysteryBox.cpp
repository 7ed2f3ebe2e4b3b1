/*
 * Each stuck arrow takes one health and shortens the bar. The arrow that brings health to 0 hides
 * the bar's parent, reveals a random object from the pool, plays the burst and sound, and switches
 * the box off.
 */
#include "game/track/InRunnerMysteryBox.h"

#include "core/base/ListExtensions.h"
#include "core/pools/ObjectPooler.h"
#include "core/sound/SoundModule.h"
#include "engine/scene/Transform.h"

namespace quiver {

void InRunnerMysteryBox::Start() {
  currentHealth = startHealth;
  if (engine::Image* fill = healthBarFill.get()) fill->SetFillAmount(1.f);
}

void InRunnerMysteryBox::Stick(BulletInGame*, engine::Rigidbody*, engine::Vector3, engine::Vector3) {
  // Arrows that land after the break must not reveal a second object.
  if (isBroken) return;
  --currentHealth;
  if (engine::Image* fill = healthBarFill.get())
    fill->SetFillAmount(startHealth > 0 ? static_cast<float>(currentHealth) / static_cast<float>(startHealth) : 0.f);
  if (currentHealth > 0) return;
  if (engine::Image* fill = healthBarFill.get())
    if (engine::Transform* bar = fill->transform()->parent()) bar->gameObject()->SetActive(false);
  isBroken = true;
  if (!objectCreatePool.empty())
    if (engine::GameObject* revealed = ListExtensions::GetSingleRandomElement(objectCreatePool).get()) {
      revealed->SetActive(true);
      // Moved out to the box's own parent with its world pose kept, because a child of the box
      // would vanish when the box is switched off below.
      revealed->transform()->SetParent(transform()->parent(), true);
    }
  ObjectPooler::SpawnFromPool(ObjectPooler::ObjectType::MysteryCreateExplode, transform()->position(), engine::Quaternion::identity());
  if (SoundModule* sound = SoundModule::Instance.get()) sound->PlayClip(SoundModule::SoundPlayableType::StrechRelease, 1.f);
  gameObject()->SetActive(false);
}

}  // namespace quiver
