#pragma once
// The arrow-visual pool of one level: per arrow tier a queue of visuals (BulletMergeVisual) and
// one queue of flying-arrow bodies (BulletInGame). When the merge phase hands its arrows to the
// run, Initialize sizes each tier's queue in proportion to its count out of a fixed budget; up to
// 25 visuals per tier are made at once, one tier per frame, the rest on demand as spawns come.
// The pool lives in the game scene; its maps are static and overwritten at each build.
#include <cstdint>
#include <deque>
#include <string>
#include <unordered_map>
#include <vector>

#include "core/pools/BulletPoolTiers.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Ref.h"
#include "engine/time/Routine.h"
#include "game/merge/BulletMergeVisual.h"
#include "game/runner/BulletInGame.h"

namespace quiver {

// The tier table (Pools, one entry per arrow tier) is the BulletPoolTiers base.
class ObjectPoolerBullet : public BulletPoolTiers {
 public:
  // The scene's arrow pool, or none (a bare tier table is not one).
  static ObjectPoolerBullet* I() { return dynamic_cast<ObjectPoolerBullet*>(BulletPoolTiers::I()); }

  using Queue = std::deque<engine::Ref<BulletMergeVisual>>;

  int maxBullet = 500;  // visuals shared out among the tiers at a build
  // tier -> one queue. Entries from an earlier level point to destroyed visuals until the next
  // build; spawns replace those one by one.
  inline static std::unordered_map<int, std::vector<Queue>> PoolDictionary;
  // tier -> how many more visuals spawns may still create.
  inline static std::unordered_map<int, int> PoolToSpawnLeft;
  // Set when a build has finished (also one that met errors, so no waiter hangs); never cleared.
  bool isReady() const { return isReady_; }
  int bulletParentCount = 1000;  // bodies made when the pool first becomes active
  std::string bulletTemplate;    // engine template of a flying-arrow body (carries BulletInGame)
  std::deque<engine::Ref<BulletInGame>> bulletParrentQueue;  // the free bodies

  // Starts a build and returns at once. `countList[i]`: arrows (clones included) of tier i in
  // the magazine. Missing counts count as 0, counts beyond the tiers are ignored, negative ones
  // count as 0. A build already running is replaced.
  void Initialize(std::vector<int> countList);
  // The same; the handle of the build's routine (empty when it ran to its end inside the call).
  engine::RoutineHandle InitializeAsync(std::vector<int> countList);

  // A visual of the tier at the pose, or none (with a warning) for a tier without an entry. The
  // visual stays in the queue and is the caller's until it returns it (ReturnToPool): a visual still
  // shown is never handed out again; when all are shown the queue grows past its budget.
  BulletMergeVisual* SpawnFromPool(int type, const engine::Vector3& position, const engine::Quaternion& rotation,
                                   engine::Transform* parent = nullptr);
  // Detached (a root object), inactive, local scale one; the queues are not touched.
  void ReturnToPool(engine::GameObject* o);
  // A free body, activated and otherwise unchanged (the caller places it; `parent` is not used),
  // or a new one at the pose when none is free. The body is the caller's until ReturnBullet.
  BulletInGame* SpawnBulletParrentFromPool(const engine::Vector3& position, const engine::Quaternion& rotation,
                                           engine::Transform* parent = nullptr);
  // Detached, inactive, local scale one, body at rest, last in line. A body already free is
  // ignored, so no body is handed out twice.
  void ReturnBullet(BulletInGame* o);
  // Every visual of every queue detached, inactive, local scale one.
  void ResetPooler();

  // ceil(count / total * maxBullet) in single precision; 0 when total is 0.
  static int TierBudget(int count, int64_t total, int maxBullet);
  static constexpr int kPrewarmPerStep = 25;
  static constexpr int kLastTierBudget = 100;

 protected:
  void Awake() override;
  void OnDisable() override;

 private:
  static engine::Routine Build(engine::Ref<ObjectPoolerBullet> self);
  void BuildTier(size_t j, bool prewarm);
  void FinishBuild();
  void CompleteBuildNow();
  BulletMergeVisual* MakeVisual(size_t tier, engine::Transform* parent);

  bool isReady_ = false;
  bool building_ = false;
  std::vector<int> buildCounts_;
  int64_t buildTotal_ = 0;
  size_t buildNext_ = 0;
  engine::RoutineHandle buildRoutine_;
};

}  // namespace quiver
