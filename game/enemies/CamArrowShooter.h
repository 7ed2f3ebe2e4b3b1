#pragma once
// Developer tool: shoots a camera arrow from the main camera through the pointer on each press.
#include <string>

#include "engine/scene/Behaviour.h"

namespace quiver {

class CamArrowShooter : public engine::Behaviour {
 public:
  std::string arrowTemplate;  // template carrying a CamArrow
  float arrowVel = 10.f;

 protected:
  void Update() override;
};

}  // namespace quiver
