#pragma once
// A type's own name without its namespaces ("AnalyticsManager"), as the SDK's log lines and the
// services initialiser's tie-break use it.
#include <string>
#include <typeinfo>

namespace brisvane {

std::string TypeNameOf(const std::type_info& type);

template <class T>
std::string TypeName() {
  return TypeNameOf(typeid(T));
}

// The dynamic type of what a (smart) pointer points at.
template <class P>
const std::type_info& DynamicTypeOf(const P& pointer) {
  const auto& object = *pointer;
  return typeid(object);
}

}  // namespace brisvane
