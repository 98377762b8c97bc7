#include "engine/core/Object.h"

#include "engine/core/BlockPool.h"

namespace engine {
namespace {
int64_t nextId = 1;

// What a destroyed object's record reads: shared by all of them without a count (an empty owner), so a Ref
// or weak handle made from it reads null, and nothing is made for an object that had no Ref when it went.
detail::Life deadLife;
}  // namespace

Object::Object() : id_(nextId++) {}
Object::Object(const Object&) : Object() {}
Object::~Object() {
  if (life_ && life_.get() != &deadLife) life_->object = nullptr;
  detail::DrawChanges::structureChanged();
}

void Object::makeLife() const {
  life_ = std::allocate_shared<detail::Life>(detail::PoolAllocator<detail::Life>{});
  life_->object = const_cast<Object*>(this);
}

void Object::forgetLife() noexcept {
  if (!life_)
    life_ = std::shared_ptr<detail::Life>(std::shared_ptr<detail::Life>(), &deadLife);
  else if (life_.get() != &deadLife)
    life_->object = nullptr;
}

void* Object::operator new(std::size_t size) { return detail::BlockPool::allocate(size); }
void Object::operator delete(void* p, std::size_t size) noexcept { detail::BlockPool::deallocate(p, size); }

}  // namespace engine
