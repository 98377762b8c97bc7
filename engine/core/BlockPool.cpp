/*
 * Slow paths of the block lists: carve() cuts a new block when a size has no freed one, and grow()
 * enlarges the stack of freed addresses when it is full. Chunks of all sizes hang on one linked
 * list, which releaseAll() walks.
 */
#include "engine/core/BlockPool.h"

#include <new>

namespace engine::detail {
namespace {

// Carved at once when a size has no free block.
constexpr std::size_t kChunkBytes = 16 * 1024;

}  // namespace

constinit thread_local FreeLists threadFreeLists;

void* FreeLists::carve(std::size_t cls) {
  Class& c = classes_[cls];
  const std::size_t block = (cls + 1) * kStep;
  if (c.carved == c.carvedEnd) {
    // For cls 2 a block is 48 bytes, so 16384 / 48 gives 341 blocks.
    const std::size_t count = kChunkBytes / block > 0 ? kChunkBytes / block : 1;
    auto* chunk = static_cast<Chunk*>(::operator new(sizeof(Chunk) + block * count));
    chunk->next = chunks_;
    chunks_ = chunk;
    c.carved = reinterpret_cast<unsigned char*>(chunk + 1);
    c.carvedEnd = c.carved + block * count;
  }
  void* p = c.carved;
  c.carved += block;
  return p;
}

bool FreeLists::grow(Class& c) noexcept {
  const std::size_t used = static_cast<std::size_t>(c.top - c.base);
  const std::size_t room = used ? used * 2 : 256;
  auto** stack = static_cast<void**>(::operator new(room * sizeof(void*), std::nothrow));
  // Nothing has changed yet, so the old stack stays valid on failure.
  if (!stack) return false;
  for (std::size_t i = 0; i < used; ++i) stack[i] = c.base[i];
  ::operator delete(c.base);
  c.base = stack;
  c.top = stack + used;
  c.end = stack + room;
  return true;
}

void FreeLists::releaseAll() noexcept {
  while (Chunk* ch = chunks_) {
    chunks_ = ch->next;
    ::operator delete(ch);
  }
  for (Class& c : classes_) {
    ::operator delete(c.base);
    // Also clears carved and carvedEnd, which pointed into the freed chunks.
    c = Class{};
  }
}

}  // namespace engine::detail
