#pragma once
#include <functional>
#include <map>
#include <string>
#include <string_view>

#include "bench/gpp/reference/IDataType.h"

namespace brisvane::gpp_reference {

// A set of named fields.
class IFields {
 public:
  virtual ~IFields() = default;
  virtual bool ContainsKey(std::string_view key) const = 0;
  virtual IDataType& Get(std::string_view key) = 0;
};

// A set of named fields of one kind T.
template <typename T>
class IFieldsOf : public IFields {
 public:
  virtual std::map<std::string, T*, std::less<>> GetAll() const = 0;
};

}  // namespace brisvane::gpp_reference
