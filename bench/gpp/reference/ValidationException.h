#pragma once
#include <string>

#include "bench/gpp/reference/DecodingException.h"

namespace brisvane::gpp_reference {

// A value that a field's validator rejects.
class ValidationException : public DecodingException {
 public:
  explicit ValidationException(const std::string& message) : DecodingException(message) {}
};

}  // namespace brisvane::gpp_reference
