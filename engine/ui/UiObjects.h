#pragma once
// Every Canvas and WorldText of each running world, listed as they are made and removed as they
// go, so drawing walks them each frame without a search through every object of the scene.
#include <vector>

namespace engine {

class Canvas;
class World;
class WorldText;

class UiObjects {
 public:
  // Those of `world`, in the order they were made (destroyed ones already gone).
  static const std::vector<Canvas*>& Canvases(const World* world);
  static const std::vector<WorldText*>& WorldTexts(const World* world);

  // Called by the listed kinds themselves, with the world they were made in (null: none).
  static void Add(const World* world, Canvas* canvas);
  static void Remove(const World* world, Canvas* canvas);
  static void Add(const World* world, WorldText* text);
  static void Remove(const World* world, WorldText* text);
};

}  // namespace engine
