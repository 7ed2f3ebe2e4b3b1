#pragma once
// A loaded scene: its name, build index and root objects. The world also holds one scene for the
// objects kept across scene loads.
#include <string>
#include <vector>

#include "engine/scene/SceneFwd.h"

namespace engine {

class Scene {
 public:
  Scene(std::string name, int buildIndex, int handle) : name_(std::move(name)), buildIndex_(buildIndex), handle_(handle) {}

  const std::string& name() const { return name_; }
  int buildIndex() const { return buildIndex_; }
  int handle() const { return handle_; }
  bool isLoaded() const { return loaded_; }
  std::vector<GameObject*> GetRootGameObjects() const;

 private:
  friend class World;
  std::string name_;
  int buildIndex_;
  int handle_;
  bool loaded_ = true;
};

}  // namespace engine
