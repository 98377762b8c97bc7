#pragma once
// Recycled memory for engine objects. A scene is built of thousands of small objects and components, and the
// next scene is built just after the last one's are freed: the general allocator hands most of them out
// through its slow paths, this keeps every freed block on a list by size and hands it straight back.
//
// Blocks come in sizes of 16-byte steps up to kMaxBlock and are carved from chunks that are never returned;
// larger requests go to the general allocator. Each thread keeps its own lists, so a block freed on another
// thread simply joins that thread's list.
#include <cstddef>

namespace engine::detail {

// The lists of free blocks by size. Plain pointers only, so a thread's lists need no destructor at thread or
// program exit (blocks may still be freed then).
class FreeLists {
 public:
  static constexpr std::size_t kStep = 16;
  static constexpr std::size_t kMaxBlock = 1024;

  // A block of at least `size` bytes (at most kMaxBlock), aligned to 16.
  void* take(std::size_t size);
  // A block from take with the same size.
  void give(void* p, std::size_t size) noexcept;
  // Frees every chunk; no block taken may be in use. The lists of a thread never do this (objects may be freed
  // after its end), only lists made for a while.
  void releaseAll() noexcept;

 private:
  struct Block {
    Block* next;
  };
  // Each chunk starts with a link to the one carved before it (16 bytes, so its blocks stay aligned).
  struct alignas(16) Chunk {
    Chunk* next;
  };
  static constexpr std::size_t kClasses = kMaxBlock / kStep;
  static std::size_t classOf(std::size_t size) { return size == 0 ? 0 : (size - 1) / kStep; }
  void refill(std::size_t cls);
  Block* free_[kClasses] = {};
  Chunk* chunks_ = nullptr;
};

class BlockPool {
 public:
  // Any size; the larger ones go to the general allocator.
  static void* allocate(std::size_t size);
  static void deallocate(void* p, std::size_t size) noexcept;
  // Whether objects go through the lists in this build: not under the address sanitizer, which has to see each
  // allocation and free to catch a use after free.
  static constexpr bool enabled() {
#if defined(__SANITIZE_ADDRESS__)
    return false;
#else
    return true;
#endif
  }
};

// For std::allocate_shared: the control block and its object from the pool.
template <class T>
struct PoolAllocator {
  using value_type = T;
  PoolAllocator() = default;
  template <class U>
  PoolAllocator(const PoolAllocator<U>&) noexcept {}
  T* allocate(std::size_t n) { return static_cast<T*>(BlockPool::allocate(n * sizeof(T))); }
  void deallocate(T* p, std::size_t n) noexcept { BlockPool::deallocate(p, n * sizeof(T)); }
  template <class U>
  bool operator==(const PoolAllocator<U>&) const noexcept {
    return true;
  }
};

}  // namespace engine::detail
