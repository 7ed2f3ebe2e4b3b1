#pragma once
// Every enemy and ragdoll boss that exists, active or not, kept by the enemies themselves: each is
// listed when it is made and taken off when it is destroyed. What looks for the enemies of a level
// (the autoplay's aim, a run's record of kills) reads these lists instead of walking the scene.
#include <cstdint>
#include <vector>

namespace quiver {

class EnemyBase;
class EnemyBoss;

class EnemyRoster {
 public:
  // In no particular order (a removal moves the last entry into the gap).
  static const std::vector<EnemyBase*>& Enemies();
  static const std::vector<EnemyBoss*>& Bosses();
  // Counts every listing so far: unchanged means no enemy or boss was made since it was read.
  static uint64_t Listings();

  static void Add(EnemyBase* enemy);
  static void Remove(EnemyBase* enemy);
  static void Add(EnemyBoss* boss);
  static void Remove(EnemyBoss* boss);

 private:
  // Each entry keeps its own place in its list, so taking it off costs no search.
  template <class T> static void Insert(std::vector<T*>& list, T* entry);
  template <class T> static void Erase(std::vector<T*>& list, T* entry);
};

}  // namespace quiver
