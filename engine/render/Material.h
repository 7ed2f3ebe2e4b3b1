#pragma once
// A shader and its values. Materials are shared by pointer: every renderer holding the same
// shared_ptr shows a change at once (themes recolour the scene this way). A per-renderer copy
// comes from Renderer::material() (see Renderer.h).
#include <memory>
#include <set>
#include <string>
#include <string_view>

#include "engine/render/MaterialProperties.h"

namespace engine {

class Material {
 public:
  explicit Material(std::string name = "Material", std::string shaderName = "Standard");
  // A copy of every value, keyword and setting of `source`, named `source.name()` (the caller renames).
  Material(const Material& source) = default;
  Material& operator=(const Material&) = default;
  static std::shared_ptr<Material> Create(std::string name, std::string shaderName = "Standard") {
    return std::make_shared<Material>(std::move(name), std::move(shaderName));
  }

  const std::string& name() const { return name_; }
  void SetName(std::string name) { name_ = std::move(name); }
  const std::string& shaderName() const { return shaderName_; }
  void SetShaderName(std::string shaderName) { shaderName_ = std::move(shaderName); }
  int renderQueue() const { return renderQueue_; }
  void SetRenderQueue(int queue) { renderQueue_ = queue; }

  void SetColor(std::string_view name, Color color) { properties_.SetColor(name, color); }
  void SetFloat(std::string_view name, float value) { properties_.SetFloat(name, value); }
  void SetInt(std::string_view name, int value) { properties_.SetFloat(name, static_cast<float>(value)); }
  void SetVector(std::string_view name, Vector4 value) { properties_.SetVector(name, value); }
  Color GetColor(std::string_view name) const { return properties_.GetColor(name); }
  float GetFloat(std::string_view name) const { return properties_.GetFloat(name); }
  Vector4 GetVector(std::string_view name) const { return properties_.GetVector(name); }
  // True once the property has been given a value (shaders are not modelled headless).
  bool HasProperty(std::string_view name) const { return properties_.Has(name); }
  // The main colour, "_Color".
  Color color() const { return GetColor("_Color"); }
  void SetMainColor(Color color) { SetColor("_Color", color); }

  void EnableKeyword(std::string_view keyword) { keywords_.emplace(keyword); }
  void DisableKeyword(std::string_view keyword);
  bool IsKeywordEnabled(std::string_view keyword) const { return keywords_.find(keyword) != keywords_.end(); }
  const std::set<std::string, std::less<>>& shaderKeywords() const { return keywords_; }

  // Takes every property value and keyword of `other` (values it lacks are kept); the name stays.
  void CopyPropertiesFromMaterial(const Material& other);
  const MaterialProperties& properties() const { return properties_; }

 private:
  std::string name_;
  std::string shaderName_;
  int renderQueue_ = 2000;
  MaterialProperties properties_;
  std::set<std::string, std::less<>> keywords_;
};

}  // namespace engine
