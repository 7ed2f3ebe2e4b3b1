#pragma once
// A weak handle to a scene object or component: null when empty or once the object is destroyed.
// Copyable, cheap, safe to keep in delayed calls, events and routines that may outlive the target.
// Dereferencing a null one is a programmer error (an assertion in developer builds).
#include <memory>
#include <type_traits>

#include "engine/log/Assert.h"
#include "engine/scene/Object.h"

namespace engine {

template <class T>
class Ref {
 public:
  Ref() = default;
  Ref(std::nullptr_t) {}
  Ref(T* object) : ptr_(object) {
    if (object) cell_ = static_cast<const Object*>(object)->cell();
  }
  template <class U, class = std::enable_if_t<std::is_convertible_v<U*, T*>>>
  Ref(const Ref<U>& other) : cell_(other.cell_), ptr_(other.ptr_) {}

  T* get() const { return cell_ && cell_->object ? ptr_ : nullptr; }
  T* operator->() const { return Checked(); }
  T& operator*() const { return *Checked(); }
  explicit operator bool() const { return get() != nullptr; }
  // Was set to an object that has since been destroyed (as opposed to never set).
  bool WasDestroyed() const { return cell_ && !cell_->object; }
  void Reset() {
    cell_.reset();
    ptr_ = nullptr;
  }

  friend bool operator==(const Ref& a, const Ref& b) { return a.get() == b.get(); }
  friend bool operator==(const Ref& a, std::nullptr_t) { return a.get() == nullptr; }
  friend bool operator==(const Ref& a, const T* b) { return a.get() == b; }

 private:
  template <class U>
  friend class Ref;
  T* Checked() const {
    T* object = get();
    QUIVER_ASSERT(object, "a null or destroyed Ref was dereferenced");
    return object;
  }
  std::shared_ptr<ObjectCell> cell_;
  T* ptr_ = nullptr;
};

// Downcast of a live object; null when the object is gone or not a T.
template <class T, class U>
Ref<T> RefCast(const Ref<U>& from) {
  return Ref<T>(dynamic_cast<T*>(from.get()));
}

}  // namespace engine
