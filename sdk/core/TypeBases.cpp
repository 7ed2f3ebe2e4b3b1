/*
 * Walks the base-class records that the C++ runtime keeps in type_info and stores, per base, the
 * steps leading to it. Collect fills bases_ once during construction; IsKindOf and Upcast
 * afterwards only read it, so they take no lock. Ambiguous and non-public bases are stored too,
 * and refused at lookup.
 */
#include "sdk/core/TypeBases.h"

#include <cxxabi.h>

#include <memory>
#include <mutex>

namespace brisvane {

const TypeBases& TypeBases::Of(const std::type_info& type) {
  static std::mutex mutex;
  static std::unordered_map<std::type_index, std::unique_ptr<TypeBases>> registry;
  std::lock_guard lock(mutex);
  // The map holds pointers, so a rehash moves the slots but not the TypeBases, and references
  // returned earlier stay valid.
  auto& slot = registry[std::type_index(type)];
  if (!slot) slot = std::make_unique<TypeBases>(type);
  return *slot;
}

TypeBases::TypeBases(const std::type_info& type) : self_(type) {
  std::vector<Step> steps;
  Collect(type, steps, true, Subobject{nullptr, 0});
}

void TypeBases::Collect(const std::type_info& type, std::vector<Step>& steps, bool isPublic, Subobject at) {
  auto visit = [&](const std::type_info& base, Step step, bool stepPublic) {
    // A virtual step restarts the position at that base. With B at 0 and C at 16, each holding its
    // own A at 0, A is reached at 0 and 16 and becomes ambiguous; if A is virtual, both paths give
    // {A, 0}.
    const Subobject next = step.isVirtual ? Subobject{&base, 0} : Subobject{at.anchor, at.offset + step.offset};
    const bool nextPublic = isPublic && stepPublic;
    steps.push_back(step);
    auto [it, fresh] = bases_.try_emplace(std::type_index(base));
    Base& entry = it->second;
    if (fresh) {
      entry.subobject = next;
      entry.steps = steps;
      entry.isPublic = nextPublic;
    } else if (!(entry.subobject == next)) {
      entry.ambiguous = true;
    } else if (nextPublic && !entry.isPublic) {
      // The same subobject was first reached through a non-public path; the public one replaces
      // it.
      entry.steps = steps;
      entry.isPublic = true;
    }
    Collect(base, steps, nextPublic, next);
    steps.pop_back();
  };
  if (const auto* single = dynamic_cast<const abi::__si_class_type_info*>(&type)) {
    // One public, non-virtual base at offset 0.
    visit(*single->__base_type, Step{false, 0}, true);
  } else if (const auto* multiple = dynamic_cast<const abi::__vmi_class_type_info*>(&type)) {
    for (unsigned i = 0; i < multiple->__base_count; ++i) {
      const auto& info = multiple->__base_info[i];
      visit(*info.__base_type, Step{info.__is_virtual_p(), info.__offset()}, info.__is_public_p());
    }
  }
  // Any other type_info: a class without bases, or not a class at all.
}

bool TypeBases::IsKindOf(std::type_index base) const {
  if (base == self_) return true;
  auto it = bases_.find(base);
  return it != bases_.end() && it->second.isPublic && !it->second.ambiguous;
}

void* TypeBases::Upcast(void* object, std::type_index base) const {
  if (!object) return nullptr;
  if (base == self_) return object;
  auto it = bases_.find(base);
  if (it == bases_.end() || !it->second.isPublic || it->second.ambiguous) return nullptr;
  char* at = static_cast<char*>(object);
  // Each step starts from the subobject reached so far, because a virtual step reads the virtual
  // table pointer stored there.
  for (const Step& step : it->second.steps) {
    std::ptrdiff_t offset = step.offset;
    // A virtual base's place depends on the complete object: its offset is in the virtual table.
    if (step.isVirtual) offset = *reinterpret_cast<const std::ptrdiff_t*>(*reinterpret_cast<char* const*>(at) + offset);
    at += offset;
  }
  return at;
}

}  // namespace brisvane
