#pragma once
#include <stdexcept>
#include <string>

namespace brisvane::gpp_reference {

// A read of a field key that no segment has.
class InvalidFieldException : public std::runtime_error {
 public:
  explicit InvalidFieldException(const std::string& message) : std::runtime_error(message) {}
};

}  // namespace brisvane::gpp_reference
