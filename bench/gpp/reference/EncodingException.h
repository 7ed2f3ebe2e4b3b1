#pragma once
#include <stdexcept>
#include <string>

namespace brisvane::gpp_reference {

// A value that does not fit the bits it is to be written in.
class EncodingException : public std::runtime_error {
 public:
  explicit EncodingException(const std::string& message) : std::runtime_error(message) {}
};

}  // namespace brisvane::gpp_reference
