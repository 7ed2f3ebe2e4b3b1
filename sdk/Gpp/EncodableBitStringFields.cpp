/*
 * Finds a segment's fields by key in two stores: the bound spans the segment handed over, and the
 * entries list that Put fills. Lookups try the bound fields first and then the entries. The first
 * Put on a bound key moves the whole binding into entries, after which the bound loops run zero
 * times and the entries answer alone.
 */
#include "sdk/Gpp/EncodableBitStringFields.h"

#include <stdexcept>

namespace brisvane::gpp {

// emplace keeps the first field for a repeated key, so a bound field wins over an entry. Bound
// slots holding null are left out.
std::map<std::string, AbstractEncodableBitStringDataType*, std::less<>> EncodableBitStringFields::GetAll() const {
  std::map<std::string, AbstractEncodableBitStringDataType*, std::less<>> all;
  for (std::size_t i = 0; i < boundKeys_.size(); ++i) {
    if (boundFields_[i]) all.emplace(std::string(boundKeys_[i]), boundFields_[i]);
  }
  for (const Entry& entry : entries_) all.emplace(std::string(entry.key), entry.field);
  return all;
}

EncodableBitStringFields::Entry* EncodableBitStringFields::FindEntry(std::string_view key) {
  for (Entry& entry : entries_) {
    if (entry.key == key) return &entry;
  }
  return nullptr;
}

AbstractEncodableBitStringDataType* EncodableBitStringFields::Find(std::string_view key) const {
  // Callers pass the key constants themselves: the same characters are found by address first.
  if (!(keyLengths_ & LengthBit(key.size()))) return FindEntryField(key);
  for (std::size_t i = 0; i < boundKeys_.size(); ++i) {
    if (boundKeys_[i].data() == key.data() && boundKeys_[i].size() == key.size()) return boundFields_[i];
  }
  // An equal key held at another address, such as one built at run time, is matched here; length
  // and first character are tried before the whole text.
  for (std::size_t i = 0; i < boundKeys_.size(); ++i) {
    const std::string_view bound = boundKeys_[i];
    if (bound.size() == key.size() && !key.empty() && bound[0] == key[0] && bound == key && boundFields_[i]) {
      return boundFields_[i];
    }
  }
  return FindEntryField(key);
}

AbstractEncodableBitStringDataType* EncodableBitStringFields::FindEntryField(std::string_view key) const {
  for (const Entry& entry : entries_) {
    if (entry.key == key) return entry.field;
  }
  return nullptr;
}

bool EncodableBitStringFields::ContainsKey(std::string_view key) const { return Find(key) != nullptr; }

void EncodableBitStringFields::Unbind(std::string_view key) {
  for (std::size_t i = 0; i < boundKeys_.size(); ++i) {
    if (boundKeys_[i] != key || !boundFields_[i]) continue;
    // The bound lists cannot change: they are copied into entries once, and the binding dropped.
    for (std::size_t k = 0; k < boundKeys_.size(); ++k) {
      if (!boundFields_[k]) continue;
      // The entry gets no owner: the object still belongs to the segment, and the key still views
      // the segment's constant.
      Entry& entry = entries_.emplace_back();
      entry.key = boundKeys_[k];
      entry.field = boundFields_[k];
    }
    boundKeys_ = {};
    boundFields_ = {};
    return;
  }
}

void EncodableBitStringFields::Put(std::string_view key, std::unique_ptr<AbstractEncodableBitStringDataType> dataType) {
  Unbind(key);
  Entry* entry = FindEntry(key);
  if (!entry) {
    entry = &entries_.emplace_back();
    // The caller's characters may not outlive this call, so a new entry keeps its own copy and
    // views that.
    entry->ownedKey = std::make_unique<std::string>(key);
    entry->key = *entry->ownedKey;
  }
  // Taken before the move, which leaves dataType null.
  entry->field = dataType.get();
  entry->owner = std::move(dataType);
}

AbstractEncodableBitStringDataType& EncodableBitStringFields::Get(std::string_view key) {
  AbstractEncodableBitStringDataType* field = Find(key);
  if (!field) throw std::out_of_range("No field '" + std::string(key) + "'");
  return *field;
}

const AbstractEncodableBitStringDataType& EncodableBitStringFields::Get(std::string_view key) const {
  return const_cast<EncodableBitStringFields*>(this)->Get(key);
}

}  // namespace brisvane::gpp
