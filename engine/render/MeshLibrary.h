#pragma once
// Named meshes from content, each a list of solid parts (see MeshBuilder.h):
//   { "meshes": { "Bow": [ { "shape": "cylinder", "size": [0.1, 1.2, 0.1], "position": [0, 0, 0],
//                            "rotation": [0, 0, 90], "color": [0.5, 0.3, 0.1], "segments": 12 }, ... ] } }
// "shape" is "box", "cylinder", "cone", "sphere", "capsule" (radius size.x / 2, full height size.y)
// or "extrude" (an "outline" of [x, y] points extruded to depth 1, then scaled by size). "rotation"
// is in degrees (Euler, z then x then y). A mesh with a bad part is a unit box, logged once; so is a
// name asked for that the content lacks. Meshes are shared: every filter of one name holds the same.
#include <map>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "engine/render/Mesh.h"

namespace engine {

class MeshLibrary {
 public:
  MeshLibrary() = default;
  // From a content asset ("render/meshes"); a missing or malformed asset leaves the library empty.
  static MeshLibrary Load(std::string_view asset);
  static MeshLibrary FromJson(const nlohmann::json& content, std::string_view source);

  bool Has(std::string_view name) const { return meshes_.find(name) != meshes_.end(); }
  // The named mesh; an unknown name is a unit box (logged once per name).
  std::shared_ptr<Mesh> Get(std::string_view name);
  std::vector<std::string> Names() const;

  // The fallback: a closed unit cube centred on the origin.
  static std::shared_ptr<Mesh> UnitBox(std::string name);

 private:
  std::map<std::string, std::shared_ptr<Mesh>, std::less<>> meshes_;
  std::set<std::string, std::less<>> reported_;
  std::string source_;
};

}  // namespace engine
