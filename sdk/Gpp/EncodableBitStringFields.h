#pragma once
#include <cstdint>
#include <map>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "sdk/Gpp/AbstractEncodableBitStringDataType.h"
#include "sdk/Gpp/IFields.h"

namespace brisvane::gpp {

// The fields of one segment by key. Data-type objects are decoded in place and stay at the same
// address for the container's lifetime (a flexible bitfield may point at a sibling). A segment
// hands over the fields it holds itself with its key constants, so that building one allocates
// nothing; Put owns what it is given.
class EncodableBitStringFields : public IFieldsOf<AbstractEncodableBitStringDataType> {
 public:
  EncodableBitStringFields() = default;
  // A segment's own fields under its key constants, in decoding order: `fields[i]` under
  // `keys[i]`. Both must outlive the container; nothing is copied.
  EncodableBitStringFields(std::span<const std::string_view> keys, std::span<AbstractEncodableBitStringDataType* const> fields)
      : boundKeys_(keys), boundFields_(fields) {
    for (std::string_view key : keys) keyLengths_ |= LengthBit(key.size());
  }

  std::map<std::string, AbstractEncodableBitStringDataType*, std::less<>> GetAll() const override;
  bool ContainsKey(std::string_view key) const override;
  // Adds, or replaces the object under an existing key.
  void Put(std::string_view key, std::unique_ptr<AbstractEncodableBitStringDataType> dataType);
  // std::out_of_range for an absent key.
  AbstractEncodableBitStringDataType& Get(std::string_view key) override;
  const AbstractEncodableBitStringDataType& Get(std::string_view key) const;
  // Null for an absent key.
  AbstractEncodableBitStringDataType* Find(std::string_view key) const;

 private:
  struct Entry {
    std::string_view key;  // a bound key, or a view of ownedKey (on the heap: moves keep it)
    AbstractEncodableBitStringDataType* field = nullptr;
    std::unique_ptr<AbstractEncodableBitStringDataType> owner;
    std::unique_ptr<std::string> ownedKey;
  };
  Entry* FindEntry(std::string_view key);
  AbstractEncodableBitStringDataType* FindEntryField(std::string_view key) const;
  // A bound field becomes an entry before Put replaces it.
  void Unbind(std::string_view key);

  // Most reads ask a segment for a key it does not have: a key of a length no bound key has is
  // refused without comparing any text.
  static std::uint64_t LengthBit(std::size_t length) { return length < 64 ? std::uint64_t{1} << length : 1; }
  std::uint64_t keyLengths_ = 0;
  std::span<const std::string_view> boundKeys_;
  std::span<AbstractEncodableBitStringDataType* const> boundFields_;
  std::vector<Entry> entries_;
};

}  // namespace brisvane::gpp
