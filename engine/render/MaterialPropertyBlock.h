#pragma once
// Values that override a renderer's materials for that renderer alone, without copying the
// materials (enemy tints and outlines use these so enemies keep sharing one material). A value
// object: Renderer::SetPropertyBlock copies it in, GetPropertyBlock copies it out.
#include <string_view>

#include "engine/render/MaterialProperties.h"

namespace engine {

class MaterialPropertyBlock {
 public:
  void SetColor(std::string_view name, Color color) { properties_.SetColor(name, color); }
  void SetFloat(std::string_view name, float value) { properties_.SetFloat(name, value); }
  void SetInt(std::string_view name, int value) { properties_.SetFloat(name, static_cast<float>(value)); }
  void SetVector(std::string_view name, Vector4 value) { properties_.SetVector(name, value); }
  Color GetColor(std::string_view name) const { return properties_.GetColor(name); }
  float GetFloat(std::string_view name) const { return properties_.GetFloat(name); }
  Vector4 GetVector(std::string_view name) const { return properties_.GetVector(name); }
  bool HasProperty(std::string_view name) const { return properties_.Has(name); }
  bool HasColor(std::string_view name) const { return properties_.Has(name, MaterialPropertyType::Color); }
  bool HasFloat(std::string_view name) const { return properties_.Has(name, MaterialPropertyType::Float); }
  bool HasVector(std::string_view name) const { return properties_.Has(name, MaterialPropertyType::Vector); }
  void Clear() { properties_.Clear(); }
  bool isEmpty() const { return properties_.empty(); }
  const MaterialProperties& properties() const { return properties_; }

 private:
  MaterialProperties properties_;
};

}  // namespace engine
