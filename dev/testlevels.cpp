/*
 * Builds a column of button blocks under this object and scrolls it by keys or drag. start copies
 * the template block by block and calls nameBlocks after each copy, so numbers are read back from
 * the blocks' names. update first brings the column back into its range and then applies this
 * frame's movement.
 */
#include "dev/testlevels.h"

#include <string>

#include "board/LevelText.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/input/Input.h"
#include "engine/render/TextMesh.h"

using engine::GameObject;
using engine::Vector3;

void testlevels::start() {
  // Whole blocks only: 95 levels make 9 blocks, and the last five levels get no button.
  noofobjectstobecreated = totallevels / 10;
  const int n = noofobjectstobecreated;
  clone.assign(static_cast<size_t>(std::max(n, 0)), {});
  engine::Transform* holder = transform();
  for (int i = 0; i < n; ++i) {
    // Each block is copied at the place of the one before and then raised by kBlockRise, so blocks
    // must be made in order; block 0 stands at the holder itself.
    const Vector3 at = i == 0 ? holder->position() : clone[static_cast<size_t>(i - 1)]->transform()->position();
    GameObject* block = obj ? engine::instantiate(obj.get(), at, holder->eulerAngles()) : nullptr;
    if (!block) return;
    block->setActive(true);
    if (i > 0) {
      Vector3 p = block->transform()->position();
      p.y += kBlockRise;
      block->transform()->setPosition(p);
    }
    block->transform()->setParent(holder, true);
    clone[static_cast<size_t>(i)] = block;
    nameBlocks(i);
  }
}

bool testlevels::nameBlocks(int i) {
  engine::Transform* holder = transform();
  for (engine::Transform* c : std::vector<engine::Transform*>(holder->children())) {
    // This runs on each turn of the loop, so child i already bears its number when its own name is
    // read below.
    if (i < holder->childCount()) holder->getChild(i)->gameObject()->name = std::to_string(i);
    const std::optional<int> k = levelText::parseInt(c->gameObject()->name);
    if (!k) return false;
    for (int j = 0; j < c->childCount(); ++j) {
      GameObject* button = c->getChild(j)->gameObject();
      // Block 3, child 4 becomes 10 * 3 + 4 + 1 = 35.
      button->name = std::to_string(10 * *k + j + 1);
      if (writesTexts())
        if (auto* text = button->getComponent<engine::TextMesh>()) text->text = button->name;
    }
  }
  return true;
}

void testlevels::moveAlongZ(float distance) {
  engine::Transform* t = transform();
  t->setPosition(t->position() + t->rotation() * Vector3{0, 0, distance});
}

void testlevels::update() {
  engine::Transform* t = transform();
  // Ten blocks give a floor of -2850, so y is held between -2850 and 1. The limit is applied
  // before the movement below, so a step past the end lasts until the next update.
  const float floor = -kBlockScroll * static_cast<float>(noofobjectstobecreated);
  Vector3 p = t->position();
  if (p.y >= 1) p.y = 1;
  if (p.y <= floor) p.y = floor;
  t->setPosition(p);
  const float axis = (engine::Input::getKey(engine::KeyCode::UpArrow) ? 1.0f : 0.0f) -
                     (engine::Input::getKey(engine::KeyCode::DownArrow) ? 1.0f : 0.0f);
  if (axis != 0) moveAlongZ(axis * kKeyScroll);
  // A drag: the pointer held down and moved since the last frame.
  if (engine::Input::getMouseButton(0)) {
    const Vector3 now = engine::Input::mousePosition();
    // The first frame of a press only records the pointer. A pointer y that grows by 100 at speed
    // 0.05 moves the column by -5 along its z axis.
    if (lastPointer_ && now.y != lastPointer_->y) moveAlongZ(-(now.y - lastPointer_->y) * speed);
    lastPointer_ = now;
  } else {
    // Forgetting the pointer on release keeps the next press from scrolling by the distance
    // between the two.
    lastPointer_.reset();
  }
}
