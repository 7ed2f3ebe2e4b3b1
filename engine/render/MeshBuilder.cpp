/*
 * Turns simple solids into one growing list of vertices and triangles. Each Add method lays out
 * its shape in local space, passes points and normals through the Placement, and appends them.
 * Round sides go through Lathe, flat discs through Cap, and every triangle through Triangle, which
 * settles winding from the vertex normals, so the shape code need not order its corners. Vertices
 * must therefore be appended, with their normals, before the triangles that index them. Build
 * copies the result out, so the builder can keep growing afterwards.
 */
#include "engine/render/MeshBuilder.h"

#include <algorithm>
#include <cmath>

#include "engine/math/Mathf.h"

namespace engine {

namespace {

constexpr float kTwoPi = 6.28318530718f;

// Lathe and Cap divide by the segment count and wrap indices with it, so the public methods clamp
// it first; 0 becomes 3 and 1000 becomes 128.
int ClampSegments(int segments) { return std::clamp(segments, MeshBuilder::kMinSegments, MeshBuilder::kMaxSegments); }

// An axis flattened to almost nothing gives a huge finite factor instead of a division by zero.
// The sign is kept so that a mirrored axis still flips its normal.
float SafeInverse(float v) {
  if (std::fabs(v) < 1e-6f) return v < 0.f ? -1e6f : 1e6f;
  return 1.f / v;
}

// Twice the signed area of triangle o, a, b: positive when the three turn counter-clockwise, zero
// when they lie on one line. For (0,0), (1,0), (0,1) it is 1.
float Cross2(Vector2 o, Vector2 a, Vector2 b) { return (a.x - o.x) * (b.y - o.y) - (a.y - o.y) * (b.x - o.x); }

// Shoelace sum, positive for a counter-clockwise outline. The modulo joins the last point to the
// first; the unit square taken counter-clockwise gives 1, and reversed gives -1.
float SignedArea(const std::vector<Vector2>& poly) {
  float area = 0.f;
  for (size_t i = 0; i < poly.size(); ++i) {
    const Vector2 a = poly[i];
    const Vector2 b = poly[(i + 1) % poly.size()];
    area += a.x * b.y - b.x * a.y;
  }
  return area * 0.5f;
}

// Needs a, b, c counter-clockwise, which the caller has checked by then. Points on an edge count
// as inside, so a corner that merely touches a candidate ear also blocks it.
bool InTriangle(Vector2 p, Vector2 a, Vector2 b, Vector2 c) {
  return Cross2(a, b, p) >= 0.f && Cross2(b, c, p) >= 0.f && Cross2(c, a, p) >= 0.f;
}

// Ear clipping of a counter-clockwise simple polygon; corner triples into `out`.
void Triangulate(const std::vector<Vector2>& poly, std::vector<int>& out) {
  // Holds the indices of the corners not yet clipped, in outline order. The outline needs at least
  // three points, since the last step reads three entries; AddExtrusion checks that beforehand.
  std::vector<int> left(poly.size());
  for (size_t i = 0; i < poly.size(); ++i) left[i] = static_cast<int>(i);
  while (left.size() > 3) {
    const size_t n = left.size();
    bool clipped = false;
    for (size_t i = 0; i < n && !clipped; ++i) {
      const int ia = left[(i + n - 1) % n], ib = left[i], ic = left[(i + 1) % n];
      const Vector2 a = poly[static_cast<size_t>(ia)], b = poly[static_cast<size_t>(ib)], c = poly[static_cast<size_t>(ic)];
      if (Cross2(a, b, c) <= 0.f) continue;  // a reflex or flat corner is no ear
      bool empty = true;
      for (int k : left) {
        if (k == ia || k == ib || k == ic) continue;
        if (InTriangle(poly[static_cast<size_t>(k)], a, b, c)) {
          empty = false;
          break;
        }
      }
      if (!empty) continue;
      out.insert(out.end(), {ia, ib, ic});
      // Removing the ear's tip leaves a polygon with one corner fewer, and the scan restarts on it
      // because its neighbours now have different angles. An outline of n points ends as n - 2
      // triangles.
      left.erase(left.begin() + static_cast<std::ptrdiff_t>(i));
      clipped = true;
    }
    if (!clipped) {
      // Only a self-touching outline gets here: close what is left as a fan rather than loop.
      for (size_t i = 1; i + 1 < left.size(); ++i) out.insert(out.end(), {left[0], left[i], left[i + 1]});
      return;
    }
  }
  out.insert(out.end(), {left[0], left[1], left[2]});
}

}  // namespace

Vector3 Placement::Point(Vector3 p) const { return position + rotation * Vector3::Scale(p, scale); }

// Normals scale by the inverse so they stay perpendicular to a stretched surface. With scale (2,
// 1, 1), the slope normal (1, 1, 0) becomes (0.5, 1, 0) before normalizing, leaning away from the
// stretched axis.
Vector3 Placement::Normal(Vector3 n) const {
  const Vector3 inverse(SafeInverse(scale.x), SafeInverse(scale.y), SafeInverse(scale.z));
  return (rotation * Vector3::Scale(n, inverse)).normalized();
}

// Keeps the three arrays the same length, which the indices rely on, and returns the new vertex's
// index for use in Triangle.
uint32_t MeshBuilder::Vertex(Vector3 p, Vector3 n, Color c) {
  data_.positions.push_back(p);
  data_.normals.push_back(n);
  data_.colors.push_back(c);
  return static_cast<uint32_t>(data_.positions.size() - 1);
}

// The cross product's length is twice the area, so the cutoff drops slivers as well as exact zero
// areas; their vertices stay in the list. Comparing the face with the summed vertex normals and
// swapping two corners if they disagree also corrects the winding under a mirroring scale.
void MeshBuilder::Triangle(uint32_t a, uint32_t b, uint32_t c) {
  const auto& p = data_.positions;
  const auto& n = data_.normals;
  const Vector3 face = Vector3::Cross(p[b] - p[a], p[c] - p[a]);
  if (face.sqrMagnitude() < 1e-14f) return;
  if (Vector3::Dot(face, n[a] + n[b] + n[c]) < 0.f) std::swap(b, c);
  data_.indices.insert(data_.indices.end(), {a, b, c});
}

// Writes one ring of `segments` vertices per profile point, then joins neighbouring rings with two
// triangles per segment. `profile` and `normals` must have equal length, and `segments` must
// already be clamped.
void MeshBuilder::Lathe(const std::vector<Vector2>& profile, const std::vector<Vector2>& normals, const Placement& at,
                        Color color, int segments) {
  const uint32_t first = static_cast<uint32_t>(data_.positions.size());
  for (size_t i = 0; i < profile.size(); ++i) {
    for (int j = 0; j < segments; ++j) {
      const float angle = kTwoPi * static_cast<float>(j) / static_cast<float>(segments);
      const float cs = std::cos(angle), sn = std::sin(angle);
      const Vector3 p(profile[i].x * cs, profile[i].y, profile[i].x * sn);
      const Vector3 nrm(normals[i].x * cs, normals[i].y, normals[i].x * sn);
      Vertex(at.Point(p), at.Normal(nrm), color);
    }
  }
  const auto seg = static_cast<uint32_t>(segments);
  for (uint32_t i = 0; i + 1 < profile.size(); ++i) {
    for (uint32_t j = 0; j < seg; ++j) {
      // Vertex j of ring i sits at first + i * seg + j. The modulo closes the ring without a
      // duplicate seam vertex: with 16 segments, j = 15 pairs with j = 0.
      const uint32_t a = first + i * seg + j, b = first + i * seg + (j + 1) % seg;
      const uint32_t c = a + seg, d = b + seg;
      // At a pole (radius 0) one of the two triangles has no area and is dropped.
      Triangle(a, c, b);
      Triangle(b, c, d);
    }
  }
}

// The disc has its own rim vertices rather than sharing those of the side, because its flat normal
// would otherwise be mixed with the side's radial ones and the edge would shade as round.
void MeshBuilder::Cap(float y, float facing, const Placement& at, Color color, int segments) {
  const Vector3 normal = at.Normal(Vector3(0.f, facing, 0.f));
  const uint32_t centre = Vertex(at.Point(Vector3(0.f, y, 0.f)), normal, color);
  for (int j = 0; j < segments; ++j) {
    const float angle = kTwoPi * static_cast<float>(j) / static_cast<float>(segments);
    Vertex(at.Point(Vector3(0.5f * std::cos(angle), y, 0.5f * std::sin(angle))), normal, color);
  }
  const auto seg = static_cast<uint32_t>(segments);
  // The centre comes first and the rim follows it, so rim vertex j is centre + 1 + j, and the
  // modulo closes the fan.
  for (uint32_t j = 0; j < seg; ++j) Triangle(centre, centre + 1 + j, centre + 1 + (j + 1) % seg);
}

MeshBuilder& MeshBuilder::AddBox(const Placement& at, Color color) {
  // Each face: its normal axis and two axes spanning it.
  const Vector3 axes[3] = {Vector3::right(), Vector3::up(), Vector3::forward()};
  // The modulo picks the other two axes as the face's span: for axis 1 (up) they are forward and
  // right. Each face gets four vertices of its own to keep its normal flat, making 24 vertices and
  // 12 triangles.
  for (int axis = 0; axis < 3; ++axis) {
    const Vector3 u = axes[(axis + 1) % 3], v = axes[(axis + 2) % 3];
    for (float side : {1.f, -1.f}) {
      const Vector3 n = axes[axis] * side;
      const Vector3 centre = n * 0.5f;
      const Vector3 nrm = at.Normal(n);
      const uint32_t a = Vertex(at.Point(centre - u * 0.5f - v * 0.5f), nrm, color);
      const uint32_t b = Vertex(at.Point(centre + u * 0.5f - v * 0.5f), nrm, color);
      const uint32_t c = Vertex(at.Point(centre + u * 0.5f + v * 0.5f), nrm, color);
      const uint32_t d = Vertex(at.Point(centre - u * 0.5f + v * 0.5f), nrm, color);
      Triangle(a, b, c);
      Triangle(a, c, d);
    }
  }
  return *this;
}

MeshBuilder& MeshBuilder::AddCylinder(const Placement& at, Color color, int segments) {
  segments = ClampSegments(segments);
  Lathe({{0.5f, -0.5f}, {0.5f, 0.5f}}, {{1.f, 0.f}, {1.f, 0.f}}, at, color, segments);
  Cap(0.5f, 1.f, at, color, segments);
  Cap(-0.5f, -1.f, at, color, segments);
  return *this;
}

// The side runs in direction (-0.5, 1), and its dot product with (1, 0.5) is -0.5 + 0.5 = 0, which
// confirms the slant normal. The tip is a full ring of radius 0, so each segment keeps its own
// normal there.
MeshBuilder& MeshBuilder::AddCone(const Placement& at, Color color, int segments) {
  segments = ClampSegments(segments);
  // The slant's normal: perpendicular to the side line from (0.5, -0.5) to (0, 0.5).
  const Vector2 slant = Vector2(1.f, 0.5f).normalized();
  Lathe({{0.5f, -0.5f}, {0.f, 0.5f}}, {slant, slant}, at, color, segments);
  Cap(-0.5f, -1.f, at, color, segments);
  return *this;
}

MeshBuilder& MeshBuilder::AddSphere(const Placement& at, Color color, int segments, int rings) {
  segments = ClampSegments(segments);
  rings = std::clamp(rings, 2, kMaxSegments);
  std::vector<Vector2> profile, normals;
  for (int i = 0; i <= rings; ++i) {
    // Runs from -90 to 90 degrees, bottom to top. Two rings, the minimum, give pole, equator,
    // pole.
    const float polar = -Mathf::PI * 0.5f + Mathf::PI * static_cast<float>(i) / static_cast<float>(rings);
    const Vector2 n(std::cos(polar), std::sin(polar));
    // The pole radius is set to exactly 0 because the cosine of a rounded quarter turn may not be;
    // the pole's vertices then coincide and Triangle drops the empty halves.
    profile.emplace_back(i == 0 || i == rings ? 0.f : 0.5f * n.x, 0.5f * n.y);
    normals.push_back(n);
  }
  Lathe(profile, normals, at, color, segments);
  return *this;
}

MeshBuilder& MeshBuilder::AddCapsule(float radius, float height, const Placement& at, Color color, int segments,
                                     int rings) {
  segments = ClampSegments(segments);
  rings = std::clamp(rings, 1, kMaxSegments);
  radius = std::max(radius, 1e-4f);
  // Radius 0.5 and height 2 give 0.5, placing the poles at -1 and 1. A height below twice the
  // radius gives 0, so the capsule shrinks no further than a sphere.
  const float half = std::max(height * 0.5f - radius, 0.f);  // half the straight part
  std::vector<Vector2> profile, normals;
  // The bottom end from its pole to the equator, then the top end from the equator to its pole.
  for (int i = 0; i <= rings; ++i) {
    const float polar = -Mathf::PI * 0.5f * (1.f - static_cast<float>(i) / static_cast<float>(rings));
    const Vector2 n(std::cos(polar), std::sin(polar));
    profile.emplace_back(i == 0 ? 0.f : radius * n.x, -half + radius * n.y);
    normals.push_back(n);
  }
  // The equator is written a second time, shifted up, so that the band between the two equal rings
  // forms the straight part. When that part has no length, the band's triangles have no area and
  // are dropped.
  for (int i = 0; i <= rings; ++i) {
    const float polar = Mathf::PI * 0.5f * static_cast<float>(i) / static_cast<float>(rings);
    const Vector2 n(std::cos(polar), std::sin(polar));
    profile.emplace_back(i == rings ? 0.f : radius * n.x, half + radius * n.y);
    normals.push_back(n);
  }
  Lathe(profile, normals, at, color, segments);
  return *this;
}

// Every check that can fail comes before the first vertex is added, so a false return leaves the
// builder as it was. Points within about 1e-6 of the previous one are merged, including a closing
// point that repeats the first.
bool MeshBuilder::AddExtrusion(const std::vector<Vector2>& outline, float depth, const Placement& at, Color color) {
  std::vector<Vector2> poly;
  for (const Vector2& p : outline) {
    if (!std::isfinite(p.x) || !std::isfinite(p.y)) return false;
    if (poly.empty() || (p - poly.back()).sqrMagnitude() > 1e-12f) poly.push_back(p);
  }
  while (poly.size() > 1 && (poly.front() - poly.back()).sqrMagnitude() <= 1e-12f) poly.pop_back();
  if (poly.size() < 3) return false;
  const float area = SignedArea(poly);
  if (std::fabs(area) < 1e-8f) return false;
  // Both the ear clipping and the outward side normals below assume counter-clockwise order.
  if (area < 0.f) std::reverse(poly.begin(), poly.end());
  const float half = std::fabs(depth) * 0.5f;

  std::vector<int> corners;
  Triangulate(poly, corners);
  // Both faces use the same corner triples; Triangle turns the back one around because its normals
  // point along -z.
  for (float side : {1.f, -1.f}) {
    const Vector3 nrm = at.Normal(Vector3(0.f, 0.f, side));
    const uint32_t base = static_cast<uint32_t>(data_.positions.size());
    for (const Vector2& p : poly) Vertex(at.Point(Vector3(p.x, p.y, side * half)), nrm, color);
    for (size_t i = 0; i + 2 < corners.size(); i += 3)
      Triangle(base + static_cast<uint32_t>(corners[i]), base + static_cast<uint32_t>(corners[i + 1]),
               base + static_cast<uint32_t>(corners[i + 2]));
  }
  // Each side wall has four vertices of its own, so the outline's corners stay sharp. For a bottom
  // edge running (1, 0) the normal is (0, -1), away from the interior.
  for (size_t i = 0; i < poly.size(); ++i) {
    const Vector2 a = poly[i], b = poly[(i + 1) % poly.size()];
    const Vector2 edge = b - a;
    const Vector3 nrm = at.Normal(Vector3(edge.y, -edge.x, 0.f).normalized());  // outward of a CCW outline
    const uint32_t v0 = Vertex(at.Point(Vector3(a.x, a.y, -half)), nrm, color);
    const uint32_t v1 = Vertex(at.Point(Vector3(b.x, b.y, -half)), nrm, color);
    const uint32_t v2 = Vertex(at.Point(Vector3(b.x, b.y, half)), nrm, color);
    const uint32_t v3 = Vertex(at.Point(Vector3(a.x, a.y, half)), nrm, color);
    Triangle(v0, v1, v2);
    Triangle(v0, v2, v3);
  }
  return true;
}

MeshData MeshBuilder::Build() const {
  MeshData out = data_;
  const bool allWhite = std::all_of(out.colors.begin(), out.colors.end(), [](const Color& c) { return c == Color::white(); });
  if (allWhite) out.colors.clear();
  return out;
}

// With nothing added, SetData leaves the bounds that Create gave, a unit cube at the origin.
std::shared_ptr<Mesh> MeshBuilder::BuildMesh(std::string name) const {
  auto mesh = Mesh::Create(std::move(name));
  mesh->SetData(Build());
  return mesh;
}

}  // namespace engine
