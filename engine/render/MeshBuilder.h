#pragma once
// Builds mesh triangles out of simple solids: box, cylinder, sphere, capsule, cone and a 2-D outline
// extruded to a depth. Every solid is closed, has outward normals (flat on faces and caps, smooth on
// round sides) and is placed by a Placement, so one mesh can be a composition of several. Faces
// wind so that Cross(b - a, c - a) of each triangle points out of the solid.
//
// Unit solids are centred on the origin: the box, cylinder, cone and sphere fill [-0.5, 0.5] on
// every axis before the placement's scale; the cylinder, cone and capsule stand along y (the cone's
// tip up). The capsule keeps round ends under any scale: its radius and full height are given.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/math/Color.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/render/Mesh.h"

namespace engine {

struct Placement {
  Vector3 position = Vector3::zero();
  Quaternion rotation = Quaternion::identity();
  Vector3 scale = Vector3::one();

  Vector3 Point(Vector3 p) const;
  // A normal under the placement: inverse-scaled, rotated, unit length.
  Vector3 Normal(Vector3 n) const;
};

class MeshBuilder {
 public:
  static constexpr int kMinSegments = 3;
  static constexpr int kMaxSegments = 128;

  // size: full size on each axis.
  MeshBuilder& AddBox(const Placement& at = {}, Color color = Color::white());
  MeshBuilder& AddCylinder(const Placement& at = {}, Color color = Color::white(), int segments = 16);
  MeshBuilder& AddCone(const Placement& at = {}, Color color = Color::white(), int segments = 16);
  MeshBuilder& AddSphere(const Placement& at = {}, Color color = Color::white(), int segments = 16, int rings = 8);
  // Along y: `height` from end to end (at least 2 * radius).
  MeshBuilder& AddCapsule(float radius, float height, const Placement& at = {}, Color color = Color::white(),
                          int segments = 16, int rings = 4);
  // A simple polygon in the x-y plane (either winding, concave allowed) extruded along z from
  // -depth/2 to depth/2. An outline of fewer than three distinct points, or one of no area, adds
  // nothing and returns false.
  bool AddExtrusion(const std::vector<Vector2>& outline, float depth, const Placement& at = {},
                    Color color = Color::white());

  bool empty() const { return data_.positions.empty(); }
  int triangleCount() const { return static_cast<int>(data_.indices.size() / 3); }
  const MeshData& data() const { return data_; }
  // The triangles so far; the colours are left out when every vertex is white.
  MeshData Build() const;
  std::shared_ptr<Mesh> BuildMesh(std::string name) const;

 private:
  uint32_t Vertex(Vector3 p, Vector3 n, Color c);
  // Wound so that the face points the way its vertex normals do; a triangle of no area is dropped.
  void Triangle(uint32_t a, uint32_t b, uint32_t c);
  // Turns a profile of (radius, y) points, bottom to top, with their (radial, y) normals around y.
  void Lathe(const std::vector<Vector2>& profile, const std::vector<Vector2>& normals, const Placement& at, Color color,
             int segments);
  // A flat disc of radius 0.5 at height y facing up (+1) or down (-1).
  void Cap(float y, float facing, const Placement& at, Color color, int segments);

  MeshData data_;
};

}  // namespace engine
