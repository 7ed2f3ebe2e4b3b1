#pragma once
#include <exception>
#include <functional>
#include <variant>

#include "sdk/Gpp/AbstractEncodableBitStringDataType.h"
#include "sdk/Gpp/DecodingException.h"
#include "sdk/Gpp/ValidationException.h"

namespace brisvane::gpp {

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

  const T& Value() const {
    if (pending_) Materialize();
    return std::get<T>(ObjectValue);
  }
  // The stored value to decode into in place (a list keeps its storage from one decode to the next).
  T& MutableValue() const {
    pending_ = false;
    if (T* value = std::get_if<T>(&ObjectValue)) return *value;
    return ObjectValue.template emplace<T>();
  }
  void SetStoredValue(T value) {
    pending_ = false;
    if (T* stored = std::get_if<T>(&ObjectValue)) {
      *stored = std::move(value);
    } else {
      ObjectValue.template emplace<T>(std::move(value));
    }
  }

  // Runs a bit decoder, wrapping its failure as the cause of a DecodingException.
  template <typename Fn>
  void DecodeWith(Fn&& decoder) {
    try {
      SetStoredValue(decoder());
    } catch (const std::exception&) {
      throw DecodingException(std::current_exception());
    }
  }
  // The same wrapping for a decoder that writes the value itself.
  template <typename Fn>
  void DecodeInPlace(Fn&& decoder) {
    try {
      decoder();
    } catch (const std::exception&) {
      throw DecodingException(std::current_exception());
    }
  }
};

}  // namespace brisvane::gpp
