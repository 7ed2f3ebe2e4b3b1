#pragma once
// The headless player: kept across scene loads, it does each frame what a person would do next
// (accept the privacy window once it is up) and reports each level it meets and tells the report what it did.
#include <functional>
#include <string>

#include "engine/scene/Behaviour.h"
#include "engine/scene/Ref.h"

namespace quiver {

class LevelScript;

class Autoplay : public engine::Behaviour {
 public:
  std::function<void(const std::string&)> report;

 protected:
  void Update() override;

 private:
  engine::Ref<LevelScript> reportedLevel_;
};

}  // namespace quiver
