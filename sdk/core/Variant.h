#pragma once
// One untyped value of the SDK's data: event properties, remote values, JSON read by the SDK's own
// reader. A text, a boolean, a 32- or 64-bit integer, a float or double, a list, a dictionary
// from text keys to values (kept in insertion order, as events list their parameters), or nothing.
#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

namespace brisvane {

class Variant;
using VariantList = std::vector<Variant>;

// A dictionary that keeps the order in which keys were first added.
class VariantMap {
 public:
  using Entry = std::pair<std::string, Variant>;

  VariantMap() = default;
  VariantMap(std::initializer_list<Entry> entries);

  // The value under `key`, added at the end (as nothing) when missing.
  Variant& operator[](std::string_view key);
  const Variant* Find(std::string_view key) const;
  Variant* Find(std::string_view key);
  bool Contains(std::string_view key) const { return Find(key) != nullptr; }
  // Adds or replaces; a replaced key keeps its place.
  void Set(std::string_view key, Variant value);
  // Adds only when the key is missing; answers whether it was added.
  bool TryAdd(std::string_view key, Variant value);
  bool Remove(std::string_view key);
  // Defined after Variant: an entry holds a Variant by value.
  void Clear();
  size_t size() const;
  bool empty() const;
  std::vector<Entry>::const_iterator begin() const;
  std::vector<Entry>::const_iterator end() const;
  std::vector<Entry>::iterator begin();
  std::vector<Entry>::iterator end();

  bool operator==(const VariantMap& other) const;

 private:
  std::vector<Entry> entries_;
};

class Variant {
 public:
  enum class Kind { Null, Bool, Int, Long, Float, Double, String, List, Map };

  Variant() = default;
  Variant(std::nullptr_t) {}
  Variant(bool v) : value_(v) {}
  Variant(int32_t v) : value_(v) {}
  Variant(int64_t v) : value_(v) {}
  Variant(float v) : value_(v) {}
  Variant(double v) : value_(v) {}
  Variant(const char* v) : value_(std::string(v)) {}
  Variant(std::string_view v) : value_(std::string(v)) {}
  Variant(std::string v) : value_(std::move(v)) {}
  Variant(VariantList v) : value_(std::move(v)) {}
  Variant(VariantMap v) : value_(std::move(v)) {}

  Kind kind() const { return static_cast<Kind>(value_.index()); }
  bool IsNull() const { return kind() == Kind::Null; }
  bool IsBool() const { return kind() == Kind::Bool; }
  bool IsInteger() const { return kind() == Kind::Int || kind() == Kind::Long; }
  bool IsNumber() const { return IsInteger() || kind() == Kind::Float || kind() == Kind::Double; }
  bool IsString() const { return kind() == Kind::String; }
  bool IsList() const { return kind() == Kind::List; }
  bool IsMap() const { return kind() == Kind::Map; }

  // Typed reads; a value of another kind answers the fallback (numbers convert among themselves).
  bool AsBool(bool fallback = false) const;
  int64_t AsInt64(int64_t fallback = 0) const;
  int32_t AsInt(int32_t fallback = 0) const;
  double AsDouble(double fallback = 0.0) const;
  float AsFloat(float fallback = 0.f) const { return static_cast<float>(AsDouble(fallback)); }
  // The text of a string; empty for anything else.
  const std::string& AsString() const;
  const VariantList* AsList() const { return std::get_if<VariantList>(&value_); }
  const VariantMap* AsMap() const { return std::get_if<VariantMap>(&value_); }
  VariantList* AsList() { return std::get_if<VariantList>(&value_); }
  VariantMap* AsMap() { return std::get_if<VariantMap>(&value_); }

  // Exact comparison: kind and value (1 and 1.0f differ).
  bool operator==(const Variant& other) const { return value_ == other.value_; }

  template <class T>
  const T* GetIf() const {
    return std::get_if<T>(&value_);
  }

 private:
  std::variant<std::monostate, bool, int32_t, int64_t, float, double, std::string, VariantList, VariantMap> value_;
};

inline void VariantMap::Clear() { entries_.clear(); }
inline size_t VariantMap::size() const { return entries_.size(); }
inline bool VariantMap::empty() const { return entries_.empty(); }
inline std::vector<VariantMap::Entry>::const_iterator VariantMap::begin() const { return entries_.begin(); }
inline std::vector<VariantMap::Entry>::const_iterator VariantMap::end() const { return entries_.end(); }
inline std::vector<VariantMap::Entry>::iterator VariantMap::begin() { return entries_.begin(); }
inline std::vector<VariantMap::Entry>::iterator VariantMap::end() { return entries_.end(); }

}  // namespace brisvane
