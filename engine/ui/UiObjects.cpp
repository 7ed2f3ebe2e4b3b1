/*
 * Keeps two lists of unowned pointers per world in one static map. Add creates a world's entry on
 * first use, and Drop erases it once both lists are empty. Each object must be removed before it
 * dies, with the same world it was added with, or its pointer stays listed.
 */
#include "engine/ui/UiObjects.h"

#include <algorithm>
#include <unordered_map>

namespace engine {

namespace {
struct Lists {
  std::vector<Canvas*> canvases;
  std::vector<WorldText*> texts;
};

// Per world; engines nest, so more than one world can be alive. Main thread only.
std::unordered_map<const World*, Lists>& All() {
  static std::unordered_map<const World*, Lists> all;
  return all;
}

const Lists& Of(const World* world) {
  // Reading an unknown world returns this shared empty list and inserts nothing.
  static const Lists none;
  auto it = All().find(world);
  return it == All().end() ? none : it->second;
}

template <class T>
void Drop(const World* world, std::vector<T*> Lists::*list, T* item) {
  auto it = All().find(world);
  if (it == All().end()) return;
  std::erase(it->second.*list, item);
  if (it->second.canvases.empty() && it->second.texts.empty()) All().erase(it);
}
}  // namespace

// This is the live list: adding or removing canvases while iterating it invalidates the iteration.
const std::vector<Canvas*>& UiObjects::Canvases(const World* world) { return Of(world).canvases; }
const std::vector<WorldText*>& UiObjects::WorldTexts(const World* world) { return Of(world).texts; }

void UiObjects::Add(const World* world, Canvas* canvas) {
  if (world) All()[world].canvases.push_back(canvas);
}
void UiObjects::Remove(const World* world, Canvas* canvas) { Drop(world, &Lists::canvases, canvas); }
void UiObjects::Add(const World* world, WorldText* text) {
  if (world) All()[world].texts.push_back(text);
}
void UiObjects::Remove(const World* world, WorldText* text) { Drop(world, &Lists::texts, text); }

}  // namespace engine
