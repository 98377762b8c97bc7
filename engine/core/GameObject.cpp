/*
 * Builds scene objects, attaches their components, and carries active changes and named messages
 * along the transform tree. A new object is handed to the current engine first, then its built-in
 * transform goes through the same attach path as other components, which records owner and class
 * number before the engine is told. Whether an object is active in the hierarchy is cached on it,
 * worked out from its own flag and the parent's cached value, and passed down on change. Static
 * lookups scan the engine's object list and find nothing when no engine exists.
 */
#include "engine/core/GameObject.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"

namespace engine {

// Numbers start at 0 and follow the order of first use, so they must not be stored between runs. A
// negative number is left free to mean not attached, as componentAs reads it.
int detail::nextComponentClass() {
  static int next = 0;
  return next++;
}

GameObject::GameObject(const std::string& n) : name(n) {}
GameObject::~GameObject() = default;

GameObject* GameObject::create(const std::string& name) {
  Engine& e = Engine::current();
  // The constructor is private, so make_unique cannot reach it. The engine takes ownership and g
  // is only a borrowed pointer.
  auto* g = e.adoptObject(std::unique_ptr<GameObject>(new GameObject(name)));
  g->scene_ = e.activeSceneId();
  detail::DrawChanges::structureChanged();
  // Room for the transform and the few components most objects get, in one allocation.
  g->components_.reserve(4);
  // This entry holds a transform that lives inside the object; ComponentDelete keeps the
  // unique_ptr from freeing it.
  g->attach(Entry{std::unique_ptr<Component, ComponentDelete>(g->transform_),
                  [](const Component& src) -> std::unique_ptr<Component> {
                    return std::make_unique<Transform>(static_cast<const Transform&>(src));
                  },
                  Overrides{}, detail::componentClassOf<Transform>()});
  return g;
}

void GameObject::ComponentDelete::operator()(Component* c) const noexcept {
  // The address tells the built-in transform apart: it dies as a member, and deleting it would
  // free memory new never returned. The owner is read here, so gameObject_ must be set and the
  // owner's storage still there.
  if (c != &c->gameObject_->ownTransform_) delete c;
}

int GameObject::scene() const {
  // Only the root's scene_ counts; a child's own value may differ after it is moved under another
  // parent.
  const Transform* t = transform_;
  while (t->parent()) t = t->parent();
  return t->gameObject()->scene_;
}

void GameObject::attach(std::unique_ptr<Component> c, Cloner cloner, Overrides o, int cls) {
  // The component belongs to its entry before anything can throw.
  Component* raw = c.get();
  // Set before the entry takes over, because ComponentDelete reads the owner if a later step
  // throws.
  raw->gameObject_ = this;
  attach(Entry{std::unique_ptr<Component, ComponentDelete>(c.release()), cloner, o, cls});
}

void GameObject::attach(Entry&& e) {
  // Taken before the move below, which leaves e.component null.
  Component* raw = e.component.get();
  raw->gameObject_ = this;
  raw->cls_ = e.cls;
  const Overrides o = e.overrides;
  components_.push_back(std::move(e));
  detail::DrawChanges::structureChanged();
  // Told last, when the component is in the list and knows its owner and class.
  Engine::current().componentAttached(raw, o);
}

void GameObject::setActive(bool value) {
  if (activeSelf_ == value) return;
  activeSelf_ = value;
  refreshActiveInHierarchy();
}

void GameObject::refreshActiveInHierarchy() {
  Transform* p = transform_->parent();
  // Uses the parent's cached flag, so parents must be refreshed before children. With activeSelf_
  // true under an inactive parent this gives false, and an unchanged result ends the walk for the
  // whole branch.
  bool now = activeSelf_ && (!p || p->gameObject()->activeInHierarchy_);
  if (now == activeInHierarchy_) return;
  // Stored before the hooks run, so they see the new state and a nested setActive can be noticed.
  activeInHierarchy_ = now;
  detail::DrawChanges::structureChanged();
  applyActiveChange(now);
  // Children may change while their hooks run; walk a copy.
  auto children = transform_->children();
  for (Transform* c : children) c->gameObject()->refreshActiveInHierarchy();
}

void GameObject::applyActiveChange(bool nowActive) {
  if (!Engine::exists()) return;
  Engine& e = Engine::current();
  // Goes by index and rereads the size, since a hook may add components and move the entries.
  for (size_t i = 0; i < components_.size(); ++i) {
    Component* c = components_[i].component.get();
    if (nowActive) {
      e.wake(c);
    } else {
      e.disableComponent(c);
    }
    // The nested call has already done its own pass; going on would give the remaining components
    // an outdated state.
    if (nowActive != activeInHierarchy_) return;  // a hook flipped it back
  }
}

void GameObject::sendMessage(const std::string& method, const Value& arg, bool requireReceiver) {
  bool found = false;
  // The |= does not short-circuit, so later components are called even after one has answered.
  for (size_t i = 0; i < components_.size(); ++i) found |= components_[i].component->callMethod(method, arg);
  if (!found && requireReceiver) log::warning("sendMessage \"" + method + "\" has no receiver on " + name);
}

void GameObject::broadcastMessage(const std::string& method, const Value& arg, bool requireReceiver) {
  // Targets are gathered before any call, so handlers cannot alter the walk; the Ref lets objects
  // that have since gone be skipped.
  std::vector<Ref<GameObject>> targets;
  std::vector<GameObject*> stack{this};
  while (!stack.empty()) {
    GameObject* g = stack.back();
    stack.pop_back();
    // An inactive child drops out with its whole branch, but the starting object is kept even when
    // inactive.
    if (g != this && !g->activeInHierarchy_) continue;
    targets.push_back(g);
    auto& ch = g->transform_->children();
    // Pushed in reverse so the first child is popped first: for children B, C the stack gets C,
    // then B, and B's branch is finished before C.
    for (auto it = ch.rbegin(); it != ch.rend(); ++it) stack.push_back((*it)->gameObject());
  }
  bool found = false;
  for (auto& t : targets)
    if (GameObject* g = t.get())
      for (size_t i = 0; i < g->components_.size(); ++i) found |= g->components_[i].component->callMethod(method, arg);
  if (!found && requireReceiver) log::warning("broadcastMessage \"" + method + "\" has no receiver under " + name);
}

void GameObject::sendMessageUpwards(const std::string& method, const Value& arg, bool requireReceiver) {
  bool found = false;
  for (Transform* t = transform_; t; t = t->parent()) {
    GameObject* g = t->gameObject();
    for (size_t i = 0; i < g->components_.size(); ++i) found |= g->components_[i].component->callMethod(method, arg);
  }
  if (!found && requireReceiver) log::warning("sendMessageUpwards \"" + method + "\" has no receiver from " + name);
}

const std::vector<GameObject*>& GameObject::liveObjects() {
  static const std::vector<GameObject*> none;
  return Engine::exists() ? Engine::current().objects() : none;
}

std::vector<GameObject*> GameObject::allObjects() {
  // Returns a copy, which stays as it is when the engine's list changes later.
  return Engine::exists() ? Engine::current().objects() : std::vector<GameObject*>{};
}

GameObject* GameObject::find(const std::string& nameOrPath) {
  if (!Engine::exists()) return nullptr;
  std::string path = nameOrPath;
  bool rooted = !path.empty() && path[0] == '/';
  if (rooted) path.erase(0, 1);
  auto slash = path.find('/');
  // For "/A/B/C" the head is "A" and the rest "B/C" is looked up below it. Without a slash the
  // head is the whole name. If the rest is not found, the search goes on to the next object named
  // like the head.
  std::string head = path.substr(0, slash);
  for (GameObject* g : Engine::current().objects()) {
    if (!g || g->destroying_ || !g->activeInHierarchy_ || g->name != head) continue;
    if (rooted && g->transform_->parent()) continue;
    if (slash == std::string::npos) return g;
    Transform* t = g->transform_->find(path.substr(slash + 1));
    if (t && t->gameObject()->activeInHierarchy_) return t->gameObject();
  }
  return nullptr;
}

GameObject* GameObject::findWithTag(const std::string& tag) {
  if (!Engine::exists()) return nullptr;
  for (GameObject* g : Engine::current().objects())
    if (g && !g->destroying_ && g->activeInHierarchy_ && g->tag == tag) return g;
  return nullptr;
}

std::vector<GameObject*> GameObject::findGameObjectsWithTag(const std::string& tag) {
  std::vector<GameObject*> out;
  if (!Engine::exists()) return out;
  for (GameObject* g : Engine::current().objects())
    if (g && !g->destroying_ && g->activeInHierarchy_ && g->tag == tag) out.push_back(g);
  return out;
}

void destroy(Object* object, float delay) {
  if (object && Engine::exists()) Engine::current().scheduleDestroy(object, delay);
}

void dontDestroyOnLoad(GameObject* object) {
  if (!object) return;
  Transform* root = object->transform()->root();
  if (root != object->transform()) log::warning("dontDestroyOnLoad applies to root objects; keeping the root of " + object->name);
  // Marking the root is enough for its children, since scene() reads the root's value.
  root->gameObject()->scene_ = -1;
}

}  // namespace engine
