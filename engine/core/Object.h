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
  // Handles that hold it. A plain count: engine objects and their handles live on the main thread only, and a
  // scene copies handles by the thousand, so an atomic count would cost every copy for nothing.
  uint32_t holders = 0;
};

// A counted handle to a Life; the record goes back to its pool with its last handle.
class LifeHandle {
 public:
  LifeHandle() = default;
  explicit LifeHandle(Life* p) noexcept : p_(p) { hold(); }
  LifeHandle(const LifeHandle& o) noexcept : p_(o.p_) { hold(); }
  LifeHandle(LifeHandle&& o) noexcept : p_(o.p_) { o.p_ = nullptr; }
  LifeHandle& operator=(const LifeHandle& o) noexcept {
    if (o.p_) ++o.p_->holders;  // before the release, so that assigning a handle to itself keeps the record
    release();
    p_ = o.p_;
    return *this;
  }
  LifeHandle& operator=(LifeHandle&& o) noexcept {
    if (this != &o) {
      release();
      p_ = o.p_;
      o.p_ = nullptr;
    }
    return *this;
  }
  ~LifeHandle() { release(); }

  Life* get() const { return p_; }
  Life* operator->() const { return p_; }
  explicit operator bool() const { return p_ != nullptr; }
  void reset() noexcept {
    release();
    p_ = nullptr;
  }

 private:
  void hold() noexcept {
    if (p_) ++p_->holders;
  }
  void release() noexcept {
    if (p_ && --p_->holders == 0) free(p_);
  }
  static void free(Life* p) noexcept;
  Life* p_ = nullptr;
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
  const detail::LifeHandle& life() const {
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
  mutable detail::LifeHandle life_;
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
  detail::LifeHandle life_;
  T* ptr_ = nullptr;
};

}  // namespace engine
