#pragma once
// A weak handle to a scene object or component, or to an interface a component implements: null
// when empty or once the object is destroyed. Copyable and cheap (a count in the object's cell, no
// atomics: handles belong to the main thread), safe to keep in delayed calls, events and routines
// that may outlive the target. Two handles are equal when they name the same object (or are both
// empty), and hash by it, so they can key containers. Dereferencing a null one is a programmer
// error (an assertion in developer builds).
#include <cstddef>
#include <functional>
#include <type_traits>
#include <utility>

#include "engine/log/Assert.h"
#include "engine/scene/Object.h"

namespace engine {

template <class T>
class Ref {
 public:
  Ref() = default;
  Ref(std::nullptr_t) {}
  Ref(T* object) : cell_(CellOf(object)), ptr_(cell_ ? object : nullptr) {
    if (cell_) cell_->Hold();
  }
  Ref(const Ref& other) : cell_(other.cell_), ptr_(other.ptr_) {
    if (cell_) cell_->Hold();
  }
  Ref(Ref&& other) noexcept : cell_(std::exchange(other.cell_, nullptr)), ptr_(std::exchange(other.ptr_, nullptr)) {}
  template <class U, class = std::enable_if_t<std::is_convertible_v<U*, T*>>>
  Ref(const Ref<U>& other) : cell_(other.cell_), ptr_(other.ptr_) {
    if (cell_) cell_->Hold();
  }
  Ref& operator=(Ref other) noexcept {
    std::swap(cell_, other.cell_);
    std::swap(ptr_, other.ptr_);
    return *this;
  }
  ~Ref() {
    if (cell_) cell_->Drop();
  }

  T* get() const { return cell_ && cell_->object ? ptr_ : nullptr; }
  T* operator->() const { return Checked(); }
  T& operator*() const { return *Checked(); }
  explicit operator bool() const { return get() != nullptr; }
  // Was set to an object that has since been destroyed (as opposed to never set).
  bool WasDestroyed() const { return cell_ && !cell_->object; }
  void Reset() { *this = Ref(); }

  friend bool operator==(const Ref& a, const Ref& b) { return a.cell_ == b.cell_; }
  friend bool operator==(const Ref& a, std::nullptr_t) { return a.get() == nullptr; }
  friend bool operator==(const Ref& a, const T* b) { return a.get() == b; }
  size_t Hash() const { return std::hash<const void*>()(cell_); }

 private:
  template <class U>
  friend class Ref;
  static ObjectCell* CellOf(T* object) {
    if (!object) return nullptr;
    if constexpr (std::is_base_of_v<Object, std::remove_cv_t<T>>) {
      return static_cast<const Object*>(object)->cell();
    } else {
      static_assert(std::is_polymorphic_v<T>, "a Ref to an interface needs a polymorphic interface");
      const auto* scene = dynamic_cast<const Object*>(object);
      QUIVER_ASSERT(scene, "a Ref to an interface needs a scene object behind it");
      return scene ? scene->cell() : nullptr;
    }
  }
  T* Checked() const {
    T* object = get();
    QUIVER_ASSERT(object, "a null or destroyed Ref was dereferenced");
    return object;
  }

  ObjectCell* cell_ = nullptr;
  T* ptr_ = nullptr;
};

// Downcast of a live object; null when the object is gone or not a T.
template <class T, class U>
Ref<T> RefCast(const Ref<U>& from) {
  return Ref<T>(dynamic_cast<T*>(from.get()));
}

}  // namespace engine

template <class T>
struct std::hash<engine::Ref<T>> {
  size_t operator()(const engine::Ref<T>& ref) const { return ref.Hash(); }
};
