/*
 * Moves the bodies, then compares this frame's overlapping pairs with those kept from the last
 * frame and reports the differences. onFrame() steps before it looks for contacts, so the overlaps
 * reflect the new positions. contacts_ carries the pairs between frames, matched by instance ids
 * rather than by pointers. Hooks run last and may change the scene, which is why the lists they
 * are driven from hold handles that are checked again before use.
 */
#include "engine/physics/Physics2DSystem.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/input/Collider2D.h"
#include "engine/physics/ColliderShape.h"
#include "engine/physics/Rigidbody2D.h"

namespace engine {

namespace {

bool live(const GameObject* g) { return g && !g->isDestroying() && g->activeInHierarchy(); }

struct Participant {
  Collider2D* collider;
  const Rigidbody2D* body;  // null: a static collider
  ColliderShape shape;
};

// Shapes are computed once per collider here, not once per pair. The raw pointers are for
// immediate use, before any hook runs.
std::vector<Participant> participants() {
  std::vector<Participant> out;
  for (GameObject* g : Engine::current().objects()) {
    if (!live(g)) continue;
    for (Collider2D* c : g->getComponents<Collider2D>()) {
      if (!c->takesPart()) continue;
      // The colliders of a body that takes no part are out of the simulation with it.
      const Rigidbody2D* body = g->getComponentInParent<Rigidbody2D>();
      if (body && !body->takesPart()) continue;
      if (auto shape = ColliderShape::of(*c)) out.push_back({c, body, *shape});
    }
  }
  return out;
}

// Two solid colliders are not reported, nor are two static ones. A trigger without a body meets a
// solid collider that has one; two colliders under the same body do not meet.
bool mayMeet(const Participant& p, const Participant& q) {
  if (!p.collider->isTrigger && !q.collider->isTrigger) return false;
  if (!p.body && !q.body) return false;
  return p.body != q.body;
}

// Gives the same key whichever collider comes first: ids 9 and 4 make (4, 9) both ways. The
// declared return type copies the values, as minmax itself returns references.
std::pair<int64_t, int64_t> keyOf(const Collider2D* a, const Collider2D* b) {
  return std::minmax(a->instanceId(), b->instanceId());
}

}  // namespace

void Physics2DSystem::onFrame() {
  // With no time passing the bodies rest and keep their pending forces, but contacts are still
  // updated, so colliders moved or disabled by other code are noticed.
  if (Time::deltaTime > 0) stepBodies(Time::deltaTime);
  updateContacts();
}

void Physics2DSystem::stepBodies(float dt) {
  // Bodies are gathered before the first one moves, so stepping does not walk the engine's object
  // list; each handle is resolved again at its turn.
  std::vector<Ref<Rigidbody2D>> bodies;
  for (GameObject* g : Engine::current().objects())
    if (live(g))
      for (Rigidbody2D* b : g->getComponents<Rigidbody2D>())
        if (b->takesPart()) bodies.emplace_back(b);
  for (auto& r : bodies)
    if (Rigidbody2D* b = r.get()) b->step(dt, gravity);
}

std::vector<Physics2DSystem::Contact> Physics2DSystem::findContacts() const {
  std::vector<Contact> found;
  const auto all = participants();
  // Starting j after i visits each pair once and keeps a collider from meeting itself.
  for (size_t i = 0; i < all.size(); ++i)
    for (size_t j = i + 1; j < all.size(); ++j)
      if (mayMeet(all[i], all[j]) && all[i].shape.overlaps(all[j].shape))
        found.push_back({all[i].collider, all[j].collider, keyOf(all[i].collider, all[j].collider)});
  return found;
}

void Physics2DSystem::updateContacts() {
  // Hooks may end or start contacts of their own; act on what was found before any of them ran.
  std::vector<Contact> now = findContacts();
  std::set<std::pair<int64_t, int64_t>> nowKeys, oldKeys;
  for (auto& c : now) nowKeys.insert(c.key);
  for (auto& c : contacts_) oldKeys.insert(c.key);
  // With old pairs (1,2) and (1,3) and new pairs (1,3) and (2,3), (1,2) ends, (2,3) starts and
  // (1,3) stays silent.
  std::vector<Contact> ended, started;
  for (auto& c : contacts_)
    if (!nowKeys.count(c.key) && c.a && c.b) ended.push_back(c);
  for (auto& c : now)
    if (!oldKeys.count(c.key)) started.push_back(c);
  // Stored before any hook runs, so touching() called from a hook already answers for this frame.
  contacts_ = std::move(now);
  for (auto& c : ended) {
    send(c.a, c.b, &Component::onTriggerExit2D);
    send(c.b, c.a, &Component::onTriggerExit2D);
  }
  for (auto& c : started) {
    send(c.a, c.b, &Component::onTriggerEnter2D);
    send(c.b, c.a, &Component::onTriggerEnter2D);
  }
}

void Physics2DSystem::send(const Ref<Collider2D>& self, const Ref<Collider2D>& other, Hook hook) {
  Collider2D* mine = self.get();
  if (!mine) return;
  GameObject* g = mine->gameObject();
  // A hook may add or destroy components, so walk a snapshot of handles.
  std::vector<Ref<Component>> comps;
  for (auto& e : g->componentEntries()) comps.emplace_back(e.component.get());
  for (auto& r : comps) {
    Collider2D* theirs = other.get();
    // Checked before each component, since the previous hook may have destroyed either collider or
    // deactivated the object; the remaining components then hear nothing. self is tested before g
    // is used because g was reached through it.
    if (!self || !theirs || !live(g)) return;
    if (Component* c = r.get(); c && c->enabled()) (c->*hook)(theirs);
  }
}

bool Physics2DSystem::touching(const Collider2D* a, const Collider2D* b) const {
  if (!a || !b) return false;
  auto key = keyOf(a, b);
  return std::any_of(contacts_.begin(), contacts_.end(), [&](const Contact& c) { return c.key == key; });
}

}  // namespace engine
