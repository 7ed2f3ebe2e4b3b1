#pragma once
// Segments are large (their fields, and the bits of their last decode) and a section makes four
// of them for every string: the memory of a destroyed segment is kept on its thread for the next
// one, instead of going back to the general allocator each time.
#include <cstddef>
#include <new>

namespace brisvane::gpp {

template <typename T>
class RecycledAllocation {
 public:
  static void* operator new(std::size_t size) {
    Cache& cache = ThreadCache();
    if (size == sizeof(T) && cache.count > 0) return cache.blocks[--cache.count];
    return ::operator new(size);
  }
  static void operator delete(void* block, std::size_t size) {
    Cache& cache = ThreadCache();
    if (size == sizeof(T) && cache.count < kKept) {
      cache.blocks[cache.count++] = block;
      return;
    }
    ::operator delete(block);
  }

 private:
  // A few sections alive at once on one thread still recycle; more go to the allocator.
  static constexpr int kKept = 4;
  struct Cache {
    void* blocks[kKept];
    int count = 0;
    ~Cache() {
      for (int i = 0; i < count; ++i) ::operator delete(blocks[i]);
    }
  };
  static Cache& ThreadCache() {
    thread_local Cache cache;
    return cache;
  }
};

}  // namespace brisvane::gpp
