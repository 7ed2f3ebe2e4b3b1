#pragma once
// Relays trigger contacts from objects of the chosen layers (and tag) to wired events: per phase
// first the event without argument, then the one with the other collider.
#include <string>

#include "engine/scene/Behaviour.h"
#include "engine/scene/Event.h"

namespace engine {
class Collider;
}

namespace quiver {

class TriggerListener : public engine::Behaviour {
 public:
  int targetLayerMask = 0;
  std::string targetTag;  // empty or blank: any tag
  engine::Event<> onOverlapEnter;
  engine::Event<> onOverlapStay;
  engine::Event<> onOverlapExit;
  engine::Event<engine::Collider*> onOverlapEnterWithCol;
  engine::Event<engine::Collider*> onOverlapStayWithCol;
  engine::Event<engine::Collider*> onOverlapExitWithCol;

  void SetLayerMask(int newMask) { targetLayerMask = newMask; }
  void SetTag(std::string newTag) { targetTag = std::move(newTag); }

  void OnTriggerEnter(engine::Collider* other) override;
  void OnTriggerStay(engine::Collider* other) override;
  void OnTriggerExit(engine::Collider* other) override;

 private:
  void Relay(engine::Collider* other, engine::Event<>& plain, engine::Event<engine::Collider*>& withCol);
};

}  // namespace quiver
