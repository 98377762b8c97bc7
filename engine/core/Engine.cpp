#include "engine/core/Engine.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/RoutineScheduler.h"
#include "engine/core/Time.h"
#include "engine/prefs/PlayerPrefs.h"

namespace engine {

Engine* Engine::current_ = nullptr;

int detail::nextSystemSlot() {
  static int next = 0;
  return next++;
}

Engine::Engine()
    : routines_(std::make_unique<detail::RoutineScheduler>()), invokes_(std::make_unique<detail::InvokeScheduler>()) {
  if (current_) throw std::logic_error("only one engine::Engine may exist at a time");
  current_ = this;
  Time::reset();
  // A level's scene makes about four hundred objects and three times as many components in one build: the
  // lists it fills have their room from the start, not through a dozen growth steps and copies.
  constexpr size_t kSceneObjects = 1024;
  owned_.reserve(kSceneObjects);
  objectList_.reserve(kSceneObjects);
  pendingWake_.reserve(2 * kSceneObjects);
  waking_.reserve(2 * kSceneObjects);
}

Engine::~Engine() {
  routines_->clear();
  invokes_->clear();
  // Destroy every object with its hooks, so components can release what they hold.
  std::vector<Object*> roots;
  for (GameObject* g : objectList_)
    if (g && !g->transform()->parent()) roots.push_back(g);
  destroyNow(roots);
  routines_->clear();
  systemSlots_.clear();
  systems_.clear();
  phases_.clear();
  owned_.clear();
  current_ = nullptr;
}

Engine& Engine::current() {
  if (!current_) throw std::logic_error("no engine::Engine exists");
  return *current_;
}

bool Engine::exists() { return current_ != nullptr; }

// ---- frame ----

void Engine::step(float dt) {
  // What the frame changes in the preferences reaches the disk in one transaction when it ends.
  const PlayerPrefs::Batch frameChanges;
  if (dt < 0) dt = 0;
  ++Time::frameCount;
  Time::unscaledDeltaTime = dt;
  Time::unscaledTime += dt;
  Time::deltaTime = dt * Time::timeScale;
  Time::time += Time::deltaTime;

  runPhase(Phase::Input);
  runStarts();
  runUpdates(false);
  routines_->resumeDue();
  invokes_->runDue();
  runPhase(Phase::Tweens);
  runPhase(Phase::Animators);
  runUpdates(true);
  routines_->resumeEndOfFrame();
  processDestroys();
  processSceneChange();
  if (needsCompact_) compact();
  runPhase(Phase::Draw);
}

void Engine::runPhase(Phase phase) {
  // A system may be made while another runs: walk by index, the list may grow.
  auto& list = phases_[phase];
  for (size_t i = 0; i < list.size(); ++i) list[i]->onFrame();
}

void Engine::runStarts() {
  // Components made by a start hook start in the same pass. The two lists trade their room each round, and
  // keep it for the frames to come (a pass opened by a hook meanwhile has its own).
  std::vector<Component*> queue = std::move(starting_);
  for (int round = 0; round < 100 && !startQueue_.empty(); ++round) {
    queue.clear();
    queue.swap(startQueue_);
    for (Component* c : queue) {
      c->startQueued_ = false;
      if (c->started_ || c->destroying_ || !c->enableCalled_) continue;
      c->started_ = true;
      c->start();
    }
  }
  queue.clear();
  starting_ = std::move(queue);
}

void Engine::runUpdates(bool late) {
  auto& list = late ? lateUpdaters_ : updaters_;
  const size_t n = list.size();
  for (size_t i = 0; i < n; ++i) {
    Component* c = list[i];
    if (!c || !c->started_ || !c->enableCalled_) continue;
    if (late)
      c->lateUpdate();
    else
      c->update();
  }
}

// ---- lifecycle ----

GameObject* Engine::adoptObject(std::unique_ptr<GameObject> object) {
  GameObject* g = object.get();
  owned_.push_back(std::move(object));
  objectList_.push_back(g);
  return g;
}

void Engine::componentAttached(Component* c, GameObject::Overrides o) {
  if (o.update) updaters_.push_back(c);
  if (o.lateUpdate) lateUpdaters_.push_back(c);
  c->lifecycle_ = o.lifecycle;
  c->queuesStart_ = o.start;
  if (!o.lifecycle) return;
  if (buildDepth_ > 0)
    markPendingWake(c);
  else if (c->gameObject()->activeInHierarchy())
    wake(c);
}

void Engine::markPendingWake(Component* c) {
  c->pendingWakeMark_ = pendingWakeMark_;
  pendingWake_.push_back(c);
}

namespace {
// Drops a part of Engine::waking_ when its owner returns, hooks that threw included.
struct WakingPart {
  std::vector<Component*>& list;
  size_t from;
  ~WakingPart() { list.resize(from); }
};
}  // namespace

void Engine::endBuild() {
  if (buildDepth_ == 0 || --buildDepth_ > 0) return;
  ++pendingWakeMark_;
  const WakingPart part{waking_, waking_.size()};
  waking_.insert(waking_.end(), pendingWake_.begin(), pendingWake_.end());
  // The list keeps its room for the builds to come (a scene makes hundreds, each a few components).
  pendingWake_.clear();
  const size_t to = waking_.size();
  for (size_t i = part.from; i < to; ++i)
    if (Component* c = waking_[i]; c && c->gameObject()->activeInHierarchy()) wake(c);
}

void Engine::wake(Component* c) {
  if (c->destroying_ || !c->lifecycle_) return;
  if (buildDepth_ > 0) {
    // Woken with the rest of the build when it ends.
    if (c->pendingWakeMark_ != pendingWakeMark_) markPendingWake(c);
    return;
  }
  if (!c->awoken_) {
    c->awoken_ = true;
    const WakingPart part{waking_, waking_.size()};
    waking_.push_back(c);
    c->awake();
    if (!waking_[part.from]) return;  // freed by its hook
  }
  if (c->enabled_ && c->gameObject()->activeInHierarchy()) enableComponent(c);
}

void Engine::enableComponent(Component* c) {
  if (!c->lifecycle_ || c->enableCalled_ || !c->enabled_ || !c->gameObject()->activeInHierarchy() || c->destroying_) return;
  if (!c->awoken_) return wake(c);
  c->enableCalled_ = true;
  if (c->queuesStart_ && !c->started_ && !c->startQueued_) {
    c->startQueued_ = true;
    startQueue_.push_back(c);
  }
  c->onEnable();
}

void Engine::disableComponent(Component* c) {
  // Deactivating the object stops its routines; disabling the component alone does not.
  if (!c->gameObject()->activeInHierarchy()) routines_->stopAll(c);
  if (!c->enableCalled_) return;
  c->enableCalled_ = false;
  c->onDisable();
}

void Engine::scheduleDestroy(Object* object, float delay) {
  if (!object || !object->life()->object) return;
  if (dynamic_cast<Transform*>(object)) {
    log::warning("a Transform cannot be destroyed; destroy its object instead");
    return;
  }
  pendingDestroy_.push_back({object->life(), Time::time + std::max(0.0f, delay), Time::frameCount});
  if (delay <= 0) {
    if (auto* g = dynamic_cast<GameObject*>(object)) g->destroying_ = true;
    detail::DrawChanges::structureChanged();  // a destroyed object stops drawing at once
  }
}

void Engine::processDestroys() {
  for (int round = 0; round < 100 && !pendingDestroy_.empty(); ++round) {
    // What is due leaves the list in order; the rest stays in order, without a new list each frame.
    destroyDue_.clear();
    size_t kept = 0;
    for (size_t i = 0; i < pendingDestroy_.size(); ++i) {
      PendingDestroy& p = pendingDestroy_[i];
      Object* object = p.life ? p.life->object : nullptr;
      if (!object) continue;
      if (Time::time + 1e-5 >= p.due)
        destroyDue_.push_back(object);
      else if (kept++ != i)
        pendingDestroy_[kept - 1] = std::move(p);
    }
    pendingDestroy_.resize(kept);
    if (destroyDue_.empty()) break;
    // The hooks of this batch may schedule more, and a later round may run destroyNow again.
    std::vector<Object*> due = std::move(destroyDue_);
    destroyNow(due);
    destroyDue_ = std::move(due);
  }
}

void Engine::destroyNow(const std::vector<Object*>& targets) {
  // Gather whole subtrees and lone components; skip what another target already covers. Objects of the
  // batch are marked dying and its components destroying, so the lists below are cleared by those marks.
  std::vector<GameObject*> objects;
  std::vector<Component*> lone;
  std::vector<Ref<Object>> live(targets.begin(), targets.end());
  std::vector<GameObject*> stack;
  for (auto& r : live) {
    Object* o = r.get();
    if (!o) continue;
    if (auto* g = dynamic_cast<GameObject*>(o)) {
      stack.assign(1, g);
      while (!stack.empty()) {
        GameObject* x = stack.back();
        stack.pop_back();
        if (x->dying_) continue;
        x->dying_ = true;
        objects.push_back(x);
        x->destroying_ = true;
        auto& ch = x->transform()->children();
        for (auto it = ch.rbegin(); it != ch.rend(); ++it) stack.push_back((*it)->gameObject());
      }
    } else if (auto* c = dynamic_cast<Component*>(o)) {
      // Named twice, it is still destroyed (and freed) once.
      if (std::find(lone.begin(), lone.end(), c) == lone.end()) lone.push_back(c);
    }
  }
  std::vector<Component*> comps;
  for (GameObject* g : objects)
    for (auto& e : g->components_) comps.push_back(e.component.get());
  std::erase_if(lone, [](const Component* c) { return c->gameObject()->dying_; });
  comps.insert(comps.end(), lone.begin(), lone.end());
  if (comps.empty()) return;

  for (Component* c : comps) c->destroying_ = true;
  // Hooks first, while everything in the batch still exists.
  for (Component* c : comps) {
    routines_->stopAll(c);
    if (c->enableCalled_) {
      c->enableCalled_ = false;
      c->onDisable();
    }
  }
  for (Component* c : comps)
    if (c->awoken_) c->onDestroy();
  for (Component* c : comps) {
    routines_->stopAll(c);
    invokes_->cancel(c);
  }
  if (!objects.empty())
    for (auto& [phase, list] : phases_)
      for (size_t i = 0; i < list.size(); ++i) list[i]->onObjectsDestroyed(objects);

  // Then unlink and free. Only this batch's components are marked destroying and still listed: those of
  // earlier batches were taken out of every list when they went.
  auto dropDead = [](std::vector<Component*>& v) {
    for (auto& c : v)
      if (c && c->destroying_) c = nullptr;
  };
  dropDead(updaters_);
  dropDead(lateUpdaters_);
  dropDead(startQueue_);
  dropDead(pendingWake_);
  dropDead(waking_);
  std::erase(startQueue_, nullptr);
  std::erase(pendingWake_, nullptr);
  for (Component* c : lone) {
    auto& v = c->gameObject()->components_;
    std::erase_if(v, [c](const GameObject::Entry& e) { return e.component.get() == c; });
  }
  for (GameObject* g : objects) {
    Transform* p = g->transform()->parent();
    if (p && !p->gameObject()->dying_) p->detachChild(g->transform());
    for (auto& e : g->components_) e.component->markDead();
    g->markDead();
  }
  // Objects are listed in the order they were made, which is the order of their ids; with no gap left by an
  // earlier batch, the batch's places are found by id instead of walking every object, and freed in the order
  // a walk would free them.
  std::vector<size_t> places;
  if (!needsCompact_) {
    places.reserve(objects.size());
    for (GameObject* g : objects) {
      auto it = std::lower_bound(objectList_.begin(), objectList_.end(), g->instanceId(),
                                 [](const GameObject* o, int64_t id) { return o->instanceId() < id; });
      if (it == objectList_.end() || *it != g) {
        places.clear();
        break;
      }
      places.push_back(static_cast<size_t>(it - objectList_.begin()));
    }
  }
  if (!places.empty()) {
    std::sort(places.begin(), places.end());
    for (size_t i : places) objectList_[i] = nullptr;
    for (size_t i : places) owned_[i].reset();
  } else if (!objects.empty()) {
    for (auto& o : objectList_)
      if (o && o->dying_) o = nullptr;
    for (auto& u : owned_)
      if (u && u->dying_) u.reset();
  }
  needsCompact_ = true;
}

void Engine::compact() {
  std::erase(updaters_, nullptr);
  std::erase(lateUpdaters_, nullptr);
  std::erase(objectList_, nullptr);
  std::erase_if(owned_, [](const std::unique_ptr<GameObject>& u) { return !u; });
  needsCompact_ = false;
}

// ---- scenes ----

void Engine::registerScene(const std::string& name, std::function<void()> builder) {
  scenes_[name] = std::move(builder);
}

bool Engine::hasScene(const std::string& name) const { return scenes_.count(name) > 0; }

void Engine::loadScene(const std::string& name) {
  if (!hasScene(name)) {
    log::warning("loadScene: no scene named \"" + name + "\"");
    return;
  }
  pendingScene_ = name;
}

std::shared_ptr<AsyncOperation> Engine::loadSceneAsync(const std::string& name, float minSeconds) {
  auto op = std::make_shared<AsyncOperation>();
  if (!hasScene(name)) {
    log::warning("loadSceneAsync: no scene named \"" + name + "\"");
    op->isDone = true;
    return op;
  }
  // Loading takes a few frames, reported up to 0.9 until the scene is activated.
  asyncLoads_.push_back({name, op, 4, Time::unscaledTime, std::max(0.0f, minSeconds)});
  return op;
}

void Engine::processSceneChange() {
  std::vector<std::shared_ptr<AsyncOperation>> finished;
  for (auto it = asyncLoads_.begin(); it != asyncLoads_.end();) {
    auto& a = *it;
    if (a.framesLeft > 0) --a.framesLeft;
    const float byFrames = 1.0f - a.framesLeft / 4.0f;
    const float byTime =
        a.minSeconds > 0 ? static_cast<float>(std::min(1.0, (Time::unscaledTime - a.started) / a.minSeconds)) : 1.0f;
    a.op->progress = 0.9f * std::min(byFrames, byTime);
    if (a.framesLeft == 0 && byTime >= 1.0f && a.op->allowSceneActivation && pendingScene_.empty()) {
      pendingScene_ = a.name;
      finished.push_back(a.op);
      it = asyncLoads_.erase(it);
      break;  // one scene change a frame
    }
    ++it;
  }
  if (pendingScene_.empty()) return;
  std::string name = std::exchange(pendingScene_, {});
  switchScene(name);
  for (auto& op : finished) {
    op->progress = 1;
    op->isDone = true;
    if (op->completed) op->completed();
  }
}

void Engine::switchScene(const std::string& name) {
  std::vector<Object*> roots;
  for (GameObject* g : objectList_)
    if (g && !g->transform()->parent() && g->scene_ != -1) roots.push_back(g);
  destroyNow(roots);
  compact();
  activeSceneId_ = nextSceneId_++;
  activeSceneName_ = name;
  beginBuild();
  scenes_[name]();
  endBuild();
  sceneLoaded.raise(name);
}

// ---- templates ----

void Engine::registerTemplate(const std::string& name, std::function<GameObject*()> builder) {
  templates_[name] = std::allocate_shared<const std::function<GameObject*()>>(
      detail::PoolAllocator<std::function<GameObject*()>>{}, std::move(builder));
}

bool Engine::hasTemplate(const std::string& name) const { return templates_.count(name) > 0; }

namespace {
void place(GameObject* g, const Engine::Placement* p) {
  if (!g || !p) return;
  if (p->parent) g->transform()->setParent(p->parent, false);
  g->transform()->setPosition(p->position);
  g->transform()->setEulerAngles(p->eulerAngles);
}
}  // namespace

GameObject* Engine::instantiateTemplate(const std::string& name, const Placement* placement) {
  auto it = templates_.find(name);
  if (it == templates_.end()) {
    log::warning("instantiate: no template named \"" + name + "\"");
    return nullptr;
  }
  const auto builder = it->second;
  beginBuild();
  GameObject* g = (*builder)();
  place(g, placement);
  endBuild();
  return g;
}

namespace {
GameObject* cloneTree(const GameObject& src, Transform* parent, bool root) {
  GameObject* g = GameObject::create(root ? src.name + "(Clone)" : src.name);
  g->tag = src.tag;
  g->layer = src.layer;
  g->setActive(src.activeSelf());
  Transform* st = src.transform();
  g->transform()->setLocalPosition(st->localPosition());
  g->transform()->setLocalEulerAngles(st->localEulerAngles());
  g->transform()->setLocalScale(st->localScale());
  if (parent) g->transform()->setParent(parent, false);
  return g;
}
}  // namespace

GameObject* Engine::cloneObject(const GameObject& original, const Placement* placement) {
  beginBuild();
  struct Item {
    const GameObject* src;
    Transform* parent;
  };
  GameObject* top = nullptr;
  std::vector<Item> stack{{&original, nullptr}};
  while (!stack.empty()) {
    Item it = stack.back();
    stack.pop_back();
    GameObject* g = cloneTree(*it.src, it.parent, it.parent == nullptr);
    if (!top) top = g;
    for (auto& e : it.src->components_) {
      if (dynamic_cast<Transform*>(e.component.get())) continue;
      if (!e.cloner) {
        log::warning("instantiate: a component of " + it.src->name + " cannot be copied");
        continue;
      }
      g->attach(e.cloner(*e.component), e.cloner, e.overrides, e.cls);
    }
    auto& ch = it.src->transform()->children();
    for (auto c = ch.rbegin(); c != ch.rend(); ++c) stack.push_back({(*c)->gameObject(), g->transform()});
  }
  place(top, placement);
  endBuild();
  return top;
}

size_t Engine::objectCount() const {
  size_t n = 0;
  for (GameObject* g : objectList_) n += g != nullptr;
  return n;
}
size_t Engine::routineCount() const { return routines_->count(); }
size_t Engine::invokeCount() const { return invokes_->count(); }

// ---- instantiate ----

GameObject* instantiate(const std::string& templateName) { return Engine::current().instantiateTemplate(templateName); }

GameObject* instantiate(const std::string& templateName, Vector3 position, Vector3 eulerAngles, Transform* parent) {
  Engine::Placement p{position, eulerAngles, parent};
  return Engine::current().instantiateTemplate(templateName, &p);
}

GameObject* instantiate(const GameObject* original) {
  return original ? Engine::current().cloneObject(*original) : nullptr;
}

GameObject* instantiate(const GameObject* original, Vector3 position, Vector3 eulerAngles, Transform* parent) {
  if (!original) return nullptr;
  Engine::Placement p{position, eulerAngles, parent};
  return Engine::current().cloneObject(*original, &p);
}

}  // namespace engine
