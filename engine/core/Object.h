#pragma once
// Base of game objects and components, and the weak handle that reads null once its target is gone.
#include <cstdint>
#include <cstddef>
#include <memory>
#include <new>
#include <stdexcept>

namespace engine {

class Object;

namespace detail {
// Shared between an object and every Ref to it; cleared when the object is destroyed.
struct Life {
  Object* object = nullptr;
};

// Counters of the changes a frame's drawing depends on, so that the draw list can tell a frame in which nothing
// it shows changed from one that needs its items made again. `structure` moves whenever objects or components
// come or go, are shown, hidden, enabled or disabled, change parents or sibling order, or a sorting layer
// changes: the draw list rebuilds whole then. `clock` stamps each transform change (Transform::movedSince).
struct DrawChanges {
  static inline uint64_t structure = 1;
  static inline uint64_t clock = 1;
  static void structureChanged() { ++structure; }
  static uint64_t tick() { return ++clock; }
};
}  // namespace detail

class Object {
 public:
  Object();
  // A copy is a new object: it gets its own identity.
  Object(const Object&);
  Object& operator=(const Object&) = delete;
  virtual ~Object();

  int64_t instanceId() const { return id_; }

  // Objects and components come from recycled blocks (BlockPool): scenes make and free thousands at a time.
  // The virtual destructor hands the sized delete the size of the whole object.
  static void* operator new(std::size_t size);
  static void operator delete(void* p, std::size_t size) noexcept;
  // Over-aligned kinds keep the general allocator.
  static void* operator new(std::size_t size, std::align_val_t align) { return ::operator new(size, align); }
  static void operator delete(void* p, std::size_t size, std::align_val_t align) noexcept {
    ::operator delete(p, size, align);
  }
  // The record its Refs share, made when the first is asked for: most objects of a scene are never held by
  // one. Asked for once the object is destroyed, it is one that reads null.
  const std::shared_ptr<detail::Life>& life() const {
    if (!life_) [[unlikely]]
      makeLife();
    return life_;
  }

 protected:
  // Called when the object is really destroyed: every Ref to it reads null from now on.
  void markDead() {
    forgetLife();
    detail::DrawChanges::structureChanged();
  }

 private:
  void makeLife() const;
  void forgetLife() noexcept;
  mutable std::shared_ptr<detail::Life> life_;
  int64_t id_;
};

// A weak handle to an engine object. Code that keeps an object across frames holds a Ref, never a raw
// pointer: once the object is destroyed the Ref reads as null.
template <class T>
class Ref {
 public:
  Ref() = default;
  Ref(std::nullptr_t) {}
  Ref(T* p) : ptr_(p) {
    if (p) life_ = static_cast<const Object*>(p)->life();
  }
  template <class U, class = std::enable_if_t<std::is_convertible_v<U*, T*>>>
  Ref(const Ref<U>& o) : Ref(o.get()) {}

  T* get() const { return life_ && life_->object ? ptr_ : nullptr; }
  T* operator->() const {
    T* p = get();
    if (!p) throw std::logic_error("access through a null or destroyed engine::Ref");
    return p;
  }
  T& operator*() const { return *operator->(); }
  explicit operator bool() const { return get() != nullptr; }
  void reset() { life_.reset(); ptr_ = nullptr; }

  friend bool operator==(const Ref& a, const Ref& b) { return a.get() == b.get(); }
  friend bool operator==(const Ref& a, const T* b) { return a.get() == b; }
  friend bool operator==(const Ref& a, std::nullptr_t) { return a.get() == nullptr; }

 private:
  std::shared_ptr<detail::Life> life_;
  T* ptr_ = nullptr;
};

}  // namespace engine
