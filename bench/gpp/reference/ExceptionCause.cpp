/*
 * Produces the texts that error messages are built from.
 */
#include "bench/gpp/reference/ExceptionCause.h"

namespace brisvane::gpp_reference {

std::string CauseMessage(const std::exception_ptr& cause) {
  if (!cause) return {};
  try {
    // An exception_ptr cannot be read directly; rethrowing it lets the handlers below get at the
    // message by type.
    std::rethrow_exception(cause);
  } catch (const std::exception& e) {
    return e.what();
  } catch (...) {
    return "unknown exception";
  }
}

std::string Excerpt(std::string_view text) {
  if (text.size() <= kExcerptLength) return std::string(text);
  return std::string(text.substr(0, kExcerptLength)) + "...";
}

}  // namespace brisvane::gpp_reference
