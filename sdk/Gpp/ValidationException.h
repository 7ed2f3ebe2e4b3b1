#pragma once
#include <string>

#include "sdk/Gpp/DecodingException.h"

namespace brisvane::gpp {

// A value that a field's validator rejects.
class ValidationException : public DecodingException {
 public:
  explicit ValidationException(const std::string& message) : DecodingException(message) {}
};

}  // namespace brisvane::gpp
