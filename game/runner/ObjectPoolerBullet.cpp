/*
 * Pools two kinds of object in different ways. Visuals stay in their tier's queue even while in
 * use, and being inactive is what marks one as free; bodies leave their queue when handed out and
 * come back through ReturnBullet. A build replaces the tier queues and budgets step by step,
 * keeping its progress in members so that it can be finished without its routine. Spawning first
 * uses up the budget, then reuses free visuals, then grows the queue.
 */
#include "game/runner/ObjectPoolerBullet.h"

#include <algorithm>
#include <cmath>
#include <exception>
#include <string>
#include <utility>

#include "engine/log/Log.h"
#include "engine/math/Mathf.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/Templates.h"
#include "engine/scene/Transform.h"

using namespace engine;

namespace quiver {

// For 30 of 120 arrows and a maximum of 500 the budget is 125. Rounding up gives each tier with a
// positive count at least one visual when maxBullet is positive, so the sum can pass the maximum:
// three tiers of one arrow get 167 each, 501 in all.
int ObjectPoolerBullet::TierBudget(int count, int64_t total, int maxBullet) {
  if (total <= 0) return 0;  // 0/0: no tier gets a budget
  const float share = static_cast<float>(count) / static_cast<float>(total) * static_cast<float>(maxBullet);
  return std::max(0, Mathf::CeilToInt(share));
}

void ObjectPoolerBullet::Awake() {
  for (int i = 0; i < bulletParentCount; ++i) {
    GameObject* copy = Templates::Instantiate(bulletTemplate, Vector3::zero(), Quaternion::identity(), nullptr);
    if (!copy) {
      Log::Error("ObjectPoolerBullet: no flying-arrow template '" + bulletTemplate + "'");
      // The remaining copies would use the same template, so the loop stops at the first failure;
      // spawns still try to make a body on demand.
      return;
    }
    copy->SetActive(false);
    auto* bullet = copy->GetComponent<BulletInGame>();
    if (!bullet) {
      Log::Error("ObjectPoolerBullet: template '" + bulletTemplate + "' carries no BulletInGame");
      Object::Destroy(copy);
      return;
    }
    bulletParrentQueue.push_back(Ref<BulletInGame>(bullet));
  }
}

BulletMergeVisual* ObjectPoolerBullet::MakeVisual(size_t tier, Transform* parent) {
  if (tier >= Pools.size()) return nullptr;
  const std::string& name = Pools[tier].Template;
  GameObject* copy = Templates::Instantiate(name, parent);
  if (!copy) {
    Log::Error("ObjectPoolerBullet: no visual template '" + name + "' for tier " + std::to_string(tier));
    return nullptr;
  }
  // A new visual starts inactive because SpawnFromPool treats an active one as in use.
  copy->SetActive(false);
  auto* visual = copy->GetComponent<BulletMergeVisual>();
  if (!visual) {
    Log::Error("ObjectPoolerBullet: template '" + name + "' carries no BulletMergeVisual");
    // The copy is destroyed and the null visual is returned below, so callers see the same result
    // as for a missing template.
    Object::Destroy(copy);
  }
  return visual;
}

void ObjectPoolerBullet::Initialize(std::vector<int> countList) { InitializeAsync(std::move(countList)); }

RoutineHandle ObjectPoolerBullet::InitializeAsync(std::vector<int> countList) {
  if (building_) {
    // The old routine is stopped before the shared build members are overwritten; otherwise it
    // would go on with the new counts.
    StopRoutine(buildRoutine_);
    building_ = false;
  }
  if (countList.size() > Pools.size())
    Log::Warning("ObjectPoolerBullet: " + std::to_string(countList.size()) + " counts for " +
                 std::to_string(Pools.size()) + " tiers; the extra counts are ignored");
  // Pads with zeros or cuts off the end, so buildCounts_ has one entry per tier and BuildTier can
  // index it directly.
  countList.resize(Pools.size(), 0);
  buildTotal_ = 0;
  for (int& count : countList) {
    if (count < 0) {
      Log::Warning("ObjectPoolerBullet: negative count " + std::to_string(count) + " counted as 0");
      count = 0;
    }
    buildTotal_ += count;
  }
  buildCounts_ = std::move(countList);
  buildNext_ = 0;
  // Must be set before the routine starts, because Build tests it and may run its first steps
  // inside StartRoutine.
  building_ = true;
  buildRoutine_ = StartRoutine(Build(Ref<ObjectPoolerBullet>(this)), "ObjectPoolerBullet build");
  // building_ tells two empty handles apart: false means the build already finished inside the
  // call, true means the routine never started.
  if (building_ && !buildRoutine_) CompleteBuildNow();  // refused (inactive pool): no waiter may hang
  return buildRoutine_.IsRunning() ? buildRoutine_ : RoutineHandle{};
}

// Static with a Ref to the pool, which is tested again after each frame's wait because the pool
// may have been destroyed meanwhile. A cleared building_ also ends the loop without finishing
// twice.
Routine ObjectPoolerBullet::Build(Ref<ObjectPoolerBullet> self) {
  // Every tier but the last: its budget and its first visuals, one tier per frame.
  while (self && self->building_ && self->buildNext_ + 1 < self->Pools.size()) {
    // The index moves on before the tier is built, so CompleteBuildNow continues with the next
    // tier and repeats none.
    self->BuildTier(self->buildNext_++, true);
    co_await NextFrame{};
  }
  if (self && self->building_) self->FinishBuild();
}

void ObjectPoolerBullet::BuildTier(size_t j, bool prewarm) {
  const int key = Pools[j].Type;
  try {
    const int budget = TierBudget(buildCounts_[j], buildTotal_, maxBullet);
    // Replaces the static entry, so visuals queued there by an earlier build are no longer handed
    // out.
    PoolDictionary[key] = std::vector<Queue>(1);
    PoolToSpawnLeft[key] = budget;
    if (!prewarm) return;
    Queue& queue = PoolDictionary[key].front();
    // A budget of 125 leaves 100 for later spawns after 25 are made here; a budget of 10 is used
    // up at once.
    for (int k = 0; k < kPrewarmPerStep && PoolToSpawnLeft[key] > 0; ++k) {
      --PoolToSpawnLeft[key];
      BulletMergeVisual* visual = MakeVisual(j, nullptr);
      if (!visual) break;  // logged; later spawns try again within the budget
      queue.push_back(Ref<BulletMergeVisual>(visual));
    }
  } catch (const std::exception& e) {
    // One failing tier ends its own pre-warm, not the build.
    Log::Error("ObjectPoolerBullet: build of tier " + std::to_string(key) + " failed: " + e.what());
  }
}

void ObjectPoolerBullet::FinishBuild() {
  // The last tier is made only on demand, whatever its count.
  if (!Pools.empty()) {
    const int key = Pools.back().Type;
    PoolDictionary[key] = std::vector<Queue>(1);
    // A fixed budget in place of a share of maxBullet; the tier's queue starts empty.
    PoolToSpawnLeft[key] = kLastTierBudget;
  }
  building_ = false;
  isReady_ = true;
}

void ObjectPoolerBullet::CompleteBuildNow() {
  // Without the routine there is no frame to spread the pre-warm over: set the budgets and let
  // spawns make the visuals.
  while (buildNext_ + 1 < Pools.size()) BuildTier(buildNext_++, false);
  FinishBuild();
}

void ObjectPoolerBullet::OnDisable() {
  // Deactivation ends the build's routine; finish it so that isReady is still reached.
  if (building_) {
    // Stopped first, so the routine cannot resume alongside the direct completion.
    StopRoutine(buildRoutine_);
    CompleteBuildNow();
  }
}

BulletMergeVisual* ObjectPoolerBullet::SpawnFromPool(int type, const Vector3& position, const Quaternion& rotation,
                                                     Transform* parent) {
  auto found = PoolDictionary.find(type);
  // The type is both the map key and the index of the template in Pools, so a tier's Type has to
  // equal its position there. Before the first build the map has no entry and the call returns
  // none.
  if (found == PoolDictionary.end() || found->second.empty() || type < 0 ||
      static_cast<size_t>(type) >= Pools.size()) {
    Log::Warning("Type [" + std::to_string(type) + "] is wrong");
    return nullptr;
  }
  const size_t tier = static_cast<size_t>(type);
  Queue& queue = found->second.front();
  int& left = PoolToSpawnLeft[type];
  // While budget remains, each spawn adds one visual even if free ones exist, which spreads the
  // creation over many spawns. It joins the back, so older free visuals are taken first.
  if (left > 0) {
    --left;
    if (BulletMergeVisual* visual = MakeVisual(tier, transform())) queue.push_back(Ref<BulletMergeVisual>(visual));
  }
  // Reached with a spent budget or after a failed creation; this attempt does not touch the
  // budget.
  if (queue.empty()) {
    Log::Info("The queue [" + std::to_string(type) + "] is empty");
    if (BulletMergeVisual* visual = MakeVisual(tier, transform())) queue.push_back(Ref<BulletMergeVisual>(visual));
    if (queue.empty()) return nullptr;  // no template to copy: logged above
  }

  // The first free visual in line. One still shown (active) belongs to a live or stuck arrow and
  // is passed over; a destroyed one (left from a previous level's scene) is replaced in place.
  Ref<BulletMergeVisual> visual;
  // The size is read once, so visuals moved to the back are not looked at again and the loop ends
  // even when all are in use.
  for (size_t looked = 0, n = queue.size(); looked < n && !visual; ++looked) {
    Ref<BulletMergeVisual> next = queue.front();
    queue.pop_front();
    if (!next) {
      next = Ref<BulletMergeVisual>(MakeVisual(tier, transform()));
      Log::Info("Replaced with instanciated");
      if (!next) return nullptr;
    }
    if (next->gameObject()->activeSelf()) {
      queue.push_back(next);
      continue;
    }
    visual = next;
  }
  if (!visual) {
    // Every visual of the tier is in use: one more beyond the budget rather than take a live one.
    visual = Ref<BulletMergeVisual>(MakeVisual(tier, transform()));
    if (!visual) return nullptr;
  }
  GameObject* object = visual->gameObject();
  object->SetActive(false);
  object->SetActive(true);
  Transform* t = object->transform();
  t->SetPosition(position);
  t->SetRotation(rotation);
  if (parent) t->SetParent(parent, true);
  t->SetLocalScale(Vector3::one());
  // Back in line at once though in use: its active state protects it until ReturnToPool
  // deactivates it.
  queue.push_back(visual);
  return visual.get();
}

void ObjectPoolerBullet::ReturnToPool(GameObject* o) {
  if (!o) return;
  // Detached before its parent can go away, so an arrow that is destroyed later does not take the
  // visual with it.
  o->transform()->SetParent(nullptr, true);
  o->SetActive(false);
  o->transform()->SetLocalScale(Vector3::one());
}

BulletInGame* ObjectPoolerBullet::SpawnBulletParrentFromPool(const Vector3& position, const Quaternion& rotation,
                                                             Transform* parent) {
  (void)parent;  // the caller places the body
  while (!bulletParrentQueue.empty()) {
    Ref<BulletInGame> bullet = bulletParrentQueue.front();
    bulletParrentQueue.pop_front();
    // Bodies destroyed while waiting are dropped from the line, and the search goes on.
    if (!bullet) continue;
    bullet->gameObject()->SetActive(true);
    return bullet.get();
  }
  // The new body is not queued here; it joins the free ones when ReturnBullet gets it, so the pool
  // can grow past bulletParentCount.
  GameObject* copy = Templates::Instantiate(bulletTemplate, position, rotation, nullptr);
  if (!copy) {
    Log::Error("ObjectPoolerBullet: no flying-arrow template '" + bulletTemplate + "'");
    return nullptr;
  }
  auto* bullet = copy->GetComponent<BulletInGame>();
  if (!bullet) {
    Log::Error("ObjectPoolerBullet: template '" + bulletTemplate + "' carries no BulletInGame");
    Object::Destroy(copy);
  }
  return bullet;
}

void ObjectPoolerBullet::ReturnBullet(BulletInGame* o) {
  if (!o) return;
  // Searches the whole queue, so the cost of a return grows with the number of free bodies.
  if (std::find(bulletParrentQueue.begin(), bulletParrentQueue.end(), Ref<BulletInGame>(o)) !=
      bulletParrentQueue.end()) {
    Log::Warning("ObjectPoolerBullet: a body returned twice; ignored");
    return;
  }
  Transform* t = o->transform();
  t->SetParent(nullptr, true);
  o->gameObject()->SetActive(false);
  t->SetLocalScale(Vector3::one());
  // Kinematic while pooled, so physics forces do not move it; SpawnBulletParrentFromPool does not
  // switch this back.
  if (o->rb) o->rb->SetIsKinematic(true);
  bulletParrentQueue.push_back(Ref<BulletInGame>(o));
}

void ObjectPoolerBullet::ResetPooler() {
  // Includes visuals still in use: they become inactive and may be handed out by the next spawn.
  // Budgets and bodies are left alone.
  for (auto& [tier, queues] : PoolDictionary)
    for (Queue& queue : queues)
      for (const Ref<BulletMergeVisual>& visual : queue)
        if (visual) ReturnToPool(visual->gameObject());
}

}  // namespace quiver
