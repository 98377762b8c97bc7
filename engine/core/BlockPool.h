#pragma once
// Recycled memory for engine objects. A scene is built of thousands of small objects and components, and the
// next scene is built just after the last one's are freed: the general allocator hands most of them out
// through its slow paths, this keeps every freed block on a list by size and hands it straight back.
//
// Blocks come in sizes of 16-byte steps up to kMaxBlock and are carved from chunks that are never returned;
// larger requests go to the general allocator. Each thread keeps its own lists, so a block freed on another
// thread simply joins that thread's list.
//
// A free block is never read to hand it out: the free blocks of a size are a stack of their addresses, and a
// new chunk is handed out in address order as it is carved. A list threaded through the blocks would load
// the next link from a block that has long left the cache, once for every object a scene makes.
#include <cstddef>
#include <memory>
#include <utility>
#include <vector>

#include <new>

namespace engine::detail {

// The lists of free blocks by size. Plain pointers only, so a thread's lists need no destructor at thread or
// program exit (blocks may still be freed then); their stacks, like the chunks, last as long as the thread.
class FreeLists {
 public:
  static constexpr std::size_t kStep = 16;
  static constexpr std::size_t kMaxBlock = 1024;

  // A block of at least `size` bytes (at most kMaxBlock), aligned to 16.
  void* take(std::size_t size) {
    const std::size_t cls = classOf(size);
    Class& c = classes_[cls];
    if (c.top != c.base) [[likely]]
      return *--c.top;
    return carve(cls);
  }
  // A block from take with the same size.
  void give(void* p, std::size_t size) noexcept {
    Class& c = classes_[classOf(size)];
    if (c.top == c.end) [[unlikely]] {
      // Without room for its address the block is left out: lost, never handed out twice.
      if (!grow(c)) return;
    }
    *c.top++ = p;
  }
  // Frees every chunk; no block taken may be in use. The lists of a thread never do this (objects may be freed
  // after its end), only lists made for a while.
  void releaseAll() noexcept;

 private:
  // Each chunk starts with a link to the one carved before it (16 bytes, so its blocks stay aligned).
  struct alignas(16) Chunk {
    Chunk* next;
  };
  // One size's free blocks (a stack of addresses, the last freed on top) and the part of its newest chunk not
  // handed out yet.
  struct Class {
    void** top = nullptr;
    void** base = nullptr;
    void** end = nullptr;
    unsigned char* carved = nullptr;
    unsigned char* carvedEnd = nullptr;
  };
  static constexpr std::size_t kClasses = kMaxBlock / kStep;
  static std::size_t classOf(std::size_t size) { return size == 0 ? 0 : (size - 1) / kStep; }
  // The slow paths, kept out of line so that taking and giving a block stay a few instructions.
  [[gnu::noinline]] void* carve(std::size_t cls);
  [[gnu::noinline]] bool grow(Class& c) noexcept;
  Class classes_[kClasses] = {};
  Chunk* chunks_ = nullptr;
};

// The calling thread's lists.
extern constinit thread_local FreeLists threadFreeLists;

class BlockPool {
 public:
  // Any size; the larger ones go to the general allocator.
  static void* allocate(std::size_t size) {
    if (!enabled() || size > FreeLists::kMaxBlock) return ::operator new(size);
    return threadFreeLists.take(size);
  }
  static void deallocate(void* p, std::size_t size) noexcept {
    if (!p) return;
    if (!enabled() || size > FreeLists::kMaxBlock)
      ::operator delete(p, size);
    else
      threadFreeLists.give(p, size);
  }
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

// A vector whose room comes from the pool: the small lists every object and component keeps (components,
// children, methods by name) cost a block from a warm list instead of a call to the general allocator.
template <class T>
using PoolVector = std::vector<T, PoolAllocator<T>>;

// std::make_shared with the object and its control block in one block from the pool.
template <class T, class... Args>
std::shared_ptr<T> makePooled(Args&&... args) {
  return std::allocate_shared<T>(PoolAllocator<T>{}, std::forward<Args>(args)...);
}

}  // namespace engine::detail
