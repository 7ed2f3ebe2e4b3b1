#pragma once
#include <span>
#include <string>
#include <string_view>

#include "sdk/Gpp/IEncodableSegment.h"
#include "sdk/Gpp/InvalidFieldException.h"

namespace brisvane::gpp {

// A segment that turns its text into field values only when one of its fields is read. T is the
// field container. Created decoded, holding its defaults.
template <typename T>
class AbstractLazilyEncodableSegment : public IEncodableSegment {
 public:
  AbstractLazilyEncodableSegment() = default;
  // Fields may point into the segment itself.
  AbstractLazilyEncodableSegment(const AbstractLazilyEncodableSegment&) = delete;
  AbstractLazilyEncodableSegment& operator=(const AbstractLazilyEncodableSegment&) = delete;

  bool HasField(std::string_view fieldName) const override { return Fields.ContainsKey(fieldName); }

  // A failed decode leaves the segment undecoded, so every later read fails the same way.
  const FieldValue& GetFieldValue(std::string_view fieldName) override {
    if (!decoded) {
      DecodeSegment(encodedString, Fields);
      decoded = true;
    }
    const auto* field = Fields.Find(fieldName);
    if (!field) throw InvalidFieldException("Invalid field: '" + std::string(fieldName) + "'");
    return field->GetValue();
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

}  // namespace brisvane::gpp
