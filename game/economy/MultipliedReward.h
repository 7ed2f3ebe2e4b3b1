#pragma once
// The money multiplier's payout: the whole part of multiplier x base. The slot multipliers are
// designed decimals (x1.3) that a float holds only approximately (1.3f x 90 = 116.99999), so the
// multiplier is read to thousandths first and the product is exact.
#include <climits>
#include <cmath>

namespace quiver {

inline int MultipliedReward(float multiplier, int baseReward) {
  if (!std::isfinite(multiplier)) return 0;
  // Beyond this the product of thousandths and an int could overflow: such a payout saturates.
  constexpr double kMaxMilli = 4e9;
  const double scaled = static_cast<double>(multiplier) * 1000.0;
  if (std::fabs(scaled) > kMaxMilli) {
    if (baseReward == 0) return 0;
    return (scaled > 0) == (baseReward > 0) ? INT_MAX : INT_MIN;
  }
  const long long milli = std::llround(scaled);
  const long long product = milli * static_cast<long long>(baseReward);  // |product| <= 4e9 x 2^31 < 2^63
  // Whole part: towards zero, as the designed "whole part" of a negative product would be.
  long long whole = product / 1000;
  if (whole > INT_MAX) whole = INT_MAX;
  if (whole < INT_MIN) whole = INT_MIN;
  return static_cast<int>(whole);
}

// Travelling coins thrown for a payout of `reward`, each carrying `moneyPerMesh`.
inline int MultipliedCoinCount(int reward, int moneyPerMesh) { return moneyPerMesh > 0 ? reward / moneyPerMesh : 0; }

}  // namespace quiver
