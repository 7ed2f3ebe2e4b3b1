/*
 * Waits for the merge board's damage event, then gathers the enemies inside a box around the
 * platform and turns them with it each frame. Enemies are not parented to the platform: their
 * positions are recomputed from offsets stored by Init. enemyTransforms and
 * enemyFirstRelativePositions are parallel lists, so an index must mean the same enemy in both.
 */
#include "game/track/CircleRoadBehaviour.h"

#include <algorithm>

#include "core/base/UtilityRoutines.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/time/Time.h"
#include "game/enemies/EnemyBase.h"
#include "game/merge/GridMerge.h"

namespace quiver {

void CircleRoadBehaviour::Start() {
  engine::Transform* platform = rotatingPlatform ? rotatingPlatform.get() : transform();
  rotation0 = platform->localRotation();
  if (GridMerge* board = GridMerge::I()) {
    // Both the event handler and the delayed call check this Ref, as the platform may be gone by
    // the time either runs.
    engine::Ref<CircleRoadBehaviour> self(this);
    board->onDamageRegistered.Add(this, [self] {
      if (!self) return;
      auto init = [self] {
        if (self) self->Init();
      };
      if (UtilityRoutines* host = UtilityRoutines::I()) host->DelayedCall(2.f, CustomDelegate(self.get(), init));
      else init();
    });
  }
}

void CircleRoadBehaviour::Init() {
  rotating = true;
  engine::Transform* platform = rotatingPlatform ? rotatingPlatform.get() : transform();
  // OverlapBox takes half extents, hence the 0.5: the default size of 10 by 4 by 10 reaches 5, 2
  // and 5 from the centre.
  for (engine::Collider* c : engine::Physics::OverlapBox(platform->position(), enemyFinderSize * 0.5f, engine::Quaternion::identity(), enemyMask)) {
    if (!c || !c->gameObject()->GetComponent<EnemyBase>()) continue;
    engine::Transform* enemy = c->transform();
    const bool known = std::any_of(enemyTransforms.begin(), enemyTransforms.end(),
                                   [enemy](const engine::Ref<engine::Transform>& t) { return t.get() == enemy; });
    if (known) continue;  // an enemy found through two colliders is carried once
    enemyTransforms.emplace_back(enemy);
    enemyFirstRelativePositions.push_back(enemy->position() - platform->position());
  }
}

void CircleRoadBehaviour::Update() {
  if (!rotating) return;
  engine::Transform* platform = rotatingPlatform ? rotatingPlatform.get() : transform();
  currentAngle += engine::Time::deltaTime() * rotateSpeed;
  const engine::Quaternion turn = engine::Quaternion::AngleAxis(currentAngle, engine::Vector3::up());
  // The rotation is rebuilt from the total angle and the starting rotation, so the authored pose
  // is kept and rounding does not build up in the quaternion.
  platform->SetLocalRotation(turn * rotation0);
  // Walking backwards lets a vanished enemy be erased from both lists without skipping the next
  // one.
  for (size_t i = enemyTransforms.size(); i-- > 0;) {
    engine::Transform* enemy = enemyTransforms[i].get();
    if (!enemy) {
      enemyTransforms.erase(enemyTransforms.begin() + static_cast<std::ptrdiff_t>(i));
      enemyFirstRelativePositions.erase(enemyFirstRelativePositions.begin() + static_cast<std::ptrdiff_t>(i));
      continue;
    }
    enemy->SetPosition(platform->position() + turn * enemyFirstRelativePositions[i]);
    // The facing is reset each frame, so enemies circle with the platform but keep looking back
    // along the world's forward axis.
    enemy->SetRotation(engine::Quaternion::LookRotation(-engine::Vector3::forward()));
  }
}

}  // namespace quiver
