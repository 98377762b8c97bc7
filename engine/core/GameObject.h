#pragma once
// A named object in a scene: a Transform, an active flag, a tag, and components.
#include <memory>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Transform.h"

namespace engine {

class Engine;

namespace detail {
// Component classes get small numbers on first use. Each component keeps its class's number, and each class
// that is looked up by keeps a table of what every number gives (a T or not), so a look-up by type reads a
// table instead of walking the class hierarchy (dynamic_cast) for every component it passes.
int nextComponentClass();
template <class U>
int componentClassOf() {
  static const int id = nextComponentClass();
  return id;
}
template <class T>
class ComponentCast {
 public:
  static T* of(Component* c, int cls) {
    auto& known = table();
    if (static_cast<size_t>(cls) >= known.size()) known.resize(static_cast<size_t>(cls) + 1, kUnknown);
    signed char& k = known[static_cast<size_t>(cls)];
    if (k == kUnknown) k = dynamic_cast<T*>(c) ? kIs : kIsNot;
    if (k == kIsNot) return nullptr;
    if constexpr (requires { static_cast<T*>(std::declval<Component*>()); })
      return static_cast<T*>(c);
    else
      return dynamic_cast<T*>(c);
  }

 private:
  static constexpr signed char kUnknown = -1, kIsNot = 0, kIs = 1;
  // The engine runs on one thread; the table is only read and grown there.
  static std::vector<signed char>& table() {
    static std::vector<signed char> known;
    return known;
  }
};
}  // namespace detail

// The component as a T, or null: dynamic_cast's answer, read from the class table once the component is
// attached to an object.
template <class T>
T* componentAs(Component* c) {
  if (!c) return nullptr;
  if (c->componentClass() < 0) return dynamic_cast<T*>(c);
  return detail::ComponentCast<T>::of(c, c->componentClass());
}

class GameObject final : public Object {
 public:
  // Creates an active object at the root of the active scene.
  static GameObject* create(const std::string& name = "GameObject");
  ~GameObject() override;

  std::string name;
  std::string tag = "Untagged";
  int layer = 0;

  Transform* transform() const { return transform_; }
  bool activeSelf() const { return activeSelf_; }
  bool activeInHierarchy() const { return activeInHierarchy_; }
  void setActive(bool value);
  bool compareTag(const std::string& t) const { return tag == t; }
  // The scene the object belongs to (its root's); -1 for objects kept across scene loads.
  int scene() const;
  // Destroy has been called and the object goes at the end of the frame (or its delay).
  bool isDestroying() const { return destroying_; }

  template <class T, class... A>
  T* addComponent(A&&... args) {
    static_assert(std::is_base_of_v<Component, T>);
    auto c = std::make_unique<T>(std::forward<A>(args)...);
    T* raw = c.get();
    Cloner cloner = nullptr;
    if constexpr (std::is_copy_constructible_v<T>)
      cloner = [](const Component& src) -> std::unique_ptr<Component> {
        return std::make_unique<T>(static_cast<const T&>(src));
      };
    attach(std::move(c), cloner, overrides<T>(), detail::componentClassOf<T>());
    return raw;
  }

  template <class T>
  T* getComponent() const {
    for (auto& e : components_)
      if (auto p = detail::ComponentCast<T>::of(e.component.get(), e.cls)) return p;
    return nullptr;
  }
  template <class T>
  std::vector<T*> getComponents() const {
    std::vector<T*> out;
    for (auto& e : components_)
      if (auto p = detail::ComponentCast<T>::of(e.component.get(), e.cls)) out.push_back(p);
    return out;
  }
  // Self first, then children depth-first; inactive objects only when asked.
  template <class T>
  T* getComponentInChildren(bool includeInactive = false) const {
    if (!includeInactive && !activeInHierarchy_) return nullptr;
    if (T* p = getComponent<T>()) return p;
    for (Transform* c : transform_->children())
      if (T* p = c->gameObject()->getComponentInChildren<T>(includeInactive)) return p;
    return nullptr;
  }
  template <class T>
  std::vector<T*> getComponentsInChildren(bool includeInactive = false) const {
    std::vector<T*> out;
    collectInChildren(out, includeInactive);
    return out;
  }
  // Self first, then each parent up to the root.
  template <class T>
  T* getComponentInParent() const {
    for (const Transform* t = transform_; t; t = t->parent())
      if (T* p = t->gameObject()->getComponent<T>()) return p;
    return nullptr;
  }

  // Calls the named method on every component of this object that has it; warns when none has.
  void sendMessage(const std::string& method, const Value& arg = {}, bool requireReceiver = true);
  // The same on this object and every active child, depth-first.
  void broadcastMessage(const std::string& method, const Value& arg = {}, bool requireReceiver = true);
  // The same on this object and every parent.
  void sendMessageUpwards(const std::string& method, const Value& arg = {}, bool requireReceiver = true);

  // Lookups over the live objects. find and the tag lookups see active objects only, as the engines do.
  static GameObject* find(const std::string& nameOrPath);
  static GameObject* findWithTag(const std::string& tag);
  static std::vector<GameObject*> findGameObjectsWithTag(const std::string& tag);
  template <class T>
  static T* findObjectOfType(bool includeInactive = false) {
    for (GameObject* g : liveObjects())
      if ((includeInactive || g->activeInHierarchy_) && !g->destroying_)
        if (T* p = g->getComponent<T>(); p && (includeInactive || p->enabled())) return p;
    return nullptr;
  }
  template <class T>
  static std::vector<T*> findObjectsOfType(bool includeInactive = false) {
    std::vector<T*> out;
    for (GameObject* g : liveObjects())
      if ((includeInactive || g->activeInHierarchy_) && !g->destroying_)
        for (auto& e : g->components_)
          if (T* p = detail::ComponentCast<T>::of(e.component.get(), e.cls); p && (includeInactive || p->enabled()))
            out.push_back(p);
    return out;
  }
  static std::vector<GameObject*> allObjects();
  // The engine's own list (a null entry for an object freed since the last compaction), for loops that
  // only read; empty without an engine.
  static const std::vector<GameObject*>& liveObjects();

  using Cloner = std::unique_ptr<Component> (*)(const Component&);
  // Which hooks its class has of its own. A component with none of the lifecycle hooks is never woken,
  // enabled or started: nothing of it would run, and only the engine reads those marks.
  struct Overrides {
    bool update = false, lateUpdate = false;
    bool start = false;      // start, update or lateUpdate: it waits for its start
    bool lifecycle = false;  // any of awake, onEnable, start, update, lateUpdate, onDisable, onDestroy
  };
  // Frees a component, except the object's own transform, which lives inside the object.
  struct ComponentDelete {
    void operator()(Component* c) const noexcept;
  };
  struct Entry {
    std::unique_ptr<Component, ComponentDelete> component;
    Cloner cloner;
    Overrides overrides;
    int cls;  // the component's class number (detail::componentClassOf)
  };
  using Entries = detail::PoolVector<Entry>;
  const Entries& componentEntries() const { return components_; }

 private:
  friend class Engine;
  friend class Transform;
  friend class Component;
  friend void dontDestroyOnLoad(GameObject*);
  explicit GameObject(const std::string& n);

  // A member pointer of an overriding class has another type than the base's; a hook this class cannot name
  // (not public in T) counts as its own.
#define MATCH3_OWN_HOOK(hook)                                                       \
  [] {                                                                              \
    if constexpr (requires { &T::hook; })                                           \
      return !std::is_same_v<decltype(&T::hook), decltype(&Component::hook)>;      \
    else                                                                            \
      return true;                                                                  \
  }()
  template <class T>
  static constexpr Overrides overrides() {
    constexpr bool update = MATCH3_OWN_HOOK(update), lateUpdate = MATCH3_OWN_HOOK(lateUpdate),
                   start = MATCH3_OWN_HOOK(start);
    constexpr bool others = MATCH3_OWN_HOOK(awake) || MATCH3_OWN_HOOK(onEnable) || MATCH3_OWN_HOOK(onDisable) ||
                            MATCH3_OWN_HOOK(onDestroy);
    return {update, lateUpdate, start || update || lateUpdate, others || start || update || lateUpdate};
  }
#undef MATCH3_OWN_HOOK
  void attach(std::unique_ptr<Component> c, Cloner cloner, Overrides o, int cls);
  void attach(Entry&& e);
  void refreshActiveInHierarchy();
  void applyActiveChange(bool nowActive);
  template <class T>
  void collectInChildren(std::vector<T*>& out, bool includeInactive) const {
    if (!includeInactive && !activeInHierarchy_) return;
    for (auto& e : components_)
      if (auto p = detail::ComponentCast<T>::of(e.component.get(), e.cls)) out.push_back(p);
    for (Transform* c : transform_->children()) c->gameObject()->collectInChildren(out, includeInactive);
  }

  // Made with the object, in its block: every object has one. Declared before the components so that it is
  // still there while they are freed.
  Transform ownTransform_;
  Entries components_;
  Transform* transform_ = &ownTransform_;
  bool activeSelf_ = true;
  bool activeInHierarchy_ = true;
  bool destroying_ = false;
  bool dying_ = false;  // in the batch Engine::destroyNow is freeing
  int scene_ = 0;
};

// Destroys an object (and its children) or a component at the end of the frame, or after a delay.
void destroy(Object* object, float delay = 0);
inline void destroy(GameObject* object, float delay = 0) { destroy(static_cast<Object*>(object), delay); }
// Keeps a root object (with its children) alive across scene loads.
void dontDestroyOnLoad(GameObject* object);
// Shows or hides the object a reference holds; nothing when it is unset or gone.
inline void setActive(const Ref<GameObject>& object, bool active) {
  if (GameObject* g = object.get()) g->setActive(active);
}

}  // namespace engine
