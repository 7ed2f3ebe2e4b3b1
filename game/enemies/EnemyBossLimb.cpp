/*
 * Damage enters through GetDamaged, which lowers health, passes the amount to subscribed limbs and
 * ends in a text refresh or in Die. Start makes the subscriptions, so a hit on a limb listed in
 * otherLimbsToHealth also hits the limb that lists it, but not the reverse. Die cuts the children
 * and then the limb itself, marks the whole branch severed with zero health, and hides this limb
 * shortly after. Handlers may destroy the limb midway, so these methods hold a Ref to themselves
 * and test it after raising an event.
 */
#include "game/enemies/EnemyBossLimb.h"

#include <algorithm>
#include <string>

#include "core/pools/ObjectPooler.h"
#include "engine/log/Log.h"
#include "engine/puppet/Puppet.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/time/Time.h"
#include "game/enemies/EnemyBossLimbController.h"
#include "game/enemies/EnemyController.h"
#include "game/enemies/EnemyDelayedCall.h"

using namespace engine;

namespace quiver {

// Depth-first search along the lists. Start appends each limb to its own list, so an entry equal
// to `from` is skipped; otherwise the search would circle on it until the depth cap.
bool EnemyBossLimb::Reaches(const EnemyBossLimb* from, const EnemyBossLimb* target, int depth) {
  if (!from || depth > 64) return depth > 64;  // a chain that long is taken for a loop
  for (const auto& next : from->otherLimbsToHealth) {
    if (!next || next.get() == from) continue;
    if (next.get() == target || Reaches(next.get(), target, depth + 1)) return true;
  }
  return false;
}

void EnemyBossLimb::Start() {
  if (started_) return;
  started_ = true;
  const Ref<EnemyBossLimb> self(this);
  for (auto it = otherLimbsToHealth.begin(); it != otherLimbsToHealth.end();) {
    EnemyBossLimb* other = it->get();
    if (!other || other == this) {
      ++it;
      continue;
    }
    if (Reaches(other, this, 0)) {
      Log::Error("Limb \"" + name() + "\" shares damage with \"" + other->name() +
                 "\", which already shares this limb's damage; the link is refused");
      it = otherLimbsToHealth.erase(it);
      continue;
    }
    other->onHealthUpdate.Add(this, [self] {
      if (self) self->UpdateText();
    });
    other->getDamaged.Add(this, [self](int32_t damage) {
      if (self) self->GetDamaged(damage);
    });
    // Damage to a listed limb is also taken from this one, so its health is added here: 50 of its
    // own with listed limbs of 30 and 20 gives 100.
    health += other->health;
    ++it;
  }
  if (std::none_of(otherLimbsToHealth.begin(), otherLimbsToHealth.end(), [this](const auto& l) { return l.get() == this; }))
    otherLimbsToHealth.emplace_back(this);
  if (!col) col = Ref<Collider>(GetComponent<Collider>());
  if (!colBroadcaster && col) colBroadcaster = Ref<MuscleCollisionBroadcaster>(MuscleCollisionBroadcaster::Find(col.get()));
  if (!flash) flash = Ref<EffectModuleMaterialPropertyLerpColor>(GetComponent<EffectModuleMaterialPropertyLerpColor>());
  if (!limbController && colBroadcaster && colBroadcaster->puppet)
    limbController = Ref<EnemyBossLimbController>(colBroadcaster->puppet->GetComponentInParent<EnemyBossLimbController>(true));
  UpdateText();
}

void EnemyBossLimb::GetDamaged(int32_t tempDamage) {
  // passing_ stays set during the event, so damage that comes back round to this limb is dropped
  // rather than counted twice, and an UpdateText call made by a handler does nothing.
  if (passing_) return;
  passing_ = true;
  const Ref<EnemyBossLimb> self(this);
  if (flash) flash->ActivateModule();
  ObjectPooler::SpawnFromPool(ObjectPooler::ObjectType::BossLimbGetHit, transform()->position(), Quaternion::identity());
  health -= tempDamage;
  getDamaged.Invoke(tempDamage);
  if (!self) return;
  passing_ = false;
  if (health > 0) {
    if (text) text->SetEnabled(true);
    UpdateText();
  } else {
    if (text) text->SetEnabled(false);
    // Overshoot is discarded: 30 health less 45 damage is -15 and becomes 0.
    health = 0;
    Die();
  }
}

void EnemyBossLimb::SetHealth(int32_t to) {
  health = to;
  UpdateText();
}

void EnemyBossLimb::UpdateText() {
  if (passing_) return;
  passing_ = true;
  const Ref<EnemyBossLimb> self(this);
  onHealthUpdate.Invoke();
  if (!self) return;
  passing_ = false;
  if (!text) return;
  if (isSevered) {
    text->SetEnabled(false);
    return;
  }
  // Whole-number division: 57 shows as 5, and a living limb with 1 to 9 left shows 0.
  text->SetText(std::to_string(health / 10));
}

void EnemyBossLimb::SetTextEnabled(bool on) {
  if (text) text->SetEnabled(on);
}

void EnemyBossLimb::Die() {
  if (isSevered) return;
  const Ref<EnemyBossLimb> self(this);
  // This limb and every limb below it on the puppet.
  std::vector<Ref<EnemyBossLimb>> below;
  below.emplace_back(this);
  Puppet* puppet = colBroadcaster ? colBroadcaster->puppet.get() : nullptr;
  if (puppet && limbController && puppet->IsValidMuscle(MuscleIndex())) {
    // The branch is gathered before any cut, starting from a copy of the child list. Muscles with
    // no limb still have their children visited.
    std::vector<int> stack = puppet->muscles[static_cast<size_t>(MuscleIndex())].children;
    while (!stack.empty()) {
      const int m = stack.back();
      stack.pop_back();
      if (EnemyBossLimb* limb = limbController->LimbOf(m)) below.emplace_back(limb);
      const auto& children = puppet->muscles[static_cast<size_t>(m)].children;
      stack.insert(stack.end(), children.begin(), children.end());
    }
  }
  ObjectPooler::SpawnFromPool(ObjectPooler::ObjectType::BossLimbDie, transform()->position(), Quaternion::identity());
  SeverImmediateChildren();
  if (!self) return;
  Sever();
  if (!self) return;
  // Limbs further down may have been cut only as muscles, without their own Sever, so flag, colour
  // and health are set here. With isSevered true, UpdateText hides the text.
  for (auto& limb : below) {
    if (!limb) continue;
    limb->isSevered = true;
    limb->SetGray();
    limb->health = 0;
    limb->UpdateText();
  }
  const Ref<EnemyBossLimbController> controller = limbController;
  const int32_t muscle = MuscleIndex();
  EnemyDelayedCall(this, 0.03f, [self, controller, muscle] {
    if (!self) return;
    self->gameObject()->SetActive(false);
    if (controller)
      if (const MuscleIndexToRenderers* entry = controller->EntryOf(muscle))
        for (const auto& r : entry->rends)
          if (r) r->SetEnabled(false);
  });
}

void EnemyBossLimb::SeverImmediateChildren() {
  if (!limbController) return;
  for (int32_t child : std::vector<int32_t>(immediateChildren))
    if (EnemyBossLimb* limb = limbController->LimbOf(child)) limb->Sever();
}

void EnemyBossLimb::Sever() {
  if (isSevered) return;
  // Set before the disconnect, whose puppet events may lead back here; the check above then ends
  // the repeat.
  isSevered = true;
  SetGray();
  if (colBroadcaster && colBroadcaster->puppet)
    colBroadcaster->puppet->DisconnectMuscleRecursive(MuscleIndex(), MuscleDisconnectMode::Sever);
}

void EnemyBossLimb::SetGray() {
  if (!limbController) return;
  const MuscleIndexToRenderers* entry = limbController->EntryOf(MuscleIndex());
  if (!entry) return;
  const std::shared_ptr<Material> grey = EnemyController::Settings().notHoldingMat;
  for (const auto& r : entry->rends) {
    if (!r) continue;
    std::vector<std::shared_ptr<Material>> mats = r->sharedMaterials();
    // Slots outside the renderer's list are skipped: indices {0, 2} on two materials change slot 0
    // only.
    for (int32_t slot : entry->indices)
      if (slot >= 0 && static_cast<size_t>(slot) < mats.size()) mats[static_cast<size_t>(slot)] = grey;
    r->SetSharedMaterials(std::move(mats));
  }
}

void EnemyBossLimb::DestRoySht() {
  // A repeated call restarts the wait rather than leaving two routines scaling the same body.
  StopRoutine(destroyRoutine);
  destroyRoutine = StartRoutine(ShrinkAway(), "LimbShrinkAway");
}

Routine EnemyBossLimb::ShrinkAway() {
  co_await WaitForSeconds{1.8f};
  Puppet* puppet = colBroadcaster ? colBroadcaster->puppet.get() : nullptr;
  Ref<Rigidbody> body;
  if (puppet && puppet->IsValidMuscle(MuscleIndex())) body = puppet->muscles[static_cast<size_t>(MuscleIndex())].rigidbody;
  if (!body) co_return;
  const float start = body->transform()->localScale().x;
  float t = 0.f;
  while (t < 0.2f && body) {
    // Falls linearly from the starting scale towards 0 over 0.2 seconds: at t = 0.1 it is half.
    // The x scale is used for all three axes.
    const float s = start * (1.f - std::clamp(t / 0.2f, 0.f, 1.f));
    body->transform()->SetLocalScale(Vector3(s, s, s));
    co_await WaitForFixedUpdate{};
    t += Time::fixedDeltaTime();
  }
  if (body) body->gameObject()->SetActive(false);
}

}  // namespace quiver
