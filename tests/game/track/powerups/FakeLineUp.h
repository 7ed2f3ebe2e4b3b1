/*
 * Stands in for the real line-up in power-up tests. Constructing one makes it the current line-up,
 * and the calls a power-up makes on it land in plain public numbers that a test reads afterwards.
 * Bows exist only as entries of fireRates, so the size of that vector is the bow count.
 */
#pragma once
// A line-up of bows that records the numbers the power-ups change.
#include <algorithm>
#include <vector>

#include "game/track/PowerUpLineUp.h"

namespace quiver::testing_track {

struct FakeLineUp : PowerUpLineUp {
  std::vector<float> fireRates{0.5f, 0.5f};  // per bow, clamped to 0..1 like a bow does
  int arrows = 1;
  int bowTier = 0;
  int topTier = 3;
  int bumps = 0;

  FakeLineUp() { Current = this; }
  ~FakeLineUp() override { Current = nullptr; }

  int BowCount() const override { return static_cast<int>(fireRates.size()); }
  bool HasBow(int) const override { return true; }
  // Amounts are fractions: 0.5 + 0.3 gives 0.8, while 0.5 - 0.6 stops at 0. The index is not
  // checked, so bow must be below BowCount().
  void FireRateCollect(int bow, float amount) override {
    fireRates[static_cast<size_t>(bow)] = std::clamp(fireRates[static_cast<size_t>(bow)] + amount, 0.f, 1.f);
  }
  void BumpPowerUpCollect(int) override { ++bumps; }
  void BumpFireRateCollect(int) override { ++bumps; }
  void SetArrowCount(int count) override { arrows = count; }
  // Every bow restarts at 0.5, so earlier rate changes are lost; a count of zero or less leaves no
  // bows.
  void MultipleGuns(int count, int) override { fireRates.assign(static_cast<size_t>(std::max(count, 0)), 0.5f); }
  void Increment(bool) override {
    if (bowTier < topTier) ++bowTier;
  }
  int CurrentBowTier() const override { return bowTier; }
  bool HasMaxGun() const override { return bowTier >= topTier; }
};

}  // namespace quiver::testing_track
