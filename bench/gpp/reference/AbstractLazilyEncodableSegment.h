#pragma once
#include <span>
#include <string>
#include <string_view>

#include "bench/gpp/reference/IEncodableSegment.h"
#include "bench/gpp/reference/InvalidFieldException.h"

namespace brisvane::gpp_reference {

// A segment that turns its text into field values only when one of its fields is read. T is the
// field container. Created decoded, holding its defaults.
template <typename T>
class AbstractLazilyEncodableSegment : public IEncodableSegment {
 public:
  bool HasField(std::string_view fieldName) const override { return Fields.ContainsKey(fieldName); }

  // A failed decode leaves the segment undecoded, so every later read fails the same way.
  const FieldValue& GetFieldValue(std::string_view fieldName) override {
    if (!decoded) {
      DecodeSegment(encodedString, Fields);
      decoded = true;
    }
    if (!Fields.ContainsKey(fieldName)) throw InvalidFieldException("Invalid field: '" + std::string(fieldName) + "'");
    return Fields.Get(fieldName).GetValue();
  }

  void Decode(std::string text) override {
    encodedString = std::move(text);
    decoded = false;
  }

 protected:
  virtual std::span<const std::string_view> GetFieldNames() const = 0;
  // The fields with their defaults; each subclass's constructor stores it in `Fields`.
  virtual T InitializeFields() = 0;
  virtual void DecodeSegment(const std::string& text, T& fields) = 0;

  T Fields;
  std::string encodedString;
  bool decoded = true;
};

}  // namespace brisvane::gpp_reference
