/*
 * Holds the two lists and edits them in constant time. Insert records in the entry its index in
 * the list, and Erase uses that index in place of a search. The lists are function statics, built
 * on first use, so they exist however early an enemy is listed.
 */
#include "game/enemies/EnemyRoster.h"

#include "game/enemies/EnemyBase.h"
#include "game/enemies/EnemyBoss.h"

namespace quiver {
namespace {

std::vector<EnemyBase*>& EnemyList() {
  static std::vector<EnemyBase*> list;
  return list;
}
std::vector<EnemyBoss*>& BossList() {
  static std::vector<EnemyBoss*> list;
  return list;
}
uint64_t listings = 0;

}  // namespace

template <class T>
void EnemyRoster::Insert(std::vector<T*>& list, T* entry) {
  entry->rosterSlot_ = list.size();
  list.push_back(entry);
  ++listings;
}

template <class T>
void EnemyRoster::Erase(std::vector<T*>& list, T* entry) {
  const size_t slot = entry->rosterSlot_;
  // An entry that is not at its recorded slot is left alone, so a second removal does nothing.
  if (slot >= list.size() || list[slot] != entry) return;
  // Removing A from A, B, C moves C to slot 0 and updates its slot.
  list[slot] = list.back();
  list[slot]->rosterSlot_ = slot;
  list.pop_back();
  // Comes last because an entry at the end of the list has just had its own slot rewritten.
  entry->rosterSlot_ = static_cast<size_t>(-1);
}

const std::vector<EnemyBase*>& EnemyRoster::Enemies() { return EnemyList(); }
const std::vector<EnemyBoss*>& EnemyRoster::Bosses() { return BossList(); }
uint64_t EnemyRoster::Listings() { return listings; }

void EnemyRoster::Add(EnemyBase* enemy) { Insert(EnemyList(), enemy); }
void EnemyRoster::Remove(EnemyBase* enemy) { Erase(EnemyList(), enemy); }
void EnemyRoster::Add(EnemyBoss* boss) { Insert(BossList(), boss); }
void EnemyRoster::Remove(EnemyBoss* boss) { Erase(BossList(), boss); }

}  // namespace quiver
