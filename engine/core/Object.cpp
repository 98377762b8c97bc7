#include "engine/core/Object.h"

#include "engine/core/BlockPool.h"

namespace engine {
namespace {
int64_t nextId = 1;

// What a destroyed object's record reads: shared by all of them, so a Ref made from it reads null, and nothing
// is made for an object that had no Ref when it went. Its count starts at one that no handle holds, so it is
// never freed, whatever order the handles of static objects go in.
detail::Life deadLife{nullptr, 1};
}  // namespace

Object::Object() : id_(nextId++) {}
Object::Object(const Object&) : Object() {}
Object::~Object() {
  if (life_ && life_.get() != &deadLife) life_->object = nullptr;
  detail::DrawChanges::structureChanged();
}

void Object::makeLife() const {
  auto* life = new (detail::BlockPool::allocate(sizeof(detail::Life))) detail::Life{const_cast<Object*>(this)};
  life_ = detail::LifeHandle(life);
}

void Object::forgetLife() noexcept {
  if (!life_)
    life_ = detail::LifeHandle(&deadLife);
  else if (life_.get() != &deadLife)
    life_->object = nullptr;
}

void detail::LifeHandle::free(Life* p) noexcept {
  p->~Life();
  BlockPool::deallocate(p, sizeof(Life));
}

void* Object::operator new(std::size_t size) { return detail::BlockPool::allocate(size); }
void Object::operator delete(void* p, std::size_t size) noexcept { detail::BlockPool::deallocate(p, size); }

}  // namespace engine
