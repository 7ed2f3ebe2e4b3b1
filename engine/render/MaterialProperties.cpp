/*
 * Stores shader properties by name, each as a type tag and four floats. Setters go through Set and
 * getters through Find. Getters ignore the tag, so a float set to 2 reads as (2, 0, 0, 0) through
 * GetVector.
 */
#include "engine/render/MaterialProperties.h"

namespace engine {

void MaterialProperties::Set(std::string_view name, const Value& value) {
  auto it = values_.find(name);
  if (it == values_.end())
    values_.emplace(std::string(name), value);
  else
    it->second = value;
}

void MaterialProperties::SetColor(std::string_view name, Color color) {
  Set(name, {MaterialPropertyType::Color, color.ToVector4()});
}

void MaterialProperties::SetFloat(std::string_view name, float value) {
  Set(name, {MaterialPropertyType::Float, Vector4(value, 0.f, 0.f, 0.f)});
}

void MaterialProperties::SetVector(std::string_view name, Vector4 value) { Set(name, {MaterialPropertyType::Vector, value}); }

const MaterialProperties::Value* MaterialProperties::Find(std::string_view name) const {
  auto it = values_.find(name);
  return it == values_.end() ? nullptr : &it->second;
}

Color MaterialProperties::GetColor(std::string_view name) const {
  const Value* v = Find(name);
  // A name never set reads as the clear colour, just as the other getters give zero; Has tells the
  // two cases apart.
  return v ? Color::FromVector4(v->data) : Color::clear();
}

float MaterialProperties::GetFloat(std::string_view name) const {
  const Value* v = Find(name);
  return v ? v->data.x : 0.f;
}

Vector4 MaterialProperties::GetVector(std::string_view name) const {
  const Value* v = Find(name);
  return v ? v->data : Vector4::zero();
}

bool MaterialProperties::Has(std::string_view name) const { return Find(name) != nullptr; }

// Stricter than the getters: a value set as a float is not reported as a colour.
bool MaterialProperties::Has(std::string_view name, MaterialPropertyType type) const {
  const Value* v = Find(name);
  return v && v->type == type;
}

}  // namespace engine
