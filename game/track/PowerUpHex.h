#pragma once
// A hex block: shot open it releases the pickup inside. Coloured by its health when it belongs
// to a hex group; may wait for the board's damage signal before it takes its colour.
#include <memory>
#include <vector>

#include "core/mechanics/AsymmetricalBump.h"
#include "engine/render/MaterialPropertyBlock.h"
#include "engine/render/Renderer.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Ref.h"
#include "game/common/IInittable.h"
#include "game/runner/PlayerCollectible.h"
#include "game/track/PowerUpHitSideStackElement.h"

namespace quiver {

class HexGroupCreator;

class PowerUpHex : public PowerUpHitSideStackElement, public IInittable {
 public:
  engine::Ref<PlayerCollectible> playerCollectible;
  std::vector<engine::Ref<engine::GameObject>> closedObjs;
  engine::Ref<engine::Transform> activateParticleHolder;
  engine::Ref<AsymmetricalBump> hitBump;
  bool initOnStart = true;
  bool customHealth = false;
  engine::Ref<HexGroupCreator> hexGroup;
  bool applyColorEffect = true;
  engine::Ref<engine::Renderer> rend;

  bool Hit(std::shared_ptr<BulletInMagazine> hitBullet, engine::Vector3 pos, engine::Vector3 normal) override;
  void Begin() override;
  void Activate() override;
  void Init() override;
  void SetHexGroup(HexGroupCreator* group);
  void SetCustomHealth(int newHealth) {
    health = newHealth;
    customHealth = true;
  }

 private:
  void CheckColor(int forHealth);
  engine::MaterialPropertyBlock propBlock;
};

}  // namespace quiver
