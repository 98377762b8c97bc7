/*
 * Builds a column of block copies at start and then scrolls the whole column by moving its own
 * transform. start must run first, because scrollStep takes the lower bound from the block count
 * set there. update turns the keys and the held pointer into the two movements that scrollStep
 * applies.
 */
#include "level_map/VerticalLevelSelection.h"

#include "engine/input/Input.h"
#include "engine/input/KeyCode.h"

#include <charconv>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"

namespace verticalList {

// With 20 levels to a block, 45 levels give 2 whole blocks and 1 for the remaining 5, so 3. The
// guard also keeps a zero block size from dividing.
int LevelSelection::blockCount(int levels, int perBlock) {
  if (perBlock <= 0 || levels <= 0) return 0;
  return levels / perBlock + (levels % perBlock != 0 ? 1 : 0);
}

void LevelSelection::start() {
  noofobjectstobecreated = blockCount(totallevels, totalobjectsinblock);
  clone.clear();
  engine::Engine& engine = engine::Engine::current();
  for (int b = 0; b < noofobjectstobecreated; ++b) {
    engine::Vector3 at = transform()->position();
    if (b > 0) {
      // Each block is stacked on the position of the one before it. If that one could not be made,
      // the list's own position is the base instead.
      engine::GameObject* before = clone[static_cast<size_t>(b - 1)].get();
      at = before ? before->transform()->position() : at;
      at.y += reqdisttootherblock;
    }
    engine::Engine::Placement place{at, transform()->eulerAngles(), nullptr};
    engine::GameObject* block = engine.hasTemplate(obj) ? engine.instantiateTemplate(obj, &place) : nullptr;
    clone.emplace_back(block);
    if (!block) continue;
    block->transform()->setParent(transform(), true);
    nameBlocks(b);
  }
}

void LevelSelection::nameBlocks(int b) {
  engine::Transform* self = transform();
  for (engine::Transform* c : self->children()) {
    if (b < self->childCount() && self->getChild(b)->gameObject()->name == "lava") continue;
    if (b < self->childCount()) self->getChild(b)->gameObject()->name = std::to_string(b);
    int block = 0;
    const std::string& name = c->gameObject()->name;
    std::from_chars(name.data(), name.data() + name.size(), block);
    // With 20 buttons to a block, the block named "2" numbers its buttons from 41.
    int k = 1;
    for (engine::Transform* button : c->children()) button->gameObject()->name = std::to_string(k++ + block * totalobjectsinblock);
  }
}

void LevelSelection::update() {
  // The vertical axis from the arrow keys; a held pointer drags the list by its movement since last frame.
  const float axis = (engine::Input::getKey(engine::KeyCode::UpArrow) ? 1.0f : 0.0f) -
                     (engine::Input::getKey(engine::KeyCode::DownArrow) ? 1.0f : 0.0f);
  const float y = engine::Input::mousePosition().y;
  float moved = 0;
  if (engine::Input::getMouseButton(0)) {
    // The first frame of a press only records the height, so the list does not jump by the
    // distance from an earlier touch.
    if (dragging_) moved = y - lastPointerY_;
    dragging_ = true;
    lastPointerY_ = y;
  } else {
    dragging_ = false;
  }
  scrollStep(axis, moved);
}

void LevelSelection::scrollStep(float axis, float touchDeltaY) {
  engine::Transform* t = transform();
  engine::Vector3 p = t->position();
  if (p.y >= pos.y) p = pos;
  // The bound grows with the list: 3 blocks and a finalval of 10 give -30.
  const float bottom = -static_cast<float>(noofobjectstobecreated * finalval);
  if (p.y <= bottom) p.y = bottom;
  p.y += axis * 10 + touchDeltaY * speed;
  t->setPosition(p);
}

}  // namespace verticalList
