#pragma once
// Raised with the root of every destruction (each root of a scene at a load too) before anything
// of it is touched: a listener may still move objects out of the subtree to keep them. Add with an
// owner object, so a destroyed listener drops out.
#include "engine/scene/Event.h"

namespace engine {

class GameObject;

Event<GameObject*>& ObjectDestroying();

}  // namespace engine
