/*
 * Keeps a hex block's label and colour in step with its health and opens it when it is activated.
 * Begin either runs Init at once or leaves it to the board's damage signal, and hits recolour the
 * block before the base class handles them.
 */
#include "game/track/PowerUpHex.h"

#include "core/pools/ObjectPooler.h"
#include "engine/log/Log.h"
#include "game/merge/GridMerge.h"
#include "game/track/HexGroupCreator.h"

namespace quiver {

void PowerUpHex::SetHexGroup(HexGroupCreator* group) { hexGroup = engine::Ref<HexGroupCreator>(group); }

bool PowerUpHex::Hit(std::shared_ptr<BulletInMagazine> hitBullet, engine::Vector3 pos, engine::Vector3 normal) {
  if (AsymmetricalBump* bump = hitBump.get()) bump->Activate();
  CheckColor(health);  // the colour of the health before this hit
  return PowerUpHitSideStackElement::Hit(std::move(hitBullet), pos, normal);
}

void PowerUpHex::Begin() {
  if (initOnStart) {
    Init();
  } else if (GridMerge* board = GridMerge::I()) {
    // The callback tests this reference because the signal may come after the hex is gone.
    engine::Ref<PowerUpHex> self(this);
    board->onDamageRegistered.Add(this, [self] {
      if (self) self->Init();
    });
  }
  shouldUpdateText = health > 1;
  SetCountText();
}

void PowerUpHex::Init() {
  // A block that begins with no health opens without a hit. This applies only with initOnStart; a
  // block that waits for the board is just recoloured and relabelled by Init.
  if (initOnStart && health <= 0 && !IsDead()) {
    MarkDead();
    Activate();
  }
  shouldUpdateText = health > 1;
  SetCountText();
  CheckColor(health);
}

void PowerUpHex::Activate() {
  PowerUpHitSideStackElement::Activate();
  if (PlayerCollectible* pickup = playerCollectible.get()) pickup->Release();
  for (const auto& object : closedObjs)
    if (object) object->SetActive(false);
  if (engine::Transform* holder = activateParticleHolder.get())
    ObjectPooler::SpawnFromPool(ObjectPooler::ObjectType::HexActivate, holder->position(), holder->rotation());
}

void PowerUpHex::CheckColor(int forHealth) {
  HexGroupCreator* group = hexGroup.get();
  if (!group) return;
  engine::Renderer* r = rend.get();
  if (!r) {
    engine::Log::Warning("Renderer not found");
    return;
  }
  if (!applyColorEffect) return;
  // Reading the block first keeps the renderer's other property overrides, since writing it back
  // replaces the whole set.
  r->GetPropertyBlock(propBlock);
  propBlock.SetColor("_Color", group->GetColorFromCount(forHealth));
  r->SetPropertyBlock(propBlock);
}

}  // namespace quiver
