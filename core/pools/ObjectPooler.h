#pragma once
// The effect pool: ready-made effect objects addressed by ObjectType, made once when the pool is
// created and reused in turn. A spawn takes the object at the head of a queue, restarts it at the
// requested place and puts it straight back at the tail: a queue never grows and never runs dry,
// and an effect still playing is taken over when its turn comes again. One pool is kept across
// scene loads; copies in later scenes remove themselves.
//
// Every copy lives under the pool's own object (kept across loads). A spawned object that a
// caller parented under a scene object is taken back to the pool before that object is destroyed
// (at a reload too), so spawning in play never makes a copy. A copy destroyed itself is replaced
// by the next spawn that reaches it, so a spawn never acts on a destroyed object.
#include <cstdint>
#include <deque>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "core/base/Singleton.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Ref.h"

namespace quiver {

#if QUIVER_DEVELOPER
class ObjectPoolCounter;
#endif

class ObjectPooler : public Singleton<ObjectPooler> {
 public:
  // The shared effect vocabulary. Values are fixed (content stores them as numbers) and the names
  // form stored keys.
  enum class ObjectType : int32_t {
    Default = 0,
    BulletLVL1Merge = 1,
    BulletLVL2Merge = 2,
    BulletLVL3Merge = 3,
    BulletLVL4Merge = 4,
    BulletLVL5Merge = 5,
    BulletLVL6Merge = 6,
    BulletLVL1InGame = 7,
    BulletLVL2InGame = 8,
    BulletLVL3InGame = 9,
    BulletLVL4InGame = 10,
    BulletLVL5InGame = 11,
    BulletLVL6InGame = 12,
    PowerUpHit = 13,
    FireRateCollectGun = 14,
    PowerUpCollectGun = 15,
    EnemyHit1 = 16,
    GroundHit = 17,
    FireRateCollectGunNegative = 18,
    TreasureHit = 19,
    GateHit = 20,
    EnemyVanishStart = 21,
    ProgressFinishGun = 22,
    HexActivate = 23,
    CollectibleCollect = 24,
    BlockerGetHit = 25,
    BlockerBreakpoint = 26,
    BlockerUnlock = 27,
    CollectibleCollectFPS = 28,
    FireRateCollectGunHUGE = 29,
    FireRateCollectGunNegativeHUGE = 30,
    PowerUpCollectGunX2 = 31,
    PowerUpCollectGunX3 = 32,
    PowerUpCollectGunX5 = 33,
    PowerUpCollectGunBig = 34,
    BulletLVL7Merge = 35,
    BulletLVL7InGame = 36,
    ParaUlasmaParticle = 37,
    PowerUpCollectGunX1 = 38,
    BossLimbGetHit = 39,
    BossLimbDie = 40,
    BossDie = 41,
    PowerUpCollectGunBes = 42,
    PowerUpCollectGunAlti = 43,
    PowerUpCollectGunYedi = 44,
    PowerUpCollectGunSekiz = 45,
    PowerUpCollectGunDokuz = 46,
    PowerUpCollectGunOn = 47,
    PowerUpCollectGunOnbir = 48,
    PowerUpCollectGunOniki = 49,
    GunDowngradeInLevel = 50,
    GunUpgradeInLevel = 51,
    PowerUpCollectGunMultiGun = 52,
    MultiGunCollectiblePositive = 53,
    MultiGunCollectibleNegative = 54,
    EnemyHitRunner = 55,
    EnemyHitSticky = 56,
    EnemyHitBoss = 57,
    PowerUpCollectGunXOther = 58,
    PowerUpCollectGunFireBullets = 59,
    EnemyStickWallParticle = 60,
    TuglaParticle = 61,
    GlassParticle = 62,
    EnemyVanishStartNoSound = 63,
    Poof1 = 64,
    BulletLVL8Merge = 65,
    BulletLVL9Merge = 66,
    BulletLVL8InGame = 67,
    BulletLVL9InGame = 68,
    BulletLVL10Merge = 69,
    BulletLVL10InGame = 70,
    PowerUpCollectGunIceBullets = 71,
    MysteryCreateExplode = 72,
  };
  static constexpr int kObjectTypeCount = 73;

  enum class RandomizePoolType : int32_t {
    NoRandom = 0,     // one queue
    Ordered = 1,      // queues in turn
    NoRepeat = 2,     // random queue, never the last one again
    TotalRandom = 3,  // random queue
  };

  // One pool entry, set by the scene recipe. Templates are engine template names.
  struct PoolObject {
    ObjectType Type = ObjectType::Default;
    RandomizePoolType randomizeType = RandomizePoolType::NoRandom;
    std::string Template;                    // copied into a single-queue pool
    std::vector<std::string> randTemplates;  // one queue per entry in the other modes
    int Size = 0;                            // copies per queue
    bool IsSingleObject() const { return randomizeType == RandomizePoolType::NoRandom; }
  };

  using Queue = std::deque<engine::Ref<engine::GameObject>>;

  // The pool that was created first (none once it is destroyed).
  inline static engine::Ref<ObjectPooler> Instance;
  std::vector<PoolObject> Pools;
  // Filled at initialisation; made empty once per process.
  inline static std::unordered_map<ObjectType, std::vector<Queue>> PoolDictionary;
  inline static std::unordered_map<ObjectType, RandomizePoolType> objTypeToRandomizeType;

  bool isReady() const { return isReady_; }

#if QUIVER_DEVELOPER
  engine::Ref<ObjectPoolCounter> poolCounter;
  bool usePoolCounter = false;  // every spawn first reports its type to ObjectPoolCounter
#endif

  // The spawned object, or none (with a warning) for a type without an entry or queues. The
  // object stays the pool's: a later spawn of the same type may take it over.
  static engine::GameObject* SpawnFromPool(ObjectType type, const engine::Vector3& position,
                                           const engine::Quaternion& rotation, engine::Transform* parent = nullptr);
  // Back under the pool's object, inactive, local scale one. The queues are not touched.
  void ReturnToPool(engine::GameObject* o);
  // Every object of every queue back under the pool's object, inactive, local scale one.
  void ResetPooler();

  // "EnemyHit1" for EnemyHit1; the number for a value outside the vocabulary.
  static std::string ObjectTypeName(ObjectType type);
  // "lastIndex_" + the type's name: the queue last used for the type.
  static std::string LastIndexKey(ObjectType type);

 protected:
  void Awake() override;

 private:
  void Initialize();
  engine::GameObject* MakeCopy(const std::string& templateName);
  // Copies given a parent outside the pool: taken back when an ancestor is about to be destroyed.
  void TakeBackFrom(engine::GameObject* dyingRoot);
  static int ChooseQueue(RandomizePoolType mode, int queueCount, int previous);

  bool isReady_ = false;
  std::vector<engine::Ref<engine::GameObject>> lent_;  // spawned under a scene object
  // The template behind each queue, to replace copies that died with a scene object.
  inline static std::unordered_map<ObjectType, std::vector<std::string>> queueTemplates_;
};

}  // namespace quiver
