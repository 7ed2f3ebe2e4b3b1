#pragma once
// Text forms the AppsFlyer module sends and compares: a value's own text ("5", "True", "1.5",
// the text itself; lists and dictionaries as JSON; nothing as empty), URL encoding, and the
// ordinal case-insensitive comparisons of keys.
#include <string>
#include <string_view>

#include "sdk/core/Variant.h"

namespace brisvane::appsflyer_text {

std::string ToText(const Variant& value);
// RFC 3986: letters, digits and "-_.~" as they are, every other byte as %XX.
std::string UrlEncode(std::string_view text);
bool EqualsIgnoreCase(std::string_view a, std::string_view b);
// Ordinal order of the ASCII-lower-cased texts.
bool LessIgnoreCase(std::string_view a, std::string_view b);

}  // namespace brisvane::appsflyer_text
