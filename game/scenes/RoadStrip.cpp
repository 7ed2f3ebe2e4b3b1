/*
 * Turns the level's current spline into a flat road mesh. LateUpdate notices when the level holds
 * a different spline or the watched one reports a rebuild, and marks the strip dirty; a dirty
 * strip is then refilled once, however many rebuilds came in since the last pass. Awake hands the
 * filter one mesh object, and later passes only replace its data.
 */
#include "game/scenes/RoadStrip.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "engine/render/MeshFilter.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"

using namespace engine;

namespace quiver {

void RoadStrip::Awake() {
  mesh_ = Mesh::Create("Road");
  MeshFilter* filter = GetComponent<MeshFilter>();
  if (!filter) filter = gameObject()->AddComponent<MeshFilter>();
  filter->SetSharedMesh(mesh_);
}

void RoadStrip::LateUpdate() {
  LevelScript* script = level.get();
  SplineComputer* spline = script ? script->currentSplineComputer.get() : nullptr;
  if (spline != watched_.get()) {
    // Stored even when null, so losing the spline dirties the strip once and empties the mesh.
    watched_ = Ref<SplineComputer>(spline);
    dirty_ = true;
    if (spline) {
      Ref<RoadStrip> self(this);
      spline->onRebuild.Add(this, [self] {
        if (self) self->dirty_ = true;
      });
    }
  }
  if (!dirty_) return;
  dirty_ = false;
  if (spline) Rebuild(*spline);
  else mesh_->SetData({});
}

void RoadStrip::Rebuild(const SplineComputer& spline) {
  ++rebuilds_;
  const float length = spline.CalculateLength();
  // One more section than steps: length 10.5 at step 1 gives 12 sections, 10.5 / 11 apart. The
  // floor on step prevents a division by zero, and the minimum of 2 keeps sections - 1 above zero
  // below.
  const int sections = std::clamp(static_cast<int>(std::ceil(length / std::max(step, 0.05f))) + 1, 2, 20000);
  MeshData data;
  data.positions.reserve(static_cast<size_t>(sections) * 2);
  const Transform* t = transform();
  for (int i = 0; i < sections; ++i) {
    const float distance = length * static_cast<float>(i) / static_cast<float>(sections - 1);
    const SplineSample s = spline.Evaluate(spline.Travel(0.0, distance));
    const Vector3 side = s.right().normalized() * (width * 0.5f);
    const Vector3 centre = s.position + s.up * lift;
    const Vector3 up = t->InverseTransformDirection(s.up).normalized();
    data.positions.push_back(t->InverseTransformPoint(centre - side));
    data.positions.push_back(t->InverseTransformPoint(centre + side));
    data.normals.push_back(up);
    data.normals.push_back(up);
  }
  for (uint32_t i = 0; i + 1 < static_cast<uint32_t>(sections); ++i) {
    const uint32_t l0 = 2 * i, r0 = l0 + 1, l1 = l0 + 2, r1 = l0 + 3;
    for (std::array<uint32_t, 3> tri : {std::array<uint32_t, 3>{l0, l1, r0}, std::array<uint32_t, 3>{r0, l1, r1}}) {
      const Vector3 face = Vector3::Cross(data.positions[tri[1]] - data.positions[tri[0]],
                                          data.positions[tri[2]] - data.positions[tri[0]]);
      // A face pointing away from the spline's up has two corners swapped, so the whole strip
      // winds the same way.
      if (Vector3::Dot(face, data.normals[tri[0]]) < 0.f) std::swap(tri[1], tri[2]);
      data.indices.insert(data.indices.end(), tri.begin(), tri.end());
    }
  }
  mesh_->SetData(std::move(data));
}

}  // namespace quiver
