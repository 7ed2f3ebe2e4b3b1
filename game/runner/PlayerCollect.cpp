#include "game/runner/PlayerCollect.h"

#include "engine/physics/Collider.h"
#include "engine/scene/LayerMask.h"
#include "game/common/IPlayerCollectable.h"

namespace quiver {

void PlayerCollect::OnTriggerEnter(engine::Collider* other) {
  if (!other || !engine::LayerMask::Contains(collectableLayers, other->gameObject()->layer())) return;
  engine::GameObject* o = other->gameObject();
  IPlayerCollectable* target = o->GetComponent<IPlayerCollectable>();
  if (!target) target = o->GetComponentInParent<IPlayerCollectable>();
  if (!target) target = o->GetComponentInChildren<IPlayerCollectable>();
  if (target) target->GetCollected();
}

}  // namespace quiver
