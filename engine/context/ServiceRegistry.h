#pragma once
// The services of one engine, one per type. The engine registers its own in a fixed order when it
// starts; the outside clients' current instances join on their first use. Shutdown destroys them in
// reverse order of registration. Once shutdown has begun nothing more is registered, and a service
// already destroyed answers null, so a component leaving late never remakes one.
#include <cstddef>
#include <memory>
#include <type_traits>
#include <utility>
#include <vector>

namespace engine {

class ServiceRegistry {
 public:
  ServiceRegistry() = default;
  ~ServiceRegistry() { ShutDown(); }
  ServiceRegistry(const ServiceRegistry&) = delete;
  ServiceRegistry& operator=(const ServiceRegistry&) = delete;

  // Registers `service` as the engine's T and returns it. Refused (null, an error line) once
  // shutdown has begun or when a T is already there.
  template <class T>
  T* Add(std::unique_ptr<T> service) {
    T* raw = service.get();
    if (!raw) return nullptr;
    void (*shutdown)(void*) = nullptr;
    if constexpr (requires(T& t) { t.Shutdown(); }) shutdown = [](void* p) { static_cast<T*>(p)->Shutdown(); };
    if (!Insert(TypeIndex<T>(), raw, [](void* p) { delete static_cast<T*>(p); }, shutdown)) return nullptr;
    service.release();
    return raw;
  }
  template <class T, class... Args>
  T* Emplace(Args&&... args) {
    if (!Accepting(TypeIndex<T>())) {
      Refuse();
      return nullptr;
    }
    return Add(std::make_unique<T>(std::forward<Args>(args)...));
  }

  // The engine's T; null when none was registered or it has been destroyed.
  template <class T>
  T* Find() const {
    const size_t index = TypeIndex<T>();
    return index < byType_.size() ? static_cast<T*>(byType_[index]) : nullptr;
  }

  // Newest first: a service with a `Shutdown()` gets it while it can still be found (the world tears
  // its objects down there), then it stops being found and is destroyed.
  void ShutDown();
  bool ShuttingDown() const { return shuttingDown_; }
  size_t Count() const { return entries_.size(); }

 private:
  struct Entry {
    size_t index;
    void* object;
    void (*destroy)(void*);
    void (*shutdown)(void*);
  };
  static size_t NextIndex();
  template <class T>
  static size_t TypeIndex() {
    static const size_t index = NextIndex();
    return index;
  }
  bool Accepting(size_t index) const;
  void Refuse() const;
  bool Insert(size_t index, void* object, void (*destroy)(void*), void (*shutdown)(void*));

  std::vector<Entry> entries_;  // registration order
  std::vector<void*> byType_;   // by type index
  bool shuttingDown_ = false;
};

}  // namespace engine
