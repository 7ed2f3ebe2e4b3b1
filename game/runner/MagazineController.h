#pragma once
// The run's ammunition: one entry per arrow that left the merge board, in the order added. Bows
// draw from it cyclically by the scene's shot count, so every bow of the line-up continues the
// same sequence.
#include <cstdint>
#include <memory>
#include <vector>

#include "core/base/Singleton.h"
#include "game/runner/BulletInMagazine.h"

namespace quiver {

class MagazineController : public Singleton<MagazineController> {
 public:
  std::vector<std::shared_ptr<BulletInMagazine>> bullets;  // in the order added
  // The fixed load of a rock-throwing bow; set on the scene object.
  std::shared_ptr<BulletInMagazine> rock = std::make_shared<BulletInMagazine>(0, BulletTags::None);
  int32_t shotCount = 0;  // shots of every bow in this scene; never reset by CleanMagazine

  // Empties the entries; shotCount stays.
  void CleanMagazine();
  // Appends the entry unless that same object is listed already (equal but distinct entries are
  // both kept). A null entry is ignored.
  void AddNewBullet(std::shared_ptr<BulletInMagazine> bulletInMagazineToAdd);
  // The entry at (offset + shotCount) modulo the count; none (logged) from an empty magazine.
  std::shared_ptr<BulletInMagazine> GetBullet(int32_t offset) const;
  // The entry at index modulo the count, whatever the shot count; none from an empty magazine.
  std::shared_ptr<BulletInMagazine> GetExactBullet(int32_t index) const;
  // One more shot.
  void SuccessfulShot() { ++shotCount; }

 private:
  std::shared_ptr<BulletInMagazine> At(int64_t position) const;
};

}  // namespace quiver
