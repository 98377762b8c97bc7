/*
 * Builds tweens, steps them once a frame, and stops, pauses or looks them up afterwards. The
 * static builders go through add, which appends a heap-allocated Tween to tweens_ on the current
 * engine and returns a reference for chaining setters. onFrame first sweeps out ended tweens, then
 * steps the rest. Control calls gather matching live tweens with select and act on that list, or
 * go through find when they have an id. Between sweeps the list may still hold tweens that are
 * done, so lookups have to skip them.
 */
#include "engine/tween/TweenEngine.h"

#include <algorithm>
#include <utility>

#include "engine/core/Log.h"

namespace engine {

// ---- builders ----

Tween& TweenEngine::add(TweenKind kind, GameObject* object, TweenValue to, float time, TweenValue::Type type) {
  // Only a warning: the tween is still made, so callers can chain setters on the returned
  // reference. A Value tween may have no owner, hence the exception.
  if (!object && kind != TweenKind::Value) log::warning("tween: no object to tween; the tween does nothing");
  tweens_.push_back(std::make_unique<Tween>(*this, nextId_++, kind, object, to, time, type));
  return *tweens_.back();
}

// The target goes into the slot of its axis and the other axes are masked off, so their zeros are
// not used as targets. moveY(o, 5, 1) stores {0, 5, 0, 0} with axes (false, true, false). The axis
// must be 0, 1 or 2.
Tween& TweenEngine::addAxis(TweenKind kind, GameObject* object, int axis, float to, float time) {
  TweenValue v;
  v.v[axis] = to;
  return add(kind, object, v, time).setAxes(axis == 0, axis == 1, axis == 2);
}

// The start is given by the caller, as a Value tween has no property on an object to read it from.
Tween& TweenEngine::addValue(GameObject* owner, TweenValue from, TweenValue to, float time, TweenValue::Type type) {
  Tween& t = add(TweenKind::Value, owner, to, time, type);
  t.from_ = from;
  return t;
}

Tween& TweenEngine::move(GameObject* o, Vector3 to, float time) {
  return instance().add(TweenKind::Move, o, TweenValue::of(to), time);
}
Tween& TweenEngine::moveLocal(GameObject* o, Vector3 to, float time) {
  return instance().add(TweenKind::MoveLocal, o, TweenValue::of(to), time);
}
Tween& TweenEngine::moveX(GameObject* o, float to, float time) {
  return instance().addAxis(TweenKind::Move, o, 0, to, time);
}
Tween& TweenEngine::moveY(GameObject* o, float to, float time) {
  return instance().addAxis(TweenKind::Move, o, 1, to, time);
}
Tween& TweenEngine::moveZ(GameObject* o, float to, float time) {
  return instance().addAxis(TweenKind::Move, o, 2, to, time);
}
Tween& TweenEngine::moveLocalX(GameObject* o, float to, float time) {
  return instance().addAxis(TweenKind::MoveLocal, o, 0, to, time);
}
Tween& TweenEngine::moveLocalY(GameObject* o, float to, float time) {
  return instance().addAxis(TweenKind::MoveLocal, o, 1, to, time);
}
Tween& TweenEngine::moveLocalZ(GameObject* o, float to, float time) {
  return instance().addAxis(TweenKind::MoveLocal, o, 2, to, time);
}

// The last point doubles as the end value and has to be read before the points are moved into the
// TweenPath. With no points the end is a zero vector, and switching off all three axes keeps that
// placeholder from being taken as a destination.
Tween& TweenEngine::movePath(GameObject* o, std::vector<Vector3> points, float time, PathMode mode, bool local) {
  if (points.empty()) log::warning("tween: a path without points");
  const TweenValue end = TweenValue::of(points.empty() ? Vector3{} : points.back());
  Tween& t = instance().add(TweenKind::Path, o, end, time);
  t.path_ = TweenPath(std::move(points), mode);
  t.pathLocal_ = local;
  if (t.path_.empty()) t.setAxes(false, false, false);
  return t;
}

Tween& TweenEngine::scale(GameObject* o, Vector3 to, float time) {
  return instance().add(TweenKind::Scale, o, TweenValue::of(to), time);
}
Tween& TweenEngine::rotate(GameObject* o, Vector3 eulerTo, float time) {
  return instance().add(TweenKind::Rotate, o, TweenValue::of(eulerTo), time);
}
Tween& TweenEngine::rotateLocal(GameObject* o, Vector3 eulerTo, float time) {
  return instance().add(TweenKind::RotateLocal, o, TweenValue::of(eulerTo), time);
}
// The alpha goes in the fourth slot, where a Color keeps it; TweenValue::of(alpha) would put it in
// the first.
Tween& TweenEngine::fade(GameObject* o, float alpha, float time) {
  return instance().add(TweenKind::Fade, o, TweenValue{{0, 0, 0, alpha}}, time, TweenValue::Type::Float);
}
Tween& TweenEngine::color(GameObject* o, Color to, float time) {
  return instance().add(TweenKind::Color, o, TweenValue::of(to), time, TweenValue::Type::Color);
}
Tween& TweenEngine::punchPosition(GameObject* o, Vector3 amount, float time) {
  return instance().add(TweenKind::PunchPosition, o, TweenValue::of(amount), time);
}
Tween& TweenEngine::punchScale(GameObject* o, Vector3 amount, float time) {
  return instance().add(TweenKind::PunchScale, o, TweenValue::of(amount), time);
}
Tween& TweenEngine::punchRotation(GameObject* o, Vector3 amount, float time) {
  return instance().add(TweenKind::PunchRotation, o, TweenValue::of(amount), time);
}
Tween& TweenEngine::shakePosition(GameObject* o, Vector3 amount, float time) {
  return instance().add(TweenKind::ShakePosition, o, TweenValue::of(amount), time);
}
Tween& TweenEngine::shakeScale(GameObject* o, Vector3 amount, float time) {
  return instance().add(TweenKind::ShakeScale, o, TweenValue::of(amount), time);
}
Tween& TweenEngine::shakeRotation(GameObject* o, Vector3 amount, float time) {
  return instance().add(TweenKind::ShakeRotation, o, TweenValue::of(amount), time);
}
Tween& TweenEngine::value(GameObject* owner, float from, float to, float time) {
  return instance().addValue(owner, TweenValue::of(from), TweenValue::of(to), time, TweenValue::Type::Float);
}
Tween& TweenEngine::value(GameObject* owner, Vector3 from, Vector3 to, float time) {
  return instance().addValue(owner, TweenValue::of(from), TweenValue::of(to), time, TweenValue::Type::Vector3);
}
Tween& TweenEngine::value(GameObject* owner, Color from, Color to, float time) {
  return instance().addValue(owner, TweenValue::of(from), TweenValue::of(to), time, TweenValue::Type::Color);
}
Tween& TweenEngine::volume(GameObject* o, float to, float time) {
  return instance().add(TweenKind::Volume, o, TweenValue::of(to), time, TweenValue::Type::Float);
}

// ---- stepping ----

void TweenEngine::onFrame() {
  // Ended tweens go now rather than when they end, so a reference stays good until the next frame.
  if (std::exchange(ended_, false))
    std::erase_if(tweens_, [](const std::unique_ptr<Tween>& t) { return t->isDone(); });
  // Tweens that end during this step stay in the list, marked done, until the next sweep.
  Tween::stepAll(tweens_);
}

void TweenEngine::onObjectDestroyed(GameObject* object) {
  for (auto& t : tweens_)
    if (t->target() == object) t->stop(StopMode::Cancel);
}

// Many objects can go at once, so this makes one pass over the tweens with a binary search in a
// sorted copy, instead of one pass per object.
void TweenEngine::onObjectsDestroyed(const std::vector<GameObject*>& objects) {
  if (tweens_.empty()) return;
  if (objects.size() == 1) return onObjectDestroyed(objects.front());
  std::vector<GameObject*> sorted(objects);
  std::sort(sorted.begin(), sorted.end());
  // Tweens without a target are skipped before the search.
  for (auto& t : tweens_)
    if (GameObject* g = t->target(); g && std::binary_search(sorted.begin(), sorted.end(), g)) t->stop(StopMode::Cancel);
}

void TweenEngine::replaceOlder(const Tween& newer) {
  // Only a tween of the same object can be replaced: that is checked first, so a frame in which many tweens
  // begin does not compare every pair of them in full.
  const GameObject* object = newer.madeFor_;
  // Without this, tweens whose madeFor_ is null would count as sharing an object and could replace
  // one another.
  if (!object) return;
  // The newer tween is in this list too, so it must be excluded or it could cancel itself.
  for (auto& t : tweens_)
    if (t->madeFor_ == object && t.get() != &newer && t->hasBegun() && !t->isDone() && newer.replaces(*t))
      t->stop(StopMode::Cancel);
}

// ---- control ----

std::vector<Tween*> TweenEngine::select(const std::function<bool(const Tween&)>& match) const {
  // The result is a snapshot in the order the tweens were made. Its pointers survive growth of
  // tweens_, since the vector holds unique_ptrs, but not the sweep in onFrame.
  std::vector<Tween*> out;
  for (auto& t : tweens_)
    if (!t->isDone() && match(*t)) out.push_back(t.get());
  return out;
}

// Returns how many this call stopped itself. If three are passed and the callback of the first
// stops the second, the result is 2.
int TweenEngine::stopEach(const std::vector<Tween*>& tweens, StopMode mode) {
  // A callback of one may have stopped a later one already.
  int n = 0;
  for (Tween* t : tweens) {
    if (t->isDone()) continue;
    t->stop(mode);
    ++n;
  }
  return n;
}

Tween* TweenEngine::find(int64_t id) {
  // Tweens are listed as they were made, which is the order of their ids, and leave the list in place.
  const auto& list = instance().tweens_;
  // Finds the first id not below the wanted one. With ids 3, 5 and 8, asking for 6 lands on 8, so
  // the id is compared again below. This relies on tweens_ staying sorted by id: append new tweens
  // and never reorder.
  auto it = std::lower_bound(list.begin(), list.end(), id,
                             [](const std::unique_ptr<Tween>& t, int64_t wanted) { return t->id() < wanted; });
  return it != list.end() && (*it)->id() == id && !(*it)->isDone() ? it->get() : nullptr;
}

// Returns false also for a tween that has ended but is not yet swept.
bool TweenEngine::stop(int64_t id, StopMode mode) {
  Tween* t = find(id);
  if (t) t->stop(mode);
  return t != nullptr;
}

// A null object must return early, or it would match the tweens that have no target.
int TweenEngine::stop(GameObject* object, StopMode mode) {
  if (!object) return 0;
  return stopEach(instance().select([object](const Tween& t) { return t.target() == object; }), mode);
}

int TweenEngine::stop(GameObject* object, TweenKind kind, StopMode mode) {
  if (!object) return 0;
  return stopEach(instance().select([=](const Tween& t) { return t.target() == object && t.kind() == kind; }), mode);
}

// Includes tweens without an owner. One started by a callback during the stopping is not in the
// gathered list and keeps running.
void TweenEngine::stopAll(StopMode mode) {
  stopEach(instance().select([](const Tween&) { return true; }), mode);
}

bool TweenEngine::isTweening(GameObject* object) {
  return object && !instance().select([object](const Tween& t) { return t.target() == object; }).empty();
}

bool TweenEngine::isTweening(GameObject* object, TweenKind kind) {
  return object &&
         !instance().select([=](const Tween& t) { return t.target() == object && t.kind() == kind; }).empty();
}

bool TweenEngine::isTweening(int64_t id) { return find(id) != nullptr; }

// An unknown or ended id is ignored.
void TweenEngine::pause(int64_t id) {
  if (Tween* t = find(id)) t->pause();
}
void TweenEngine::resume(int64_t id) {
  if (Tween* t = find(id)) t->resume();
}
// Null is refused here and in resume for the same reason as in stop: it would match ownerless
// tweens.
void TweenEngine::pause(GameObject* object) {
  if (!object) return;
  for (Tween* t : instance().select([object](const Tween& x) { return x.target() == object; })) t->pause();
}
void TweenEngine::resume(GameObject* object) {
  if (!object) return;
  for (Tween* t : instance().select([object](const Tween& x) { return x.target() == object; })) t->resume();
}

// Goes through select because tweens_.size() would also count ended tweens awaiting the sweep.
size_t TweenEngine::count() { return instance().select([](const Tween&) { return true; }).size(); }

}  // namespace engine
