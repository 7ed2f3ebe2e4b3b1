/*
 * Holds dictionary entries in a plain vector, so a lookup is a linear search and insertion order
 * is kept. Typed reads of a Variant never fail: a value of the wrong kind, or one that doesn't
 * fit, gives the fallback.
 */
#include "sdk/core/Variant.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace brisvane {

VariantMap::VariantMap(std::initializer_list<Entry> entries) {
  // Going through Set means a repeated key keeps its first place but takes its last value.
  for (const auto& e : entries) Set(e.first, e.second);
}

Variant& VariantMap::operator[](std::string_view key) {
  if (Variant* found = Find(key)) return *found;
  // Appending can reallocate the vector, so references and pointers from earlier lookups must not
  // be kept across an insertion.
  entries_.emplace_back(std::string(key), Variant{});
  return entries_.back().second;
}

const Variant* VariantMap::Find(std::string_view key) const {
  for (const auto& e : entries_)
    if (e.first == key) return &e.second;
  return nullptr;
}

Variant* VariantMap::Find(std::string_view key) {
  for (auto& e : entries_)
    if (e.first == key) return &e.second;
  return nullptr;
}

void VariantMap::Set(std::string_view key, Variant value) { (*this)[key] = std::move(value); }

bool VariantMap::TryAdd(std::string_view key, Variant value) {
  if (Contains(key)) return false;
  entries_.emplace_back(std::string(key), std::move(value));
  return true;
}

bool VariantMap::Remove(std::string_view key) {
  auto it = std::find_if(entries_.begin(), entries_.end(), [&](const Entry& e) { return e.first == key; });
  if (it == entries_.end()) return false;
  entries_.erase(it);
  return true;
}

// Compares entry by entry, so the same keys and values in another order are unequal.
bool VariantMap::operator==(const VariantMap& other) const { return entries_ == other.entries_; }

bool Variant::AsBool(bool fallback) const {
  if (auto* b = std::get_if<bool>(&value_)) return *b;
  return fallback;
}

int64_t Variant::AsInt64(int64_t fallback) const {
  switch (kind()) {
    case Kind::Int: return std::get<int32_t>(value_);
    case Kind::Long: return std::get<int64_t>(value_);
    case Kind::Float:
    case Kind::Double: {
      const double d = AsDouble();
      // Out-of-range conversion is undefined; answer the fallback instead.
      if (!std::isfinite(d) || d < -9.2233720368547758e18 || d >= 9.2233720368547758e18) return fallback;
      // Truncates toward zero: 3.9 gives 3 and -3.9 gives -3. The upper bound is exclusive because
      // 2^63 is a valid double but one more than the largest int64_t.
      return static_cast<int64_t>(d);
    }
    default: return fallback;
  }
}

int32_t Variant::AsInt(int32_t fallback) const {
  if (!IsNumber()) return fallback;
  const int64_t v = AsInt64(fallback);
  // Narrowing would change the value, so 3000000000 gives the fallback.
  if (v < std::numeric_limits<int32_t>::min() || v > std::numeric_limits<int32_t>::max()) return fallback;
  return static_cast<int32_t>(v);
}

double Variant::AsDouble(double fallback) const {
  switch (kind()) {
    case Kind::Int: return std::get<int32_t>(value_);
    case Kind::Long: return static_cast<double>(std::get<int64_t>(value_));
    case Kind::Float: return std::get<float>(value_);
    case Kind::Double: return std::get<double>(value_);
    default: return fallback;
  }
}

const std::string& Variant::AsString() const {
  // Static, so the returned reference stays valid after the call.
  static const std::string empty;
  if (auto* s = std::get_if<std::string>(&value_)) return *s;
  return empty;
}

}  // namespace brisvane
