#include "engine/core/Object.h"

#include "engine/core/BlockPool.h"

namespace engine {
namespace {
int64_t nextId = 1;
}

Object::Object() : life_(std::allocate_shared<detail::Life>(detail::PoolAllocator<detail::Life>{})), id_(nextId++) {
  life_->object = this;
}
Object::Object(const Object&) : Object() {}
Object::~Object() {
  life_->object = nullptr;
  detail::DrawChanges::structureChanged();
}

void* Object::operator new(std::size_t size) { return detail::BlockPool::allocate(size); }
void Object::operator delete(void* p, std::size_t size) noexcept { detail::BlockPool::deallocate(p, size); }

}  // namespace engine
