#pragma once
#include "bench/gpp/reference/FieldValue.h"

namespace brisvane::gpp_reference {

// Anything that holds one field value.
class IDataType {
 public:
  virtual ~IDataType() = default;
  virtual const FieldValue& GetValue() const = 0;
};

}  // namespace brisvane::gpp_reference
