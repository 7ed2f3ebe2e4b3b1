/*
 * Turns JSON part lists into shared meshes and hands them out by name. FromJson builds each mesh
 * in a fresh MeshBuilder through AddPart, which either adds one solid or gives a reason for
 * refusing it. A failure anywhere in a mesh replaces the whole mesh with a unit box, while the
 * other meshes still load. Get fills in unknown names the same way, so callers receive a mesh to
 * draw either way.
 */
#include "engine/render/MeshLibrary.h"

#include <nlohmann/json.hpp>

#include <cmath>

#include "engine/log/Log.h"
#include "engine/render/MeshBuilder.h"
#include "engine/resources/JsonRead.h"
#include "engine/resources/Resources.h"

namespace engine {

namespace {

using nlohmann::json;

// NaN fails every comparison, so the `<= 0` tests on size would let it through without this check.
bool Finite(Vector3 v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

// Adds one part; false with the reason in `error` when the part cannot be built.
bool AddPart(MeshBuilder& builder, const json& part, std::string& error) {
  if (!part.is_object()) {
    error = "is not an object";
    return false;
  }
  const std::string shape = JsonRead::Get(part, "shape", "");
  Placement at;
  at.scale = JsonRead::GetVector3(part, "size", Vector3::one());
  at.position = JsonRead::GetVector3(part, "position", Vector3::zero());
  at.rotation = Quaternion::Euler(JsonRead::GetVector3(part, "rotation", Vector3::zero()));
  const Color color = JsonRead::GetColor(part, "color", Color::white());
  const int segments = JsonRead::Get(part, "segments", 16);
  if (!Finite(at.scale) || !Finite(at.position) || at.scale.x <= 0.f || at.scale.y <= 0.f || at.scale.z <= 0.f) {
    error = "has a size that is not positive on every axis";
    return false;
  }
  if (shape == "box") {
    builder.AddBox(at, color);
  } else if (shape == "cylinder") {
    builder.AddCylinder(at, color, segments);
  } else if (shape == "cone") {
    builder.AddCone(at, color, segments);
  } else if (shape == "sphere") {
    // Rings follow the segments, half as many from pole to pole: 16 segments give 8 rings, and the
    // lower bound keeps at least an equator.
    builder.AddSphere(at, color, segments, std::max(2, segments / 2));
  } else if (shape == "capsule") {
    // The size is spent on radius and height here, then the scale is reset; applying it again
    // would stretch the round ends. Size (1, 3, 1) gives radius 0.5 and height 3, and size.z has
    // no effect.
    const float radius = at.scale.x * 0.5f;
    const float height = std::max(at.scale.y, 2.f * radius);
    at.scale = Vector3::one();
    builder.AddCapsule(radius, height, at, color, segments);
  } else if (shape == "extrude") {
    // A missing outline, or one that is not an array, leaves the list empty, which AddExtrusion
    // refuses, so both end in the error below.
    auto it = part.find("outline");
    std::vector<Vector2> outline;
    if (it != part.end() && it->is_array()) {
      for (const json& p : *it) {
        if (!p.is_array() || p.size() != 2 || !p[0].is_number() || !p[1].is_number()) {
          error = "has an outline point that is not [x, y]";
          return false;
        }
        outline.emplace_back(p[0].get<float>(), p[1].get<float>());
      }
    }
    // Depth 1 spans z from -0.5 to 0.5, which lets size.z act as the final depth.
    if (!builder.AddExtrusion(outline, 1.f, at, color)) {
      error = "has no outline of three or more points enclosing an area";
      return false;
    }
  } else {
    error = shape.empty() ? "has no \"shape\"" : "has an unknown shape \"" + shape + "\"";
    return false;
  }
  return true;
}

}  // namespace

// The asset name is also passed as the source, which the log messages quote.
MeshLibrary MeshLibrary::Load(std::string_view asset) { return FromJson(Resources::LoadJson(asset), asset); }

MeshLibrary MeshLibrary::FromJson(const json& content, std::string_view source) {
  MeshLibrary library;
  library.source_ = std::string(source);
  const json& meshes = JsonRead::Section(content, "meshes");
  if (meshes.empty()) Log::Warning("MeshLibrary: '" + library.source_ + "' holds no \"meshes\"; every mesh is a unit box");
  for (auto it = meshes.begin(); it != meshes.end(); ++it) {
    const std::string& name = it.key();
    MeshBuilder builder;
    std::string error;
    if (!it.value().is_array() || it.value().empty()) {
      error = "is not a list of parts";
    } else {
      int index = 0;
      for (const json& part : it.value()) {
        if (!AddPart(builder, part, error)) {
          // Part numbers count from 0. Stopping here leaves earlier parts in the builder, but it
          // is local to this mesh and is dropped unbuilt.
          error = "part " + std::to_string(index) + " " + error;
          break;
        }
        ++index;
      }
    }
    if (!error.empty()) {
      Log::Error("MeshLibrary: mesh '" + name + "' in '" + library.source_ + "' " + error + "; it is a unit box");
      library.meshes_[name] = UnitBox(name);
      continue;
    }
    library.meshes_[name] = builder.BuildMesh(name);
  }
  return library;
}

// The substitute box is stored under the name, so later calls find it directly and share one
// pointer. From then on Has and Names include that name too.
std::shared_ptr<Mesh> MeshLibrary::Get(std::string_view name) {
  if (auto it = meshes_.find(name); it != meshes_.end()) return it->second;
  if (reported_.emplace(name).second)
    Log::Error("MeshLibrary: no mesh '" + std::string(name) + "' in '" + source_ + "'; drawn as a unit box");
  auto box = UnitBox(std::string(name));
  meshes_.emplace(std::string(name), box);
  return box;
}

// Names come out in the map's sorted order.
std::vector<std::string> MeshLibrary::Names() const {
  std::vector<std::string> names;
  for (const auto& [name, mesh] : meshes_) names.push_back(name);
  return names;
}

std::shared_ptr<Mesh> MeshLibrary::UnitBox(std::string name) {
  MeshBuilder builder;
  builder.AddBox();
  return builder.BuildMesh(std::move(name));
}

}  // namespace engine
