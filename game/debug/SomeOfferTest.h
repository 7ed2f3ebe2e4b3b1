#pragma once
// Developer key K: fills the merge board with tier-2 arrows.
#include "engine/scene/Behaviour.h"

namespace quiver {

class SomeOfferTest : public engine::Behaviour {
 public:
  static constexpr int kFillTier = 2;

 protected:
  void Update() override;
};

}  // namespace quiver
