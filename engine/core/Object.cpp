#include "engine/core/Object.h"

namespace engine {
namespace {
int64_t nextId = 1;
}

Object::Object() : life_(std::make_shared<detail::Life>()), id_(nextId++) { life_->object = this; }
Object::Object(const Object&) : Object() {}
Object::~Object() { life_->object = nullptr; }

}  // namespace engine
