/*
 * Builds queues of effect copies up front, then serves each spawn by choosing a queue for the
 * type, replacing its head if that copy is gone, and moving the head to the tail. The queues,
 * their modes and their template names are static maps keyed by type, so spawning needs no pooler
 * object, but it fails until Awake has filled them. The index of the last queue used is kept in
 * PlayerPrefs, so it carries over between runs. Copies given a parent are also noted in lent_,
 * which the destruction callback reads to pull them back in time.
 */
#include "core/pools/ObjectPooler.h"

#include <array>
#include <string_view>
#include <utility>

#include "engine/log/Log.h"
#include "engine/math/Random.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/scene/ObjectDestroying.h"
#include "engine/scene/Templates.h"
#include "engine/scene/Transform.h"
#include "engine/scene/World.h"

#if QUIVER_DEVELOPER
#include "core/pools/ObjectPoolCounter.h"
#endif

using namespace engine;

namespace quiver {

namespace {

// Indexed by the enum's number, so the order must follow ObjectType: entry 16 is EnemyHit1. The
// names also go into the PlayerPrefs keys, so renaming one makes its type start again from the
// default index.
constexpr std::array<std::string_view, ObjectPooler::kObjectTypeCount> kObjectTypeNames = {
    "Default",
    "BulletLVL1Merge",
    "BulletLVL2Merge",
    "BulletLVL3Merge",
    "BulletLVL4Merge",
    "BulletLVL5Merge",
    "BulletLVL6Merge",
    "BulletLVL1InGame",
    "BulletLVL2InGame",
    "BulletLVL3InGame",
    "BulletLVL4InGame",
    "BulletLVL5InGame",
    "BulletLVL6InGame",
    "PowerUpHit",
    "FireRateCollectGun",
    "PowerUpCollectGun",
    "EnemyHit1",
    "GroundHit",
    "FireRateCollectGunNegative",
    "TreasureHit",
    "GateHit",
    "EnemyVanishStart",
    "ProgressFinishGun",
    "HexActivate",
    "CollectibleCollect",
    "BlockerGetHit",
    "BlockerBreakpoint",
    "BlockerUnlock",
    "CollectibleCollectFPS",
    "FireRateCollectGunHUGE",
    "FireRateCollectGunNegativeHUGE",
    "PowerUpCollectGunX2",
    "PowerUpCollectGunX3",
    "PowerUpCollectGunX5",
    "PowerUpCollectGunBig",
    "BulletLVL7Merge",
    "BulletLVL7InGame",
    "ParaUlasmaParticle",
    "PowerUpCollectGunX1",
    "BossLimbGetHit",
    "BossLimbDie",
    "BossDie",
    "PowerUpCollectGunBes",
    "PowerUpCollectGunAlti",
    "PowerUpCollectGunYedi",
    "PowerUpCollectGunSekiz",
    "PowerUpCollectGunDokuz",
    "PowerUpCollectGunOn",
    "PowerUpCollectGunOnbir",
    "PowerUpCollectGunOniki",
    "GunDowngradeInLevel",
    "GunUpgradeInLevel",
    "PowerUpCollectGunMultiGun",
    "MultiGunCollectiblePositive",
    "MultiGunCollectibleNegative",
    "EnemyHitRunner",
    "EnemyHitSticky",
    "EnemyHitBoss",
    "PowerUpCollectGunXOther",
    "PowerUpCollectGunFireBullets",
    "EnemyStickWallParticle",
    "TuglaParticle",
    "GlassParticle",
    "EnemyVanishStartNoSound",
    "Poof1",
    "BulletLVL8Merge",
    "BulletLVL9Merge",
    "BulletLVL8InGame",
    "BulletLVL9InGame",
    "BulletLVL10Merge",
    "BulletLVL10InGame",
    "PowerUpCollectGunIceBullets",
    "MysteryCreateExplode",
};

}  // namespace

std::string ObjectPooler::ObjectTypeName(ObjectType type) {
  const auto value = static_cast<int32_t>(type);
  if (value < 0 || value >= kObjectTypeCount) return std::to_string(value);
  return std::string(kObjectTypeNames[static_cast<size_t>(value)]);
}

std::string ObjectPooler::LastIndexKey(ObjectType type) { return "lastIndex_" + ObjectTypeName(type); }

// A second pooler leaves before it subscribes or calls Initialize; otherwise it would overwrite
// the static queues that the first one filled.
void ObjectPooler::Awake() {
  if (Instance && Instance.get() != this) {
    Log::Warning("TarnwickSDK: Multiple instances detected, destroying self.");
    Object::Destroy(gameObject());
    return;
  }
  Instance = Ref<ObjectPooler>(this);
  Object::DontDestroyOnLoad(gameObject());
  ObjectDestroying().Add(this, [this](GameObject* dyingRoot) { TakeBackFrom(dyingRoot); });
  Initialize();
}

// Returning true from the predicate drops the record. A copy that is itself the dying root, or
// lies outside it, keeps its record; once such a copy is gone, a later call drops it. A copy lent
// twice has two records: the first moves it back, and the second then finds it under the pool and
// is dropped too.
void ObjectPooler::TakeBackFrom(GameObject* dyingRoot) {
  if (lent_.empty() || !dyingRoot) return;
  Transform* poolTransform = transform();
  std::erase_if(lent_, [&](const Ref<GameObject>& copy) {
    if (!copy) return true;
    Transform* t = copy->transform();
    if (t->parent() == poolTransform) return true;  // given back already
    if (copy.get() == dyingRoot || !t->IsChildOf(dyingRoot->transform())) return false;
    ReturnToPool(copy.get());
    return true;
  });
}

GameObject* ObjectPooler::MakeCopy(const std::string& templateName) {
  // Under the pool's own object, which is kept across scene loads, so copies outlive a reload.
  GameObject* copy = Templates::Instantiate(templateName, transform());
  if (copy) copy->SetActive(false);
  return copy;
}

// Queue i of a type is made from template i, and SpawnFromPool relies on that pairing to replace
// lost copies. Two random templates with Size 3 give two queues of three copies. A later entry of
// the same type replaces the earlier one's queues in the map.
void ObjectPooler::Initialize() {
#if QUIVER_DEVELOPER
  usePoolCounter = false;
#endif
  for (const PoolObject& entry : Pools) {
    objTypeToRandomizeType[entry.Type] = entry.randomizeType;
    std::vector<std::string> templates =
        entry.IsSingleObject() ? std::vector<std::string>{entry.Template} : entry.randTemplates;
    std::vector<Queue> queues;
    for (const std::string& templateName : templates) {
      Queue queue;
      for (int i = 0; i < entry.Size; ++i) {
        GameObject* copy = MakeCopy(templateName);
        if (!copy) {
          Log::Error("ObjectPooler: no template object '" + templateName + "' for " + ObjectTypeName(entry.Type));
          break;
        }
        queue.push_back(Ref<GameObject>(copy));
      }
      // Added even when its template was missing and it is empty, so that later queues keep the
      // same index as their templates.
      queues.push_back(std::move(queue));
    }
    PoolDictionary[entry.Type] = std::move(queues);
    queueTemplates_[entry.Type] = std::move(templates);
  }
  isReady_ = true;
}

// Needs queueCount of at least 1 and previous within 0 to queueCount - 1; SpawnFromPool ensures
// both. In Ordered mode with three queues, previous 2 gives (2 + 1) % 3 = 0.
int ObjectPooler::ChooseQueue(RandomizePoolType mode, int queueCount, int previous) {
  switch (mode) {
    case RandomizePoolType::NoRandom:
      return 0;
    case RandomizePoolType::Ordered:
      return (previous + 1) % queueCount;
    case RandomizePoolType::NoRepeat: {
      // With a single queue a draw could not differ from previous, and the loop below would not
      // end.
      if (queueCount == 1) return 0;
      int draw = Random::Range(0, queueCount);
      while (draw == previous) draw = Random::Range(0, queueCount);
      return draw;
    }
    case RandomizePoolType::TotalRandom:
      return Random::Range(0, queueCount);
  }
  return 0;
}

GameObject* ObjectPooler::SpawnFromPool(ObjectType type, const Vector3& position, const Quaternion& rotation,
                                        Transform* parent) {
#if QUIVER_DEVELOPER
  if (ObjectPooler* pooler = I(); pooler && pooler->usePoolCounter && ObjectPoolCounter::Instance)
    ObjectPoolCounter::Instance->TypeUsed(type);
#endif
  const std::string name = ObjectTypeName(type);
  auto found = PoolDictionary.find(type);
  if (found == PoolDictionary.end()) {
    Log::Warning("Type [" + name + "] is wrong");
    return nullptr;
  }
  std::vector<Queue>& queues = found->second;
  if (queues.empty()) {
    Log::Warning("The queue [" + name + "] is empty");
    return nullptr;
  }

  const int n = static_cast<int>(queues.size());
  const std::string key = LastIndexKey(type);
  int last = PlayerPrefs::GetInt(key, 0);
  // The remainder of a negative number is negative in C++, so a stored -2 could give an index
  // below zero.
  if (last < 0) {
    Log::Warning("ObjectPooler: stored " + key + " is negative (" + std::to_string(last) + "); using 0");
    last = 0;
  }
  // The stored index may date from a longer template list: 5 with three queues becomes 2. With
  // nothing stored, previous is 0, so the first Ordered spawn uses queue 1 when there are several.
  const int previous = last % n;
  auto mode = objTypeToRandomizeType.find(type);
  const int index = ChooseQueue(mode == objTypeToRandomizeType.end() ? RandomizePoolType::NoRandom : mode->second, n,
                                previous);
  Queue& queue = queues[static_cast<size_t>(index)];

  // A copy that a caller parented under a scene object went with it (a reload, its parent's
  // end): make a fresh one in its place, or drop the entry when no copy can be made.
  while (!queue.empty() && !queue.front()) {
    const auto& templates = queueTemplates_[type];
    GameObject* fresh = nullptr;
    // If there is no template for this queue, or it cannot be instantiated, fresh stays null and
    // the entry is dropped. Each pass either fills the head or shortens the queue, so the loop
    // ends.
    if (static_cast<size_t>(index) < templates.size()) {
      fresh = Templates::Instantiate(templates[static_cast<size_t>(index)],
                                     Instance ? Instance->transform() : nullptr);
    }
    if (!fresh) {
      queue.pop_front();
      continue;
    }
    fresh->SetActive(false);
    queue.front() = Ref<GameObject>(fresh);
    Log::Info("ObjectPooler: a pooled " + name + " had been destroyed; made a fresh copy");
  }
  if (queue.empty()) {
    Log::Warning("The queue [" + name + "] is empty");
    return nullptr;
  }

  GameObject* object = queue.front().get();
  // Stored only once a copy is in hand, so a failed spawn leaves the previous index as it was.
  PlayerPrefs::SetInt(key, index);
  // Off and on again restarts its effect from the beginning, also when it was still playing.
  object->SetActive(false);
  object->SetActive(true);
  Transform* t = object->transform();
  t->SetPosition(position);
  t->SetRotation(rotation);
  // The pose is set first and parenting keeps the world pose, so position and rotation are world
  // values even with a parent. Without one, the copy stays under whatever parent it already has.
  if (parent) {
    t->SetParent(parent, true);
    if (ObjectPooler* pool = Instance.get()) pool->lent_.emplace_back(object);
  }
  // Set after parenting, because keeping the world pose can change the local scale. The copy
  // therefore takes on its parent's scale: under a parent of scale 2 it appears twice as large.
  t->SetLocalScale(Vector3::one());
  // With A, B, C queued, spawning A leaves B, C, A, so the fourth spawn from this queue takes A
  // again.
  queue.pop_front();
  queue.push_back(Ref<GameObject>(object));
  return object;
}

void ObjectPooler::ReturnToPool(GameObject* o) {
  // A copy whose scene parent is being destroyed (a piece giving its visual back from its own
  // destruction at a reload) goes with it: it can no longer move, and its next turn makes a fresh one.
  if (!o || World::Current().IsDying(*o)) return;
  // The record in lent_ is left in place; TakeBackFrom drops it later, when it sees the copy under
  // the pool.
  o->transform()->SetParent(transform(), true);
  o->SetActive(false);
  o->transform()->SetLocalScale(Vector3::one());
}

// Queue order and lent_ stay as they are. Destroyed copies are skipped here and replaced when a
// spawn reaches them.
void ObjectPooler::ResetPooler() {
  // Back under the pool's object rather than detached: a detached copy would be a root of the
  // active scene and die at the next reload.
  for (auto& [type, queues] : PoolDictionary)
    for (Queue& queue : queues)
      for (const Ref<GameObject>& o : queue)
        if (o) ReturnToPool(o.get());
}

}  // namespace quiver
