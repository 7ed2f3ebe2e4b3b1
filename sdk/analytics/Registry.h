#pragma once
// The registered objects of a fan-out service, in registration order. Adding an object twice, or
// the service itself, does nothing; reports walk a copy, so a handler may register more.
#include <algorithm>
#include <memory>
#include <vector>

namespace brisvane {

template <class T>
class Registry {
 public:
  // `owner` is the fan-out service, which may implement T itself.
  bool Add(std::shared_ptr<T> item, const void* owner = nullptr) {
    if (!item) return false;
    if (owner && dynamic_cast<const void*>(item.get()) == owner) return false;
    if (std::find(items_.begin(), items_.end(), item) != items_.end()) return false;
    items_.push_back(std::move(item));
    return true;
  }
  template <class F>
  void ForEach(F&& f) const {
    auto snapshot = items_;
    for (const auto& item : snapshot) f(*item);
  }
  const std::vector<std::shared_ptr<T>>& items() const { return items_; }
  void Clear() { items_.clear(); }

 private:
  std::vector<std::shared_ptr<T>> items_;
};

}  // namespace brisvane
