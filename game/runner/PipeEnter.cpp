/*
 * Carries an arrow from the pipe's mouth to its outlet in a routine of its own. Stick gathers the
 * arrow's references and starts Passage, which sinks the arrow, hides it, places it at the outlet
 * and gives it back its velocity. Punch bumps the mouth and then the outlet along the way, and the
 * kill wave is scheduled at the exit. Several arrows may be under way at once; they share the bump
 * flags and the single wave.
 */
#include "game/runner/PipeEnter.h"

#include <algorithm>

#include "core/base/UtilityRoutines.h"
#include "engine/math/Mathf.h"
#include "engine/math/Quaternion.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/GameObject.h"
#include "engine/time/Time.h"
#include "engine/tween/Tweens.h"
#include "game/common/IRunEnemy.h"
#include "game/runner/BulletInGame.h"

using namespace engine;

namespace quiver {

void PipeEnter::Awake() {
  if (enterPart) enterPartScale0 = enterPart->localScale();
  if (exitPart) exitPartScale0 = exitPart->localScale();
}

void PipeEnter::Stick(BulletInGame* arrow, Rigidbody* stuckRb, Vector3, Vector3) {
  if (!arrow) return;
  EnteredArrowData data;
  data.enterSpeed = dictatedSpeed;
  data.arrow = Ref<BulletInGame>(arrow);
  data.arrowRb = Ref<Rigidbody>(stuckRb ? stuckRb : arrow->rb.get());
  data.arrowTrf = Ref<Transform>(arrow->transform());
  arrow->transform()->SetParent(nullptr, true);
  StartRoutine(Passage(Ref<PipeEnter>(this), data), "PipeEnter passage");
}

// A bump that comes during the cooldown is dropped, not queued. Mouth and outlet have separate
// flags, so one does not hold back the other.
void PipeEnter::Punch(bool enter) {
  bool& ready = enter ? enterBumpReady : exitBumpReady;
  const Ref<Transform>& part = enter ? enterPart : exitPart;
  if (!ready) return;
  if (part) {
    Tweens::Kill(part.get());
    // A punch cut short leaves the part at an in-between scale, so the scale stored in Awake is
    // restored first; otherwise quick hits would add up.
    part->SetLocalScale(enter ? enterPartScale0 : exitPartScale0);
    Tweens::PunchScale(part.get(), Vector3::one() * 0.5f, 0.2f, 10, 1.f);
  }
  ++(enter ? enterBumps : exitBumps);
  ready = false;
  Ref<PipeEnter> self(this);
  auto rearm = [self, enter] {
    if (self) (enter ? self->enterBumpReady : self->exitBumpReady) = true;
  };
  if (UtilityRoutines* host = UtilityRoutines::I())
    host->DelayedCall(bumpCooldown, rearm);
  else
    rearm();
}

// Static, with the pipe passed by reference, because pipe or arrow may be destroyed while the
// routine waits. Both are checked again after each wait, before they are used.
Routine PipeEnter::Passage(Ref<PipeEnter> self, EnteredArrowData data) {
  if (!data.arrowTrf) co_return;
  // A depth of 0.3 at speed 10 takes 0.03 seconds. A speed of zero or less gives 0, which skips
  // the loop, so c / p does not divide by zero.
  const float p = data.enterSpeed > 0.f ? self->penetrationBeforeTeleport / data.enterSpeed : 0.f;
  const Vector3 start = data.arrowTrf->position();
  const Quaternion startRot = data.arrowTrf->rotation();
  const Vector3 sunk = start + self->transform()->forward() * self->penetrationBeforeTeleport;
  const Quaternion targetRot = self->transform()->rotation();
  self->Punch(true);
  for (float c = 0.f; c < p; c += Time::deltaTime()) {
    const float k = Mathf::Clamp01(c / p);
    data.arrowTrf->SetPosition(Vector3::Lerp(start, sunk, k));
    data.arrowTrf->SetRotation(Quaternion::Lerp(startRot, targetRot, k));
    co_await NextFrame{};
    if (!self || !data.arrowTrf) co_return;
  }
  if (self->inPipePeriod > 0.f) {
    data.arrowTrf->gameObject()->SetActive(false);
    co_await WaitForSeconds{self->inPipePeriod};
    if (!self || !data.arrowTrf) co_return;
    data.arrowTrf->gameObject()->SetActive(true);
  }
  self->Punch(false);
  Transform* out = self->pipeOutput ? self->pipeOutput.get() : self->transform();
  // The arrow starts inside the outlet: with 0.3 and an outlet at z = 20 facing +z it appears at z
  // = 19.7 and flies out from there.
  data.arrowTrf->SetPosition(out->position() - out->forward() * self->penetrationBeforeOut);
  data.arrowTrf->SetRotation(out->rotation());
  if (data.arrowRb) {
    data.arrowRb->SetIsKinematic(false);
    data.arrowRb->SetVelocity(out->forward() * data.enterSpeed);
  }
  if (BulletInGame* arrow = data.arrow.get()) {
    arrow->SetPostPipe(true);
    arrow->ResetStuck();
    // Moved along with the teleport, so that it holds no position from before the jump.
    arrow->lastPos = arrow->transform()->position();
  }
  if (self->killWaveOnOut) {
    // Cleared when the wave is scheduled, not when it runs, so an arrow that leaves during
    // killWaveDelay cannot start a second one.
    self->killWaveOnOut = false;  // one wave a pipe
    Ref<PipeEnter> pipe = self;
    auto wave = [pipe] {
      if (pipe) pipe->CreateKillWave();
    };
    if (UtilityRoutines* host = UtilityRoutines::I())
      host->DelayedCall(self->killWaveDelay, wave);
    else
      wave();
  }
}

int PipeEnter::CreateKillWave() {
  Transform* out = pipeOutput ? pipeOutput.get() : transform();
  std::vector<IRunEnemy*> killed;
  // killWaveBox holds full sizes: 10, 4, 2 become half extents 5, 2, 1. The box stays aligned with
  // the world axes however the outlet is turned. Killing waits until the search is over, so a
  // death cannot disturb it.
  for (Collider* c : Physics::OverlapBox(out->position(), killWaveBox * 0.5f, Quaternion::identity(), killWaveLayerMask)) {
    IRunEnemy* enemy = c ? c->gameObject()->GetComponentInParent<IRunEnemy>() : nullptr;
    // An enemy with several colliders in the box dies once.
    if (!enemy || std::find(killed.begin(), killed.end(), enemy) != killed.end()) continue;
    killed.push_back(enemy);
  }
  for (IRunEnemy* enemy : killed) enemy->InstantKill(killWaveDirection);
  return static_cast<int>(killed.size());
}

}  // namespace quiver
