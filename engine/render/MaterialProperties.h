#pragma once
// Named shader values (colours, floats, vectors) as held by a Material or a MaterialPropertyBlock.
// A name holds one value of one kind; writing another kind under the same name replaces it.
// Reads of a missing name give the zero value (callers check HasProperty where it matters).
#include <map>
#include <string>
#include <string_view>

#include "engine/math/Color.h"
#include "engine/math/Vector4.h"

namespace engine {

enum class MaterialPropertyType { Color = 0, Float = 1, Vector = 2 };

class MaterialProperties {
 public:
  struct Value {
    MaterialPropertyType type = MaterialPropertyType::Float;
    Vector4 data;  // a colour as r g b a, a float in x
  };

  void SetColor(std::string_view name, Color color);
  void SetFloat(std::string_view name, float value);
  void SetVector(std::string_view name, Vector4 value);
  // A colour read of a vector gives its x y z w; a float read of a colour or vector gives its first part.
  Color GetColor(std::string_view name) const;
  float GetFloat(std::string_view name) const;
  Vector4 GetVector(std::string_view name) const;
  bool Has(std::string_view name) const;
  bool Has(std::string_view name, MaterialPropertyType type) const;
  const Value* Find(std::string_view name) const;
  void Set(std::string_view name, const Value& value);
  void Clear() { values_.clear(); }
  bool empty() const { return values_.empty(); }
  size_t size() const { return values_.size(); }
  const std::map<std::string, Value, std::less<>>& values() const { return values_; }

 private:
  std::map<std::string, Value, std::less<>> values_;
};

}  // namespace engine
