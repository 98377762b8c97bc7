/*
 * Places objects in a tree, storing position, Euler angles and scale relative to the parent and
 * working out world values on demand by recursing up to the root and combining on the way back
 * down. World setters do the reverse: they convert through the current parent and store only local
 * values. Each link is held twice, in the child's parent_ and the parent's children_, and
 * setParent keeps the two in step.
 */
#include "engine/core/Transform.h"

#include <algorithm>

#include "engine/core/GameObject.h"

namespace engine {

// The parent and child links are not copied, only the local placement.
Transform::Transform(const Transform& o)
    : Component(o), localPosition_(o.localPosition_), localEuler_(o.localEuler_), localScale_(o.localScale_) {}

namespace {
// w is the cosine of half the angle, so this tolerates about 0.16 degrees; -1 counts too, being
// the same rotation as 1. No parent counts as unrotated.
bool unrotated(const Transform* t) { return !t || std::fabs(std::fabs(t->rotation().w) - 1.0f) < 1e-6f; }
}  // namespace

void Transform::setParent(Transform* parent, bool worldPositionStays) {
  // isChildOf walks up from the new parent, so a descendant is refused here; a loop would make
  // every upward walk endless.
  if (parent == parent_ || parent == this || (parent && parent->isChildOf(this))) return;
  // Where it stands in the world matters only when it is to stay there.
  Vector3 worldPos, worldScale;
  Quaternion worldRot;
  bool oldUnrotated = true;
  if (worldPositionStays) {
    // Read before the links change, since these getters go through parent_.
    worldPos = position();
    worldRot = rotation();
    worldScale = lossyScale();
    oldUnrotated = unrotated(parent_);
  }
  // The scene of its old root, kept when it becomes a root itself.
  const int oldScene = !parent && gameObject() ? gameObject()->scene() : 0;
  if (parent_) parent_->detachChild(this);
  parent_ = parent;
  moved();
  detail::DrawChanges::structureChanged();
  if (parent_) parent_->children_.push_back(this);
  if (!parent_ && gameObject()) gameObject()->scene_ = oldScene;
  if (worldPositionStays) {
    setPosition(worldPos);
    Vector3 ps = parent_ ? parent_->lossyScale() : Vector3::one();
    // A parent axis scaled to 0 cannot be divided out, so the world scale is kept as the local
    // one.
    auto div = [](float a, float b) { return b == 0 ? a : a / b; };
    localScale_ = {div(worldScale.x, ps.x), div(worldScale.y, ps.y), div(worldScale.z, ps.z)};
    // Keep the Euler numbers as set when no parent rotates, so a 720 stays 720.
    if (!(oldUnrotated && unrotated(parent_))) setRotation(worldRot);
  }
  if (gameObject()) gameObject()->refreshActiveInHierarchy();
}

Transform* Transform::getChild(int index) const {
  if (index < 0 || index >= childCount()) return nullptr;
  return children_[static_cast<size_t>(index)];
}

int Transform::getSiblingIndex() const {
  if (!parent_) return 0;
  auto& c = parent_->children_;
  return static_cast<int>(std::find(c.begin(), c.end(), this) - c.begin());
}

void Transform::setSiblingIndex(int index) {
  if (!parent_) return;
  auto& c = parent_->children_;
  c.erase(std::find(c.begin(), c.end(), this));
  // Clamped after the removal, so the index counts among the other siblings: in A, B, C, moving A
  // to 1 gives B, A, C, and 3 becomes 2.
  index = std::clamp(index, 0, static_cast<int>(c.size()));
  c.insert(c.begin() + index, this);
  detail::DrawChanges::structureChanged();
}

void Transform::setAsLastSibling() {
  if (parent_) setSiblingIndex(parent_->childCount());
}

Transform* Transform::find(const std::string& path) const {
  auto slash = path.find('/');
  std::string head = path.substr(0, slash);
  for (Transform* c : children_) {
    if (c->name() != head) continue;
    if (slash == std::string::npos) return c;
    // Siblings may share a name: when this one lacks the rest of the path, the search goes on to
    // the next match.
    if (Transform* t = c->find(path.substr(slash + 1))) return t;
  }
  return nullptr;
}

// A transform counts as a child of itself.
bool Transform::isChildOf(const Transform* other) const {
  for (const Transform* t = this; t; t = t->parent_)
    if (t == other) return true;
  return false;
}

Transform* Transform::root() {
  Transform* t = this;
  while (t->parent_) t = t->parent_;
  return t;
}

void Transform::detachChild(Transform* child) {
  // A child is listed once: the search stops there (a board's parent holds hundreds).
  if (auto it = std::find(children_.begin(), children_.end(), child); it != children_.end()) children_.erase(it);
}

// The same sums as rotation(), lossyScale() and position() make level by level, so the same floats.
Quaternion Transform::worldRotation(bool& unrotated) const {
  if (!parent_) {
    unrotated = unrotatedHere();
    return unrotated ? Quaternion::identity() : localRotation();
  }
  // The flag comes back true only if every level above is unrotated, which lets the product be
  // skipped.
  const Quaternion above = parent_->worldRotation(unrotated);
  unrotated = unrotated && unrotatedHere();
  return unrotated ? Quaternion::identity() : above * localRotation();
}

void Transform::worldFrame(Quaternion& rotation, Vector3& scale, Vector3& position, bool& unrotated) const {
  if (!parent_) {
    unrotated = unrotatedHere();
    rotation = unrotated ? Quaternion::identity() : localRotation();
    scale = localScale_;
    position = localPosition_;
    return;
  }
  Quaternion r;
  Vector3 s, p;
  parent_->worldFrame(r, s, p, unrotated);
  // With a parent at x 10 scaled by 2 and no rotation, a local x of 3 lands at 16.
  position = r * Vector3::scale(s, localPosition_) + p;
  scale = Vector3::scale(s, localScale_);
  unrotated = unrotated && unrotatedHere();
  rotation = unrotated ? Quaternion::identity() : r * localRotation();
}

Vector3 Transform::transformPoint(Vector3 local) const {
  Quaternion r;
  Vector3 s, at;
  bool unrotated;
  worldFrame(r, s, at, unrotated);
  Vector3 p = r * Vector3::scale(s, local);
  return p + at;
}

Vector3 Transform::inverseTransformPoint(Vector3 world) const {
  Quaternion r;
  Vector3 s, at;
  bool unrotated;
  worldFrame(r, s, at, unrotated);
  // Undoes worldFrame in reverse order: move, turn, then scale, so 16 gives 6, then 3. An axis
  // scaled to 0 yields 0.
  Vector3 d = r.inverse() * (world - at);
  auto div = [](float a, float b) { return b == 0 ? 0 : a / b; };
  return {div(d.x, s.x), div(d.y, s.y), div(d.z, s.z)};
}

Vector3 Transform::position() const {
  return parent_ ? parent_->transformPoint(localPosition_) : localPosition_;
}

void Transform::setPosition(Vector3 world) {
  localPosition_ = parent_ ? parent_->inverseTransformPoint(world) : world;
  moved();
}

// Looks at each level alone, so opposite turns that cancel out still count as rotated.
bool Transform::unrotatedChain() const {
  for (const Transform* t = this; t; t = t->parent_)
    if (!t->unrotatedHere()) return false;
  return true;
}

Quaternion Transform::rotation() const {
  // Most objects and their parents never turn: the product of identities is the identity, exactly.
  bool unrotated;
  return worldRotation(unrotated);
}

void Transform::setRotation(Quaternion world) {
  Quaternion local = parent_ ? parent_->rotation().inverse() * world : world;
  localEuler_ = local.eulerAngles();
  moved();
}

Vector3 Transform::eulerAngles() const {
  // A root returns its angles as stored, 720 included; under a rotated chain they are rebuilt from
  // the quaternion.
  if (!parent_) return localEuler_;
  // The identity's angles, as eulerAngles() gives them, without the inverse trigonometry.
  if (unrotatedChain()) return Vector3{0, 0, 0};
  return rotation().eulerAngles();
}

void Transform::setEulerAngles(Vector3 world) {
  if (!parent_) {
    localEuler_ = world;
    moved();
    return;
  }
  setRotation(Quaternion::euler(world));
}

// Multiplies axis by axis and ignores rotation.
Vector3 Transform::lossyScale() const {
  return parent_ ? Vector3::scale(parent_->lossyScale(), localScale_) : localScale_;
}

}  // namespace engine
