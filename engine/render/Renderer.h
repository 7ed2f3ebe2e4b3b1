#pragma once
// Base of everything drawn: enabled switch, shadow switches, material slots and per-renderer
// property blocks. Headless: nothing is drawn, the state is recorded (see RenderRecorder.h).
//
// Materials: `sharedMaterials` are the slots as assigned (shared with every other renderer that
// holds the same material). `material()` / `materials()` give this renderer its own copies the first
// time they are asked for (named "<name> (Instance)"), so later changes touch this renderer alone;
// assigning shared materials again drops those copies.
//
// Property blocks override material values for this renderer only: one for the whole renderer and
// one per material index (the index block wins over the whole-renderer block, which wins over the
// material).
#include <map>
#include <memory>
#include <optional>
#include <string_view>
#include <vector>

#include "engine/math/Bounds.h"
#include "engine/render/Material.h"
#include "engine/render/MaterialPropertyBlock.h"
#include "engine/scene/Component.h"

namespace engine {

enum class ShadowCastingMode { Off = 0, On = 1, TwoSided = 2, ShadowsOnly = 3 };

class Renderer : public Component {
 public:
  ~Renderer() override;

  bool enabled() const { return enabledFlag(); }
  void SetEnabled(bool enabled) { ChangeEnabled(enabled); }
  // Enabled on an active object with at least one material.
  bool isVisible() const;

  ShadowCastingMode shadowCastingMode() const { return shadowCastingMode_; }
  void SetShadowCastingMode(ShadowCastingMode mode) { shadowCastingMode_ = mode; }
  bool receiveShadows() const { return receiveShadows_; }
  void SetReceiveShadows(bool receive) { receiveShadows_ = receive; }

  // Slot 0, or null when the renderer has no material.
  std::shared_ptr<Material> sharedMaterial() const;
  // Replaces slot 0 (adding it when there is none).
  void SetSharedMaterial(std::shared_ptr<Material> material);
  const std::vector<std::shared_ptr<Material>>& sharedMaterials() const { return materials_; }
  void SetSharedMaterials(std::vector<std::shared_ptr<Material>> materials);
  int materialCount() const { return static_cast<int>(materials_.size()); }
  // This renderer's own copy of slot 0 (made on first call); null when there is no material.
  std::shared_ptr<Material> material();
  // Own copies of every slot.
  std::vector<std::shared_ptr<Material>> materials();
  // Puts `material` into slot 0 as this renderer's own (it is not copied again).
  void SetMaterial(std::shared_ptr<Material> material);
  bool HasOwnMaterial(int materialIndex) const;

  void SetPropertyBlock(const MaterialPropertyBlock& block);
  // An index outside the material slots is refused with a warning.
  void SetPropertyBlock(const MaterialPropertyBlock& block, int materialIndex);
  // Copies the stored block into `dest` (cleared first; left empty when none is stored).
  void GetPropertyBlock(MaterialPropertyBlock& dest) const;
  void GetPropertyBlock(MaterialPropertyBlock& dest, int materialIndex) const;
  bool HasPropertyBlock() const;
  // The value the slot would draw with: index block, then whole-renderer block, then the material.
  Color ResolvedColor(int materialIndex, std::string_view name) const;
  float ResolvedFloat(int materialIndex, std::string_view name) const;
  Vector4 ResolvedVector(int materialIndex, std::string_view name) const;

  // World-space box of the local bounds under the transform.
  Bounds bounds() const;
  // Explicit local bounds; unset, the mesh's (mesh renderers) or a unit cube.
  virtual Bounds localBounds() const;
  void SetLocalBounds(const Bounds& bounds) { localBounds_ = bounds; }

  int sortingOrder() const { return sortingOrder_; }
  void SetSortingOrder(int order) { sortingOrder_ = order; }

  // Per-frame work of the headless backend (trails record their path); dt in scaled seconds.
  virtual void RenderStep(float dt) { (void)dt; }

 protected:
  Renderer() = default;
  void OnEnable() override;
  void OnDisable() override;
  bool hasExplicitLocalBounds() const { return localBounds_.has_value(); }

 private:
  friend class RenderWorld;
  const MaterialProperties::Value* Resolve(int materialIndex, std::string_view name) const;

  std::vector<std::shared_ptr<Material>> materials_;
  std::vector<bool> ownMaterial_;
  std::optional<MaterialPropertyBlock> rendererBlock_;
  std::map<int, MaterialPropertyBlock> indexBlocks_;
  std::optional<Bounds> localBounds_;
  ShadowCastingMode shadowCastingMode_ = ShadowCastingMode::On;
  bool receiveShadows_ = true;
  int sortingOrder_ = 0;
  int registrySlot_ = -1;  // index in the render world's renderer list while enabled
};

}  // namespace engine
