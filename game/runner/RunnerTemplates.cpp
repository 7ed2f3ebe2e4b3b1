/*
 * Registers, by name, the recipes that fill in a root object for each bow tier, each arrow visual
 * tier and the flying arrow. The bow's recipe builds its parts under one aiming child and then
 * hands PlayerGun references to them, so the names given to the child objects are not needed for
 * the wiring.
 */
#include "game/runner/RunnerTemplates.h"

#include "core/camera/ZMoveBump.h"
#include "core/mechanics/ScalingUp.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/LineRenderer.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Templates.h"
#include "game/merge/BulletMergeVisual.h"
#include "game/runner/ArrowHoldingHand.h"
#include "game/runner/BowSack.h"
#include "game/runner/BulletInGame.h"
#include "game/runner/PlayerGun.h"
#include "game/runner/PlayerGunAnimation.h"

using namespace engine;

namespace quiver {

namespace {

// The root carries the gun and the tier's scale, while the parts that move with the aim sit under
// GunParent. A kick-back of that child therefore leaves the root and its shadow where they are.
void BuildBow(GameObject& root, int tier) {
  // Higher tiers are a little larger: the string draws further with the scale.
  const float size = 1.f + 0.1f * static_cast<float>(tier);
  // Tier 0 gives a scale of 1.0 and tier 4, the last one, 1.4.
  root.transform()->SetLocalScale(Vector3::one() * size);
  GameObject* aim = GameObject::Create("GunParent", root.transform());
  auto* gun = root.AddComponent<PlayerGun>();
  gun->gunParent = Ref<Transform>(aim->transform());
  // The three scales equal the root's, so whichever of them is applied keeps the tier's size.
  gun->localScaleInGame = gun->localScaleEndGame = gun->localScaleMerge = Vector3::one() * size;
  gun->localPosEndGame = Vector3(0.f, 0.3f, 0.f);

  // The positions below are local, so the root's scale stretches them: the string ends are 1 unit
  // apart at tier 0 and 1.4 units at tier 4.
  Transform* rest = GameObject::Create("SackStart", aim->transform())->transform();
  rest->SetLocalPosition(Vector3(0.f, 0.f, 0.4f));
  Transform* left = GameObject::Create("StringLeft", aim->transform())->transform();
  left->SetLocalPosition(Vector3(-0.5f, 0.f, 0.f));
  Transform* right = GameObject::Create("StringRight", aim->transform())->transform();
  right->SetLocalPosition(Vector3(0.5f, 0.f, 0.f));
  Transform* draw = GameObject::Create("StringTarget", aim->transform())->transform();
  GameObject* stringObj = GameObject::Create("String", aim->transform());
  auto* line = stringObj->AddComponent<LineRenderer>();
  // Three points let the string bend in the middle; two could only give a straight line.
  line->SetPositionCount(3);

  GameObject* holder = GameObject::Create("Sack", aim->transform());
  auto* sack = holder->AddComponent<BowSack>();
  sack->arrowParent = Ref<Transform>(GameObject::Create("ArrowParent", holder->transform())->transform());

  auto* animObj = GameObject::Create("Animation", aim->transform());
  // The states need an animator controller from content; without one the calls do nothing.
  auto* anim = animObj->AddComponent<PlayerGunAnimation>();

  // Each hand gets a reference back to the gun, so the gun must exist before the first call. The
  // sign of x picks the side.
  auto makeHand = [&](const char* name, float x) {
    GameObject* hand = GameObject::Create(name, aim->transform());
    hand->transform()->SetLocalPosition(Vector3(x, 0.f, -0.3f));
    auto* h = hand->AddComponent<ArrowHoldingHand>();
    h->gun = Ref<PlayerGun>(gun);
    hand->SetActive(false);  // shown when the bow is equipped
    return h;
  };

  GameObject* shadow = GameObject::Create("Shadow", root.transform());
  gun->sack = Ref<BowSack>(sack);
  gun->sackStartPos = Ref<Transform>(rest);
  gun->sackStringTarget = Ref<Transform>(draw);
  gun->leftBowStringPos = Ref<Transform>(left);
  gun->rightBowStringPos = Ref<Transform>(right);
  gun->bowString = Ref<LineRenderer>(line);
  gun->anim = Ref<PlayerGunAnimation>(anim);
  gun->leftHand = Ref<ArrowHoldingHand>(makeHand("LeftHand", -0.15f));
  gun->rightHand = Ref<ArrowHoldingHand>(makeHand("RightHand", 0.15f));
  gun->shadowObj = Ref<GameObject>(shadow);
  gun->scaleUp = Ref<ScalingUp>(root.AddComponent<ScalingUp>());
  // The kick-back moves the aiming part back along the bow's depth and returns it; a short one in
  // the shooting phase, where the camera is close.
  auto kick = [aim](float depth) {
    // Each call adds a separate component to the same aiming object, so the two depths exist side
    // by side and the gun holds one reference to each.
    auto* bump = aim->AddComponent<ZMoveBump>();
    bump->lastLocalZ = depth;
    bump->moveFirstDur = 0.05f;
    bump->moveLastDur = 0.15f;
    bump->cooldown = 0.1f;
    return Ref<ZMoveBump>(bump);
  };
  gun->shootZMoveBump = kick(-0.15f);
  gun->shootZMoveBumpFPS = kick(-0.08f);
}

}  // namespace

void RegisterRunnerTemplates() {
  // The tier is captured by value, because the recipe can run after the loop variable is gone.
  for (int tier = 0; tier < RunnerTemplates::kBowTiers; ++tier)
    Templates::Register(RunnerTemplates::BowName(tier), [tier](GameObject& root) { BuildBow(root, tier); });
  // The visual's recipe does not use the tier; it shows only in the registered name, from
  // "RunnerArrowVisual0" to "RunnerArrowVisual9".
  for (int tier = 0; tier < RunnerTemplates::kArrowTiers; ++tier)
    Templates::Register(RunnerTemplates::VisualName(tier), [](GameObject& root) { root.AddComponent<BulletMergeVisual>(); });
  Templates::Register(RunnerTemplates::kArrow, [](GameObject& root) {
    // The pivot sits half a unit behind the tip; the body is kinematic until the shot.
    GameObject* pivot = GameObject::Create("ArrowParent", root.transform());
    pivot->transform()->SetLocalPosition(Vector3(0.f, 0.f, -0.5f));
    auto* rb = root.AddComponent<Rigidbody>();
    rb->SetIsKinematic(true);
    rb->SetUseGravity(false);
    auto* col = root.AddComponent<CapsuleCollider>();
    col->SetRadius(0.05f);
    col->SetHeight(0.6f);
    col->SetDirection(2);
    // Added after the body, the collider and the pivot, since it is given references to all three.
    auto* arrow = root.AddComponent<BulletInGame>();
    arrow->rb = Ref<Rigidbody>(rb);
    arrow->cols.emplace_back(col);
    arrow->arrowParent = Ref<Transform>(pivot->transform());
  });
}

}  // namespace quiver
