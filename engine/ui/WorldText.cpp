/*
 * Lists a world text in the world found at construction and removes it from that same world.
 */
#include "engine/ui/WorldText.h"

#include "engine/scene/World.h"
#include "engine/ui/UiObjects.h"

namespace engine {

WorldText::WorldText() : world_(World::Find()) {
  SetRaycastTarget(false);
  UiObjects::Add(world_, this);
}

WorldText::~WorldText() { UiObjects::Remove(world_, this); }

}  // namespace engine
