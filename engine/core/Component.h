#pragma once
// Behaviour attached to a GameObject: lifecycle hooks, routines, and methods callable by name.
#include <functional>
#include <span>
#include <string>
#include <memory>
#include <vector>

#include "engine/core/BlockPool.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "engine/core/Value.h"

namespace engine {

class Collider2D;
class GameObject;
class Transform;
namespace detail {
class RoutineScheduler;
class InvokeScheduler;
}  // namespace detail

class Component : public Object {
 public:
  Component() = default;
  // A copy (made by instantiate) belongs to no object yet and has no routines or pending calls.
  Component(const Component& o);
  ~Component() override;

  GameObject* gameObject() const { return gameObject_; }
  Transform* transform() const;
  const std::string& name() const;

  // Lifecycle hooks, called by the engine.
  virtual void awake() {}
  virtual void onEnable() {}
  virtual void start() {}
  virtual void update() {}
  virtual void lateUpdate() {}
  virtual void onDisable() {}
  virtual void onDestroy() {}
  // Pointer events on this object's collider.
  virtual void onMouseDown() {}
  virtual void onMouseUp() {}
  virtual void onMouseUpAsButton() {}
  virtual void onMouseEnter() {}
  virtual void onMouseExit() {}
  virtual void onMouseDrag() {}
  // 2D trigger contacts (Physics2DSystem): `other` is the collider of the other object in the contact.
  virtual void onTriggerEnter2D(Collider2D* other) { (void)other; }
  virtual void onTriggerExit2D(Collider2D* other) { (void)other; }

  bool enabled() const { return enabled_; }
  void setEnabled(bool value);
  // Its class number once attached to an object, else -1 (see engine::componentAs).
  int componentClass() const { return cls_; }
  // Enabled, and its object active in the hierarchy.
  bool isActiveAndEnabled() const;

  // Routines. Starting one on an inactive object logs a warning and does nothing, as the engines do.
  RoutineHandle startRoutine(Routine routine, const std::string& name = "");
  // Starts the routine exposed under that name (exposeRoutine); stopRoutine(name) stops it again.
  RoutineHandle startRoutine(const std::string& name);
  void stopRoutine(const RoutineHandle& handle);
  void stopRoutine(const std::string& name);
  void stopAllRoutines();

  // Calls by method name.
  void invoke(const std::string& method, float delay);
  void invokeRepeating(const std::string& method, float delay, float rate);
  void cancelInvoke();
  void cancelInvoke(const std::string& method);
  bool isInvoking() const;
  bool isInvoking(const std::string& method) const;
  // True when the method was found and called.
  bool callMethod(const std::string& method, const Value& arg = {});
  bool hasMethod(const std::string& method) const;

  using Method = std::function<void(Component&, const Value&)>;
  // A method by name, made once for its class and name and shared by every component that exposes it.
  struct NamedMethod {
    std::string name;
    Method call;
  };

 protected:
  // Registers a method by name (again: replaces it). The table holds no pointer to this object, so copies
  // stay correct; its entries are made once a class, so a component exposing its methods costs a few
  // pointers, not a map and a function object each.
  // `fn`: a member function taking nothing or one argument (see methodOf).
  template <class Fn>
  void expose(const std::string& method, Fn fn) {
    bind(methodOf(method, fn));
  }
  // A routine by name: calling it starts the routine on this component (see routineOf).
  template <class Fn>
  void exposeRoutine(const std::string& method, Fn fn) {
    bind(routineOf(method, fn));
  }
  // The shared entries expose and exposeRoutine bind, for a class to keep in a table of its own.
  template <class T>
  static const NamedMethod* methodOf(const std::string& method, void (T::*fn)()) {
    return shared(method, fn, [fn](const std::string&) -> Method {
      return [fn](Component& c, const Value&) { (static_cast<T&>(c).*fn)(); };
    });
  }
  template <class T, class A>
  static const NamedMethod* methodOf(const std::string& method, void (T::*fn)(A)) {
    using Arg = std::remove_cvref_t<A>;
    return shared(method, fn, [fn](const std::string& name) -> Method {
      return [fn, name](Component& c, const Value& v) {
        auto a = valueAs<Arg>(v);
        if (!a) return badArgument(c, name);
        (static_cast<T&>(c).*fn)(*a);
      };
    });
  }
  template <class T>
  static const NamedMethod* routineOf(const std::string& method, Routine (T::*fn)()) {
    return shared(method, fn, [fn](const std::string& name) -> Method {
      return [fn, name](Component& c, const Value&) { c.startRoutine((static_cast<T&>(c).*fn)(), name); };
    });
  }
  template <class T, class A>
  static const NamedMethod* routineOf(const std::string& method, Routine (T::*fn)(A)) {
    using Arg = std::remove_cvref_t<A>;
    return shared(method, fn, [fn](const std::string& name) -> Method {
      return [fn, name](Component& c, const Value& v) {
        auto a = valueAs<Arg>(v);
        if (!a) return badArgument(c, name);
        c.startRoutine((static_cast<T&>(c).*fn)(*a), name);
      };
    });
  }
  // Binds a table of entries (of distinct names) at once, as exposing each in turn would: for a class with
  // many objects, which keeps its table made once, so that each object is spared the look-ups.
  void bindAll(std::span<const NamedMethod* const> table);

 private:
  friend class GameObject;
  friend class Engine;
  friend class detail::RoutineScheduler;
  friend class detail::InvokeScheduler;
  static void badArgument(Component& c, const std::string& method);
  // The entry for this name and member function, made on first use and kept for the run (one list for each
  // member function type; the engine makes components on one thread).
  template <class Fn, class Make>
  static const NamedMethod* shared(const std::string& name, Fn fn, Make make) {
    struct Entry {
      Fn fn;
      NamedMethod method;
    };
    static std::vector<std::unique_ptr<Entry>> made;
    for (const auto& e : made)
      if (e->fn == fn && e->method.name == name) return &e->method;
    made.push_back(std::make_unique<Entry>(Entry{fn, NamedMethod{name, make(name)}}));
    return &made.back()->method;
  }
  void bind(const NamedMethod* method);
  const NamedMethod* findMethod(const std::string& name) const;

  GameObject* gameObject_ = nullptr;
  bool enabled_ = true;
  // Engine bookkeeping.
  bool awoken_ = false;
  bool enableCalled_ = false;  // onEnable ran and onDisable has not since
  bool started_ = false;
  bool startQueued_ = false;
  bool destroying_ = false;
  bool lifecycle_ = true;    // its class has lifecycle hooks (GameObject::Overrides): it is woken
  bool queuesStart_ = true;  // its class has start or updates: it waits for its start once enabled
  int cls_ = -1;  // its class number once attached (detail::componentClassOf)
  // It is on the list of the open build (Engine::pendingWake_) while this equals the engine's count of lists
  // taken; taking the list moves the count on, which clears every mark at once.
  unsigned pendingWakeMark_ = 0;
  // Unfinished routines and listed calls by name it owns, so stopping or cancelling those of a component that
  // has none (most of them, when a batch of objects goes) skips the walk over every routine and call.
  int routinesOwned_ = 0;
  int callsOwned_ = 0;
  detail::PoolVector<const NamedMethod*> methods_;
};

}  // namespace engine
