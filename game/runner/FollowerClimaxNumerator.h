#pragma once
// The climax multiplier sign. Only the count of climax-group touches is here so far; the sign's
// motion and the volley come with the climax.
#include "core/base/Singleton.h"

namespace quiver {

class FollowerClimaxNumerator : public Singleton<FollowerClimaxNumerator> {
 public:
  int hitPeopleCount = 0;  // climax-group touches so far

  // The climax group was touched.
  void HitPeople() { ++hitPeopleCount; }
};

}  // namespace quiver
