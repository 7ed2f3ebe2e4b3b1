#pragma once
// The public, unambiguous bases of a class, read once from its type_info, and the pointer
// adjustment that turns a pointer to the class into a pointer to one of them. This is the record
// the C++ runtime itself uses to match a thrown pointer against a handler (the Itanium C++ ABI,
// which clang and GCC follow on this platform), so "T derives from U" answers exactly as
// `catch (U*)` would for a thrown `T*`, without throwing anything.
//
// Made on first use per type and kept for the run; thread-safe.
#include <cstddef>
#include <typeindex>
#include <typeinfo>
#include <unordered_map>
#include <vector>

namespace brisvane {

class TypeBases {
 public:
  // The bases of `type` (a non-class type has none). The answer lives for the run.
  static const TypeBases& Of(const std::type_info& type);

  // True when `base` is the type itself or one of its public, unambiguous bases.
  bool IsKindOf(std::type_index base) const;
  // `object` (pointing at an object of the type) seen as a `base`; null when IsKindOf is false.
  void* Upcast(void* object, std::type_index base) const;

  explicit TypeBases(const std::type_info& type);

 private:
  // One step from a class to one of its direct bases.
  struct Step {
    bool isVirtual;
    // Non-virtual: the base's offset in the class. Virtual: where in the class's virtual table
    // the base's offset is kept.
    std::ptrdiff_t offset;
  };
  // Which subobject a path reaches: the last virtual base on the way (none: the object itself)
  // and the offset from it. Two paths to one subobject (through one virtual base) are one base.
  struct Subobject {
    const std::type_info* anchor;
    std::ptrdiff_t offset;
    bool operator==(const Subobject&) const = default;
  };
  struct Base {
    Subobject subobject;
    std::vector<Step> steps;  // a public path when there is one
    bool isPublic = false;
    bool ambiguous = false;
  };
  void Collect(const std::type_info& type, std::vector<Step>& steps, bool isPublic, Subobject at);

  std::type_index self_;
  std::unordered_map<std::type_index, Base> bases_;
};

}  // namespace brisvane
