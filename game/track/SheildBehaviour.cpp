/*
 * Runs the shield from its first hit to its destruction. SetCount loads the health, Hit lowers it
 * and refreshes the text, and Stick lists the arrows whose visuals ShieldBreak returns. Breaking
 * switches the collider off at once, while the object itself stays until the punch animation
 * completes.
 */
#include "game/track/SheildBehaviour.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "core/base/UtilityRoutines.h"
#include "engine/scene/Object.h"
#include "engine/tween/Tweens.h"
#include "game/common/BulletTags.h"
#include "game/runner/BulletInGame.h"
#include "game/runner/BulletInMagazine.h"

namespace quiver {

void SheildBehaviour::SetCount(int32_t newCount) {
  currentHealth = newCount;
  RefreshText();
}

void SheildBehaviour::RefreshText() {
  engine::Text* text = healthText.get();
  if (!text) return;
  text->SetText(std::to_string(currentHealth));
  text->transform()->SetLocalRotation(textRotation);
  engine::Ref<engine::Text> ref(text);
  const engine::Quaternion rotation = textRotation;
  auto again = [ref, rotation] {
    if (ref) ref->transform()->SetLocalRotation(rotation);
  };
  // The rotation is set a second time 0.02 seconds later, overriding whatever turned the text in
  // the meantime.
  if (UtilityRoutines* host = UtilityRoutines::I()) host->DelayedCall(0.02f, CustomDelegate(this, again));
}

bool SheildBehaviour::Hit(std::shared_ptr<BulletInMagazine> hitBullet, engine::Vector3, engine::Vector3) {
  // The condition groups as (damageByCount || !hitBullet), so a hit without a bullet costs 1
  // health.
  currentHealth -= damageByCount || !hitBullet ? 1 : hitBullet->GetIntDamage();
  if (currentHealth <= 0) {
    currentHealth = 0;
    ShieldBreak();
  }
  // Hits during the cooldown still cost health but start no new bump. Without a host to delay the
  // call, the flag is set back at once, or it would stay off.
  if (canBump) {
    canBump = false;
    engine::Ref<SheildBehaviour> self(this);
    auto again = [self] {
      if (self) self->canBump = true;
    };
    if (UtilityRoutines* host = UtilityRoutines::I()) host->DelayedCall(bumpCooldown, CustomDelegate(this, again));
    else again();
    engine::Tweens::PunchScale(transform(), engine::Vector3::one() * 0.3f, 0.1f, 10, 1.f).SetEase(engine::Ease::OutBack);
    if (engine::Animator* a = enemyAnimator.get()) a->SetTrigger("shieldHit");
  }
  RefreshText();
  return true;
}

void SheildBehaviour::Stick(BulletInGame* arrow, engine::Rigidbody*, engine::Vector3, engine::Vector3) {
  ++arrowCount;
  if (!arrow) return;
  engine::Transform* t = arrow->transform();
  const engine::Vector3 p = t->localPosition();
  const float sqr = p.x * p.x + p.z * p.z;
  // Arrows outside the limit are pulled in along their own direction, height unchanged: with both
  // limits at 1, x 3 and z 4 have length 5 and become 0.6 and 0.8.
  if (sqr > maxSqrDistanceFromCenter) {
    const float length = std::sqrt(sqr);
    if (length < 0.00001f) t->SetLocalPosition(engine::Vector3(0.f, p.y, 0.f));
    else t->SetLocalPosition(engine::Vector3(p.x / length * maxDistanceFromCenter, p.y, p.z / length * maxDistanceFromCenter));
  }
  // Dropping dead handles and any earlier entry for this arrow keeps it listed once, so a break
  // returns its visual once.
  stuckArrows.erase(std::remove_if(stuckArrows.begin(), stuckArrows.end(),
                                   [arrow](const engine::Ref<BulletInGame>& a) { return !a || a.get() == arrow; }),
                    stuckArrows.end());
  stuckArrows.emplace_back(arrow);
}

void SheildBehaviour::ShieldBreak() {
  // A second hit before the break ends would hand the visuals back and destroy twice.
  if (broken) return;
  broken = true;
  ++breaks_;
  if (engine::Collider* c = col.get()) c->SetEnabled(false);
  for (const auto& arrow : stuckArrows)
    if (arrow) arrow->ReturnVisual();
  engine::Ref<engine::GameObject> object(gameObject());
  engine::Tweens::PunchScale(transform(), engine::Vector3::one() * 0.5f, 0.1f, 10, 1.f).OnComplete([object] {
    if (object) engine::Object::Destroy(object.get());
  });
}

}  // namespace quiver
