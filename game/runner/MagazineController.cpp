/*
 * Keeps the shared list of bullets and maps any integer position onto it by wrapping around.
 * GetBullet shifts the position by shotCount while GetExactBullet does not; both end in At, which
 * handles the empty list.
 */
#include "game/runner/MagazineController.h"

#include <algorithm>

#include "engine/log/Log.h"

namespace quiver {

void MagazineController::CleanMagazine() { bullets.clear(); }

void MagazineController::AddNewBullet(std::shared_ptr<BulletInMagazine> bulletInMagazineToAdd) {
  if (!bulletInMagazineToAdd) return;
  if (std::find(bullets.begin(), bullets.end(), bulletInMagazineToAdd) != bullets.end()) return;
  bullets.push_back(std::move(bulletInMagazineToAdd));
}

std::shared_ptr<BulletInMagazine> MagazineController::At(int64_t position) const {
  if (bullets.empty()) {
    engine::Log::Warning("MagazineController: the magazine is empty; nothing to load");
    return nullptr;
  }
  const int64_t n = static_cast<int64_t>(bullets.size());
  // The second modulo handles negatives: with 5 entries, position -1 gives -1, then 4, the last
  // entry; position 7 gives 2.
  return bullets[static_cast<size_t>(((position % n) + n) % n)];  // never a negative index
}

std::shared_ptr<BulletInMagazine> MagazineController::GetBullet(int32_t offset) const {
  // Widened before adding, so a large offset plus shotCount cannot overflow 32 bits.
  return At(static_cast<int64_t>(offset) + shotCount);
}

std::shared_ptr<BulletInMagazine> MagazineController::GetExactBullet(int32_t index) const { return At(index); }

}  // namespace quiver
