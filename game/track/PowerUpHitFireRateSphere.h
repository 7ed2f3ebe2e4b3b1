#pragma once
// The fire-rate sphere: a floating counter that arrows count up by their damage; once the player
// is near it flies into the player by itself and adds its number to every bow's fire rate.
#include <cstdint>
#include <vector>

#include "core/mechanics/AsymmetricalBump.h"
#include "engine/render/Renderer.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Ref.h"
#include "engine/ui/Text.h"
#include "game/track/PowerUpHit.h"

namespace quiver {

class PowerUpHitFireRateSphere : public PowerUpHit {
 public:
  bool randomStartCount = true;
  int32_t startCount = 1;
  std::vector<engine::Ref<engine::Text>> fireRateTexts;
  engine::Ref<engine::Renderer> rend;
  engine::Ref<AsymmetricalBump> hitBump;
  engine::Ref<engine::GameObject> hitParticleHolder;
  float hitEffectCooldown = 0.3f;
  int32_t CurrentCount = 0;
  bool goingToPlayer = false;
  float goingToPlayerStartTime = 0.f;
  bool canHitEffect = true;

  bool Hit(std::shared_ptr<BulletInMagazine> hitBullet, engine::Vector3 pos, engine::Vector3 normal) override;
  void UpdateText();
  // Adds the number to every bow once and destroys the sphere.
  void GetCollected();

 protected:
  void Start() override;
  void FixedUpdate() override;

 private:
  engine::MaterialPropertyBlock propBlock;
  bool collected_ = false;  // the destroy waits for the frame's end; the flight must not pay twice
};

}  // namespace quiver
