#pragma once
#include <exception>
#include <stdexcept>

#include "bench/gpp/reference/ExceptionCause.h"

namespace brisvane::gpp_reference {

// A field's bits could not be taken from the bit string (they run out). Reuses the cause's message.
class SubstringException : public std::runtime_error {
 public:
  explicit SubstringException(std::exception_ptr cause)
      : std::runtime_error(CauseMessage(cause)), cause_(std::move(cause)) {}

  const std::exception_ptr& Cause() const { return cause_; }

 private:
  std::exception_ptr cause_;
};

}  // namespace brisvane::gpp_reference
