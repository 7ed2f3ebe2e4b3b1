/*
 * One piece of a breakable object, held kinematic from Start until Release lets it fall. Release
 * detaches it, hands its body to physics and starts the shrinking after a delay, while the outline
 * is a per-renderer shader value.
 */
#include "game/track/GateBlockerPart.h"

#include "core/base/UtilityRoutines.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"

namespace quiver {

void GateBlockerPart::Start() {
  if (engine::Rigidbody* body = rb.get()) body->SetIsKinematic(true);
  SetOutline(0.f);
}

void GateBlockerPart::SetOutline(float width) {
  engine::Renderer* r = rend.get();
  if (!r) return;
  // The current block is read first so that writing it back keeps its other properties.
  r->GetPropertyBlock(propBlock);
  propBlock.SetFloat("_Outline", width);
  r->SetPropertyBlock(propBlock);
}

void GateBlockerPart::SetOutlineActive() {
  SetOutline(outlineWidth);
  isOutlineActive = true;
}

void GateBlockerPart::Release(float delay) {
  if (!gameObject()->activeInHierarchy()) return;
  // Detached so that the piece no longer follows its former parent or gets switched off with it.
  transform()->SetParent(nullptr, true);
  if (engine::Rigidbody* body = rb.get()) {
    body->SetIsKinematic(false);
    body->SetUseGravity(true);
  }
  engine::Ref<GateBlockerPart> self(this);
  auto shrink = [self] {
    if (!self) return;
    // The piece may have been destroyed or switched off during the delay, so its state is tested
    // again here.
    if (ScaleDown* s = self->scaleDown.get(); s && s->gameObject()->activeInHierarchy() && s->enabled()) s->Activate(nullptr);
  };
  if (UtilityRoutines* host = UtilityRoutines::I()) host->DelayedCall(delay, CustomDelegate(this, shrink));
  else shrink();
}

}  // namespace quiver
