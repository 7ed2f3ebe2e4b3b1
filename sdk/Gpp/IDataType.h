#pragma once
#include "sdk/Gpp/FieldValue.h"

namespace brisvane::gpp {

// Anything that holds one field value.
class IDataType {
 public:
  virtual ~IDataType() = default;
  virtual const FieldValue& GetValue() const = 0;
};

}  // namespace brisvane::gpp
