/*
 * Gives a component its link to the running engine: enabling, routines and delayed calls are
 * forwarded to Engine and its two schedulers, with the component passed along as owner. Calls by
 * name go through methods_, a small list of pointers to shared entries that bind and bindAll fill
 * and findMethod searches in order. An entry receives the component as an argument, so one entry
 * serves many objects.
 */
#include "engine/core/Component.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/RoutineScheduler.h"

namespace engine {

// Owner, lifecycle marks and counts keep their in-class defaults, so the copy is woken and started
// afresh once attached.
Component::Component(const Component& o) : Object(o), enabled_(o.enabled_), methods_(o.methods_) {}

Component::~Component() = default;

Transform* Component::transform() const { return gameObject_ ? gameObject_->transform() : nullptr; }

const std::string& Component::name() const {
  // Static because a reference is returned and must outlive the call.
  static const std::string none;
  return gameObject_ ? gameObject_->name : none;
}

void Component::setEnabled(bool value) {
  if (enabled_ == value) return;
  // Set before the engine is called: enableComponent returns early while enabled_ is still false.
  enabled_ = value;
  detail::DrawChanges::structureChanged();
  if (!gameObject_ || !Engine::exists()) return;
  if (value)
    Engine::current().enableComponent(this);
  else
    Engine::current().disableComponent(this);
}

bool Component::isActiveAndEnabled() const { return enabled_ && gameObject_ && gameObject_->activeInHierarchy(); }

RoutineHandle Component::startRoutine(Routine routine, const std::string& name) {
  // Only the object's state matters here; a disabled component on an active object can still start
  // routines.
  if (!gameObject_ || !gameObject_->activeInHierarchy()) {
    log::warning("routine " + (name.empty() ? std::string("(unnamed)") : name) + " not started: object " +
                 this->name() + " is inactive");
    return {};
  }
  return RoutineHandle(Engine::current().routines().start(this, std::move(routine), name));
}

RoutineHandle Component::startRoutine(const std::string& name) {
  const NamedMethod* method = findMethod(name);
  if (!method) {
    log::warning("no routine \"" + name + "\" on " + this->name());
    return {};
  }
  // The entry starts the routine itself, so the handle returned is empty even on success; stop it
  // by name.
  method->call(*this, {});
  return {};
}

void Component::stopRoutine(const RoutineHandle& handle) {
  if (handle && Engine::exists()) Engine::current().routines().stop(handle.state().get());
}

void Component::stopRoutine(const std::string& name) {
  if (Engine::exists()) Engine::current().routines().stopNamed(this, name);
}

void Component::stopAllRoutines() {
  if (Engine::exists()) Engine::current().routines().stopAll(this);
}

void Component::invoke(const std::string& method, float delay) {
  // Engine::current() throws when no engine exists, so the delayed-call methods need a live one,
  // unlike the stop methods above.
  Engine::current().invokes().add(this, method, delay, -1);
}

void Component::invokeRepeating(const std::string& method, float delay, float rate) {
  Engine::current().invokes().add(this, method, delay, rate);
}

void Component::cancelInvoke() { Engine::current().invokes().cancel(this); }
void Component::cancelInvoke(const std::string& method) { Engine::current().invokes().cancel(this, method); }
bool Component::isInvoking() const { return Engine::current().invokes().has(this); }
bool Component::isInvoking(const std::string& method) const { return Engine::current().invokes().has(this, method); }

bool Component::callMethod(const std::string& method, const Value& arg) {
  const NamedMethod* found = findMethod(method);
  // An argument of the wrong type is logged inside the entry and still yields true.
  if (!found) return false;
  found->call(*this, arg);  // entries outlive any change the call makes to the table
  return true;
}

bool Component::hasMethod(const std::string& method) const { return findMethod(method) != nullptr; }

const Component::NamedMethod* Component::findMethod(const std::string& name) const {
  for (const NamedMethod* m : methods_)
    if (m->name == name) return m;
  return nullptr;
}

void Component::bind(const NamedMethod* method) {
  for (const NamedMethod*& m : methods_)
    if (m->name == method->name) {
      // Replacing in place keeps names unique, so a later binding of a name wins.
      m = method;
      return;
    }
  if (methods_.empty()) methods_.reserve(8);  // one allocation for the few a class exposes
  methods_.push_back(method);
}

void Component::bindAll(std::span<const NamedMethod* const> table) {
  if (!methods_.empty()) {
    for (const NamedMethod* m : table) bind(m);
    return;
  }
  // A table of 3 reserves 8, leaving room for five later bindings; one of 12 reserves 12.
  methods_.reserve(std::max<size_t>(table.size(), 8));
  methods_.insert(methods_.end(), table.begin(), table.end());
}

void Component::badArgument(Component& c, const std::string& method) {
  log::warning("method \"" + method + "\" on " + c.name() + " called with an argument of the wrong type");
}

}  // namespace engine
