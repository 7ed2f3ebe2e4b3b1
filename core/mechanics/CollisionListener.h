#pragma once
// Relays collision contacts from objects of the chosen layers (and tag) to wired events: per phase
// first the event without argument, then the one with the collision record.
#include <string>

#include "engine/scene/Behaviour.h"
#include "engine/scene/Event.h"

namespace engine {
struct Collision;
}

namespace quiver {

class CollisionListener : public engine::Behaviour {
 public:
  int targetLayerMask = 0;
  std::string targetTag;  // empty or blank: any tag
  engine::Event<> onContactEnter;
  engine::Event<const engine::Collision&> onContactEnterWithCol;
  engine::Event<> onContactStay;
  engine::Event<const engine::Collision&> onContactStayWithCol;
  engine::Event<> onContactExit;
  engine::Event<const engine::Collision&> onContactExitWithCol;

  void SetLayerMask(int newMask) { targetLayerMask = newMask; }
  void SetTag(std::string newTag) { targetTag = std::move(newTag); }

  void OnCollisionEnter(const engine::Collision& collision) override;
  void OnCollisionStay(const engine::Collision& collision) override;
  void OnCollisionExit(const engine::Collision& collision) override;

 private:
  void Relay(const engine::Collision& collision, engine::Event<>& plain, engine::Event<const engine::Collision&>& withCol);
};

}  // namespace quiver
