#pragma once
// The headless player: kept across scene loads, it does each frame what a person would do next
// (for now: accept the privacy window once it is up) and tells the report what it did.
#include <functional>
#include <string>

#include "engine/scene/Behaviour.h"

namespace quiver {

class Autoplay : public engine::Behaviour {
 public:
  std::function<void(const std::string&)> report;

 protected:
  void Update() override;
};

}  // namespace quiver
