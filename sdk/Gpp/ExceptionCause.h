#pragma once
// The cause chain of the decoder's exceptions: every failure carries the exception it grew from.
#include <exception>
#include <string>

namespace brisvane::gpp {

// The message of a caught exception ("" for a null pointer, a fixed text for a non-standard one).
std::string CauseMessage(const std::exception_ptr& cause);

}  // namespace brisvane::gpp
