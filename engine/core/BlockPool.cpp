#include "engine/core/BlockPool.h"

#include <new>

namespace engine::detail {
namespace {

// Carved at once when a size has no free block.
constexpr std::size_t kChunkBytes = 16 * 1024;

thread_local FreeLists threadLists;

}  // namespace

void FreeLists::refill(std::size_t cls) {
  const std::size_t block = (cls + 1) * kStep;
  const std::size_t count = kChunkBytes / block > 0 ? kChunkBytes / block : 1;
  auto* chunk = static_cast<Chunk*>(::operator new(sizeof(Chunk) + block * count));
  chunk->next = chunks_;
  chunks_ = chunk;
  auto* blocks = reinterpret_cast<unsigned char*>(chunk + 1);
  for (std::size_t i = count; i-- > 0;) {
    auto* b = reinterpret_cast<Block*>(blocks + i * block);
    b->next = free_[cls];
    free_[cls] = b;
  }
}

void* FreeLists::take(std::size_t size) {
  const std::size_t cls = classOf(size);
  if (!free_[cls]) refill(cls);
  Block* b = free_[cls];
  free_[cls] = b->next;
  return b;
}

void FreeLists::give(void* p, std::size_t size) noexcept {
  const std::size_t cls = classOf(size);
  auto* b = static_cast<Block*>(p);
  b->next = free_[cls];
  free_[cls] = b;
}

void FreeLists::releaseAll() noexcept {
  while (Chunk* c = chunks_) {
    chunks_ = c->next;
    ::operator delete(c);
  }
  for (Block*& list : free_) list = nullptr;
}

void* BlockPool::allocate(std::size_t size) {
  if (!enabled() || size > FreeLists::kMaxBlock) return ::operator new(size);
  return threadLists.take(size);
}

void BlockPool::deallocate(void* p, std::size_t size) noexcept {
  if (!p) return;
  if (!enabled() || size > FreeLists::kMaxBlock)
    ::operator delete(p, size);
  else
    threadLists.give(p, size);
}

}  // namespace engine::detail
