/*
 * Builds materials and merges the values of one into another.
 */
#include "engine/render/Material.h"

namespace engine {

Material::Material(std::string name, std::string shaderName) : name_(std::move(name)), shaderName_(std::move(shaderName)) {}

void Material::DisableKeyword(std::string_view keyword) {
  auto it = keywords_.find(keyword);
  if (it != keywords_.end()) keywords_.erase(it);
}

void Material::CopyPropertiesFromMaterial(const Material& other) {
  // Copying from itself would make the insert below read from the set it writes to, which std::set
  // does not allow.
  if (&other == this) return;
  for (const auto& [name, value] : other.properties_.values()) properties_.Set(name, value);
  keywords_.insert(other.keywords_.begin(), other.keywords_.end());
  shaderName_ = other.shaderName_;
  renderQueue_ = other.renderQueue_;
}

}  // namespace engine
