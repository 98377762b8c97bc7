/*
 * Maps each event type to a list of objects and method names, and delivers an event by sending
 * that method to each live, active object. Listeners are held by weak check, not ownership:
 * entries are matched by instance number, and those whose object is gone are skipped on dispatch
 * and swept out after a scene load. With the singleton switch on, the first manager persists and
 * later ones destroy themselves.
 */
#include "shell/services/EventManager.h"

#include <algorithm>

#include "engine/core/Application.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"

namespace {
std::string idOf(const engine::GameObject* g) { return std::to_string(g->instanceId()); }
}  // namespace

void EventManager::warn(const std::string& text) const {
  if (allowWarningOutputs) engine::log::warning(text);
}

void EventManager::awake() {
  // A duplicate leaves before it touches instance or subscribes, so the first manager stays
  // registered. With allowSingleton off, neither branch runs: the newest manager becomes instance
  // and is not made persistent here.
  if (_created && allowSingleton) {
    if (EventManager* first = instance.get(); !first || first->allowWarningOutputs)
      engine::log::warning("Only a single instance of " + gameObject()->name + " should exists!");
    engine::destroy(gameObject());
    return;
  }
  if (!_created && allowSingleton) {
    engine::dontDestroyOnLoad(gameObject());
    _created = true;
  }
  instance = this;
  // The key holds this object's instance number, so several managers can subscribe side by side
  // and onDestroy removes just its own handler. That removal matters because the lambda captures
  // this.
  engine::Engine::current().sceneLoaded.add("EventManager" + idOf(gameObject()), [this](const std::string&) {
    if (allowAutoCleanUp) cleanUp();
  });
  engine::Application::quitting.add("EventManager" + idOf(gameObject()), [this] { _listeners.clear(); });
}

void EventManager::onDestroy() {
  if (engine::Engine::exists()) engine::Engine::current().sceneLoaded.remove("EventManager" + idOf(gameObject()));
  engine::Application::quitting.remove("EventManager" + idOf(gameObject()));
  if (instance.get() == this) instance = nullptr;
}

bool EventManager::addEventListener(const std::string& eventType, engine::GameObject* listener, const std::string& function) {
  if (eventType.empty() || !listener) {
    warn("Event Manager: AddListener failed due to no listener or event name specified.");
    return false;
  }
  recordEvent(eventType);
  return recordListener(eventType, listener, function);
}

bool EventManager::recordEvent(const std::string& eventType) {
  // try_emplace leaves an existing list untouched, so recording a known type again loses no
  // listeners.
  _listeners.try_emplace(eventType);
  return true;
}

bool EventManager::recordListener(const std::string& eventType, engine::GameObject* listener, const std::string& function) {
  auto& list = _listeners[eventType];
  const std::string id = idOf(listener);
  // One entry per object and type: a second sign-up with another method name is refused too, and
  // the first method stays.
  if (std::any_of(list.begin(), list.end(), [&](const EventListener& e) { return e.name == id; })) {
    warn("Event Manager: Listener: " + listener->name + " is already in list for event: " + eventType);
    return false;
  }
  list.push_back({id, listener, function});
  return true;
}

bool EventManager::removeEventListener(const std::string& eventType, engine::GameObject* listener) {
  auto it = _listeners.find(eventType);
  if (it == _listeners.end() || !listener) return false;
  const std::string id = idOf(listener);
  auto& list = it->second;
  auto hit = std::find_if(list.begin(), list.end(), [&](const EventListener& e) { return e.name == id; });
  if (hit == list.end()) return false;
  list.erase(hit);
  return true;
}

bool EventManager::removeAllEventListeners(engine::GameObject* listener) {
  if (!listener) return false;
  const std::string id = idOf(listener);
  // Event types stay recorded even when their lists become empty. Entries whose object is already
  // gone are left for cleanUp().
  for (auto& [type, list] : _listeners)
    std::erase_if(list, [&](const EventListener& e) { return e.listener && e.name == id; });
  return true;
}

bool EventManager::dispatchEvent(const CustomEvent& evt) {
  // A recorded type with an empty list passes this test and is dispatched to nobody without the
  // warning.
  auto it = _listeners.find(evt.type);
  if (it == _listeners.end()) {
    warn("Event Manager: Event \"" + evt.type + "\" triggered has no listeners!");
    return false;
  }
  // A listener may sign up or leave while the event is delivered: deliver to the list as it was.
  const std::vector<EventListener> list = it->second;
  if (allowDebugOutputs)
    engine::log::info("Event Manager: Event " + evt.type + " dispatched to " + std::to_string(list.size()) +
                      (list.size() == 1 ? " listener." : " listeners."));
  // The reference is tested at delivery, so an object destroyed by an earlier listener is skipped.
  // One that merely signed off during this dispatch still receives the event, because the copy
  // holds it.
  for (const EventListener& e : list)
    if (engine::GameObject* g = e.listener.get(); g && g->activeSelf())
      g->sendMessage(e.function, engine::Value(&evt), false);
  return false;
}

bool EventManager::checkForEvent(const std::string& eventType) const { return _listeners.count(eventType) > 0; }

bool EventManager::checkForListener(const std::string& eventType, engine::GameObject* listener) {
  // Asking also records the type, so checkForEvent() answers true for it afterwards.
  recordEvent(eventType);
  if (!listener) return false;
  const std::string id = idOf(listener);
  const auto& list = _listeners[eventType];
  return std::any_of(list.begin(), list.end(), [&](const EventListener& e) { return e.name == id; });
}

// Drops the type together with its listeners; false when it was not recorded.
bool EventManager::deleteEvent(const std::string& eventType) { return _listeners.erase(eventType) > 0; }

void EventManager::cleanUp() {
  for (auto& [type, list] : _listeners) std::erase_if(list, [](const EventListener& e) { return !e.listener; });
}

void EventManager::resetStatics() {
  instance = nullptr;
  _created = false;
}
