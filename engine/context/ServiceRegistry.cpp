/*
 * Keeps each service in two places: a list in registration order, which teardown walks from the
 * back, and a table indexed by type, which answers lookups. Insert fills both, and ShutDown
 * empties both one entry at a time.
 */
#include "engine/context/ServiceRegistry.h"

#include <atomic>

#include "engine/log/Log.h"

namespace engine {

size_t ServiceRegistry::NextIndex() {
  static std::atomic<size_t> next{0};
  return next++;
}

bool ServiceRegistry::Accepting(size_t index) const {
  if (shuttingDown_) return false;
  return index >= byType_.size() || byType_[index] == nullptr;
}

void ServiceRegistry::Refuse() const {
  Log::Error(shuttingDown_ ? "Engine: a service cannot be registered once shutdown has begun"
                           : "Engine: a service of this type is already registered");
}

bool ServiceRegistry::Insert(size_t index, void* object, void (*destroy)(void*), void (*shutdown)(void*)) {
  // On refusal the caller still owns `object`.
  if (!Accepting(index)) {
    Refuse();
    return false;
  }
  if (index >= byType_.size()) byType_.resize(index + 1, nullptr);
  byType_[index] = object;
  entries_.push_back({index, object, destroy, shutdown});
  return true;
}

void ServiceRegistry::ShutDown() {
  shuttingDown_ = true;
  // The entry is copied because pop_back ends the original before destroy runs. Its table slot is
  // cleared first, so a destructor looking up its own type gets null.
  while (!entries_.empty()) {
    const Entry entry = entries_.back();
    if (entry.shutdown) entry.shutdown(entry.object);
    byType_[entry.index] = nullptr;
    entries_.pop_back();
    entry.destroy(entry.object);
  }
}

}  // namespace engine
