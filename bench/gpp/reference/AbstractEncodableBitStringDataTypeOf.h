#pragma once
#include <exception>
#include <functional>
#include <variant>

#include "bench/gpp/reference/AbstractEncodableBitStringDataType.h"
#include "bench/gpp/reference/DecodingException.h"
#include "bench/gpp/reference/ValidationException.h"

namespace brisvane::gpp_reference {

// The typed layer over a field: T is one of the FieldValue alternatives.
template <typename T>
class AbstractEncodableBitStringDataTypeOf : public AbstractEncodableBitStringDataType {
 public:
  // Optional check applied by SetValue (never by Decode).
  std::function<bool(const T&)> Validator;

  void SetValue(const FieldValue& value) override {
    const T& typed = std::get<T>(value);
    if (Validator && !Validator(typed)) throw ValidationException("Invalid value '" + ToText(typed) + "'");
    SetStoredValue(typed);
  }

  // A copy of the value (lists are never handed out by reference here).
  virtual T GetTypedValue() const { return Value(); }

 protected:
  using AbstractEncodableBitStringDataType::AbstractEncodableBitStringDataType;

  const T& Value() const { return std::get<T>(ObjectValue); }
  void SetStoredValue(T value) { ObjectValue.template emplace<T>(std::move(value)); }

  // Runs a bit decoder, wrapping its failure as the cause of a DecodingException.
  template <typename Fn>
  void DecodeWith(Fn&& decoder) {
    try {
      SetStoredValue(decoder());
    } catch (const std::exception&) {
      throw DecodingException(std::current_exception());
    }
  }
};

}  // namespace brisvane::gpp_reference
