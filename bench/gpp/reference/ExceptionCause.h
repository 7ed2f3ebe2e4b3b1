#pragma once
// The cause chain of the decoder's exceptions: every failure carries the exception it grew from.
#include <exception>
#include <cstddef>
#include <string>
#include <string_view>

namespace brisvane::gpp_reference {

// The message of a caught exception ("" for a null pointer, a fixed text for a non-standard one).
std::string CauseMessage(const std::exception_ptr& cause);

// What an error quotes of a text or bit string: the text itself up to kExcerptLength characters,
// else its start and "...", so that a huge input never makes a huge message.
inline constexpr std::size_t kExcerptLength = 64;
std::string Excerpt(std::string_view text);

}  // namespace brisvane::gpp_reference
