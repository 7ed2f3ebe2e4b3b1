/*
 * Keeps a renderer's material slots and property blocks, and answers what value a slot would draw
 * with and which world box it fills. Enabling puts the renderer on the render world's list;
 * disabling or destroying takes it off. materials_ and ownMaterial_ run in parallel, the flag
 * telling a private copy from a shared material, so whatever changes one must change the other.
 * The mesh renderers' localBounds overrides are here too and feed bounds().
 */
#include "engine/render/Renderer.h"

#include <string>

#include "engine/log/Log.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderWorld.h"
#include "engine/render/SkinnedMeshRenderer.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"

namespace engine {

// Uses Find, not Current, because the render state may already be gone at engine shutdown. If
// OnDisable has already unregistered this renderer, the second call does nothing.
Renderer::~Renderer() {
  if (RenderWorld* world = RenderWorld::Find()) world->Unregister(*this);
}

void Renderer::OnEnable() { RenderWorld::Current().Register(*this); }

void Renderer::OnDisable() {
  if (RenderWorld* world = RenderWorld::Find()) world->Unregister(*this);
}

// One filled slot is enough; a renderer whose slots are all null counts as not visible.
bool Renderer::isVisible() const {
  if (!isActiveAndEnabled()) return false;
  for (const auto& m : materials_)
    if (m) return true;
  return false;
}

std::shared_ptr<Material> Renderer::sharedMaterial() const { return materials_.empty() ? nullptr : materials_[0]; }

void Renderer::SetSharedMaterial(std::shared_ptr<Material> material) {
  if (materials_.empty()) {
    materials_.push_back(std::move(material));
    ownMaterial_.push_back(false);
  } else {
    materials_[0] = std::move(material);
    ownMaterial_[0] = false;
  }
}

// Clears every ownership flag, so the next material() call copies again. Going from three slots to
// one also drops the blocks for indices 1 and 2.
void Renderer::SetSharedMaterials(std::vector<std::shared_ptr<Material>> materials) {
  materials_ = std::move(materials);
  ownMaterial_.assign(materials_.size(), false);
  // Blocks of slots that no longer exist would never draw; drop them with the slots.
  std::erase_if(indexBlocks_, [&](const auto& entry) { return entry.first >= materialCount(); });
}

std::shared_ptr<Material> Renderer::material() {
  if (materials_.empty() || !materials_[0]) return nullptr;
  // The flag makes the copy happen once: later calls return the same instance, while other
  // renderers keep the original.
  if (!ownMaterial_[0]) {
    auto copy = std::make_shared<Material>(*materials_[0]);
    copy->SetName(materials_[0]->name() + " (Instance)");
    materials_[0] = std::move(copy);
    ownMaterial_[0] = true;
  }
  return materials_[0];
}

std::vector<std::shared_ptr<Material>> Renderer::materials() {
  for (size_t i = 0; i < materials_.size(); ++i) {
    // Null slots stay null, and existing copies are kept so that pointers handed out earlier still
    // refer to what is drawn.
    if (!materials_[i] || ownMaterial_[i]) continue;
    auto copy = std::make_shared<Material>(*materials_[i]);
    copy->SetName(materials_[i]->name() + " (Instance)");
    materials_[i] = std::move(copy);
    ownMaterial_[i] = true;
  }
  // The vector is returned by value: editing a material affects this renderer, replacing an
  // element does not.
  return materials_;
}

void Renderer::SetMaterial(std::shared_ptr<Material> material) {
  SetSharedMaterial(std::move(material));
  // SetSharedMaterial has just cleared the flag and made sure slot 0 exists, so this must come
  // after it. A null material is not marked as owned.
  ownMaterial_[0] = materials_[0] != nullptr;
}

bool Renderer::HasOwnMaterial(int materialIndex) const {
  return materialIndex >= 0 && materialIndex < materialCount() && ownMaterial_[materialIndex];
}

void Renderer::SetPropertyBlock(const MaterialPropertyBlock& block) { rendererBlock_ = block; }

void Renderer::SetPropertyBlock(const MaterialPropertyBlock& block, int materialIndex) {
  if (materialIndex < 0 || materialIndex >= materialCount()) {
    Log::Warning("Renderer '" + name() + "': property block for material index " + std::to_string(materialIndex) +
                 " refused; it has " + std::to_string(materialCount()) + " material slot(s)");
    return;
  }
  indexBlocks_[materialIndex] = block;
}

void Renderer::GetPropertyBlock(MaterialPropertyBlock& dest) const { dest = rendererBlock_.value_or(MaterialPropertyBlock{}); }

// An index without a block, even one outside the slots, just empties `dest`.
void Renderer::GetPropertyBlock(MaterialPropertyBlock& dest, int materialIndex) const {
  auto it = indexBlocks_.find(materialIndex);
  dest = it == indexBlocks_.end() ? MaterialPropertyBlock{} : it->second;
}

// A block that is stored but empty does not count.
bool Renderer::HasPropertyBlock() const {
  if (rendererBlock_ && !rendererBlock_->isEmpty()) return true;
  for (const auto& [index, block] : indexBlocks_)
    if (!block.isEmpty()) return true;
  return false;
}

// The search goes name by name: an index block that lacks `name` falls through to the next level
// rather than hiding it. The result points into a stored block or material, so it must be read
// before either changes.
const MaterialProperties::Value* Renderer::Resolve(int materialIndex, std::string_view name) const {
  if (auto it = indexBlocks_.find(materialIndex); it != indexBlocks_.end())
    if (const auto* v = it->second.properties().Find(name)) return v;
  if (rendererBlock_)
    if (const auto* v = rendererBlock_->properties().Find(name)) return v;
  if (materialIndex >= 0 && materialIndex < materialCount() && materials_[materialIndex])
    return materials_[materialIndex]->properties().Find(name);
  return nullptr;
}

Color Renderer::ResolvedColor(int materialIndex, std::string_view name) const {
  const auto* v = Resolve(materialIndex, name);
  return v ? Color::FromVector4(v->data) : Color::clear();
}

// Reads the first component whatever kind of value is stored; a missing name gives 0.
float Renderer::ResolvedFloat(int materialIndex, std::string_view name) const {
  const auto* v = Resolve(materialIndex, name);
  return v ? v->data.x : 0.f;
}

Vector4 Renderer::ResolvedVector(int materialIndex, std::string_view name) const {
  const auto* v = Resolve(materialIndex, name);
  return v ? v->data : Vector4::zero();
}

Bounds Renderer::localBounds() const { return localBounds_.value_or(Bounds(Vector3::zero(), Vector3::one())); }

// Transforms all eight corners, since under rotation the two extreme ones alone would not span the
// box. Corner 0 seeds it with zero size.
Bounds Renderer::bounds() const {
  const Bounds local = localBounds();
  const Matrix4x4 m = transform()->localToWorldMatrix();
  const Vector3 lo = local.min(), hi = local.max();
  Bounds world(m.MultiplyPoint3x4(lo), Vector3::zero());
  for (int i = 1; i < 8; ++i) {
    // Bits 0, 1 and 2 of i pick the high side of x, y and z: i = 5 gives hi.x, lo.y, hi.z.
    const Vector3 corner((i & 1) ? hi.x : lo.x, (i & 2) ? hi.y : lo.y, (i & 4) ? hi.z : lo.z);
    world.Encapsulate(m.MultiplyPoint3x4(corner));
  }
  return world;
}

// Explicit bounds win over the mesh's; with no filter or mesh the base default applies. As the
// method is virtual, bounds() picks this up.
Bounds MeshRenderer::localBounds() const {
  if (auto* filter = GetComponent<MeshFilter>(); filter && filter->sharedMesh() && !hasExplicitLocalBounds())
    return filter->sharedMesh()->bounds();
  return Renderer::localBounds();
}

Bounds SkinnedMeshRenderer::localBounds() const {
  if (sharedMesh_ && !hasExplicitLocalBounds()) return sharedMesh_->bounds();
  return Renderer::localBounds();
}

}  // namespace engine
