#pragma once
#include <exception>
#include <stdexcept>
#include <string>

#include "bench/gpp/reference/ExceptionCause.h"

namespace brisvane::gpp_reference {

// Any failure to turn text or bits into values. `Cause()` is the exception it wraps, if any.
class DecodingException : public std::runtime_error {
 public:
  explicit DecodingException(const std::string& message) : std::runtime_error(message) {}
  DecodingException(const std::string& message, std::exception_ptr cause)
      : std::runtime_error(message), cause_(std::move(cause)) {}
  // Reuses the cause's message.
  explicit DecodingException(std::exception_ptr cause)
      : std::runtime_error(CauseMessage(cause)), cause_(std::move(cause)) {}

  const std::exception_ptr& Cause() const { return cause_; }

 private:
  std::exception_ptr cause_;
};

}  // namespace brisvane::gpp_reference
