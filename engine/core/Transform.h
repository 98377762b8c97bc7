#pragma once
// Position, rotation (Euler degrees, kept as set so 720 means two turns) and scale, with a parent and
// ordered children.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {

class Transform final : public Component {
 public:
  Transform() = default;
  Transform(const Transform& o);

  Transform* parent() const { return parent_; }
  // Keeps the world position, rotation and scale unless worldPositionStays is false.
  void setParent(Transform* parent, bool worldPositionStays = true);
  int childCount() const { return static_cast<int>(children_.size()); }
  Transform* getChild(int index) const;
  // In sibling order. Its room comes from the pool; it reads as, and converts to, a plain vector.
  class Children : public detail::PoolVector<Transform*> {
   public:
    using detail::PoolVector<Transform*>::PoolVector;
    operator std::vector<Transform*>() const { return {begin(), end()}; }
  };
  const Children& children() const { return children_; }
  int getSiblingIndex() const;
  void setSiblingIndex(int index);
  void setAsFirstSibling() { setSiblingIndex(0); }
  void setAsLastSibling();
  // Direct child by name, or a path "a/b/c" of names.
  Transform* find(const std::string& path) const;
  bool isChildOf(const Transform* other) const;
  Transform* root();

  Vector3 localPosition() const { return localPosition_; }
  void setLocalPosition(Vector3 p) {
    localPosition_ = p;
    moved();
  }
  Vector3 localEulerAngles() const { return localEuler_; }
  void setLocalEulerAngles(Vector3 e) {
    localEuler_ = e;
    moved();
  }
  Vector3 localScale() const { return localScale_; }
  void setLocalScale(Vector3 s) {
    localScale_ = s;
    moved();
  }

  Vector3 position() const;
  void setPosition(Vector3 world);
  Quaternion rotation() const;
  void setRotation(Quaternion world);
  Quaternion localRotation() const { return Quaternion::euler(localEuler_); }
  void setLocalRotation(Quaternion q) {
    localEuler_ = q.eulerAngles();
    moved();
  }
  Vector3 eulerAngles() const;
  void setEulerAngles(Vector3 world);
  Vector3 lossyScale() const;

  Vector3 transformPoint(Vector3 local) const;
  Vector3 inverseTransformPoint(Vector3 world) const;
  void translate(Vector3 delta) { setPosition(position() + delta); }

  // This transform or one above it was moved, turned, scaled or given another parent after the stamp
  // (a value of detail::DrawChanges::clock): where it is in the world may differ from then.
  bool movedSince(uint64_t stamp) const {
    for (const Transform* t = this; t; t = t->parent_)
      if (t->moved_ > stamp) return true;
    return false;
  }

 private:
  friend class GameObject;
  friend class Engine;
  void detachChild(Transform* child);
  // No turn set here nor on any parent.
  bool unrotatedChain() const;
  bool unrotatedHere() const { return localEuler_.x == 0 && localEuler_.y == 0 && localEuler_.z == 0; }
  // The world rotation, with whether no turn is set here nor above; one walk up the parents.
  Quaternion worldRotation(bool& unrotated) const;
  // The world rotation, lossy scale and position together, in one walk up the parents: each of the three
  // asked alone walks the parents again for every level above it.
  void worldFrame(Quaternion& rotation, Vector3& scale, Vector3& position, bool& unrotated) const;
  void moved() { moved_ = detail::DrawChanges::tick(); }

  Transform* parent_ = nullptr;
  Children children_;
  Vector3 localPosition_{};
  Vector3 localEuler_{};
  Vector3 localScale_{1, 1, 1};
  uint64_t moved_ = detail::DrawChanges::tick();
};

}  // namespace engine
