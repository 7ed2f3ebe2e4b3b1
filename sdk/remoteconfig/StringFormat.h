#pragma once
// Composite formatting of the SDK's log texts: "{0} and {1}" with the arguments in order. A
// placeholder without an argument stays as it is.
#include <initializer_list>
#include <string>
#include <string_view>

namespace brisvane {

std::string StringFormat(std::string_view pattern, std::initializer_list<std::string_view> args);

}  // namespace brisvane
