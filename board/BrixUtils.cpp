/*
 * Holds the static handles to the board in play and fits sprites to its cells. The three autoScale
 * helpers go through autoScaleRatio, which measures an object at unit scale and derives one
 * uniform scale from the current board's cell size. Without a board in play it leaves the object
 * untouched and returns a scale of one.
 */
#include "board/BrixUtils.h"

#include <algorithm>

#include "board/GameManager.h"
#include "engine/core/GameObject.h"
#include "engine/input/BoxCollider2D.h"
#include "goals/WinningConditions.h"

void BrixUtils::setBoardInPlay(GameManager* board) {
  gm = board;
  wc = board ? board->gameObject()->getComponent<WinningConditions>() : nullptr;
}

bool BrixUtils::isPooling() {
  GameManager* g = gm.get();
  return g && g->usingPools;
}

engine::Bounds BrixUtils::findObjectBounds(engine::GameObject* object) {
  if (!object) return {};
  if (auto* r = object->getComponent<engine::SpriteRenderer>()) return r->bounds();
  if (auto* r = object->getComponentInChildren<engine::SpriteRenderer>(true)) return r->bounds();
  return {};
}

engine::Vector3 BrixUtils::autoScaleRatio(engine::GameObject* object, float ratio) {
  GameManager* g = gm.get();
  if (!object || !g) return {1, 1, 1};
  // Bounds are taken at unit scale; measured with an earlier fit still applied, a second fit would
  // compound the first.
  object->transform()->setLocalScale({1, 1, 1});
  engine::Bounds b = findObjectBounds(object);
  const float m = std::max({b.size.x, b.size.y, 1e-7f});
  // With size 1, no spacing, ratio 1.01 and a sprite 2 units wide, s is 1.01 * 0.8 / 2 = 0.404.
  const float s = g->size * (1 - g->spacingPercentage / 100) * ratio * 0.8f / m;
  object->transform()->setLocalScale({s, s, s});
  if (auto* box = object->getComponent<engine::BoxCollider2D>()) {
    const float largest = std::max({b.size.x, b.size.y, b.size.z});
    box->size = {largest, largest};
  }
  return {s, s, 1};
}

void BrixUtils::autoScale(engine::GameObject* object) { autoScaleRatio(object, 1.01f); }

engine::Vector3 BrixUtils::autoScalePadded(engine::GameObject* object) {
  GameManager* g = gm.get();
  return autoScaleRatio(object, g ? g->boxPadding : 0.8f);
}

void BrixUtils::autoScaleHexagon(engine::GameObject* object) { autoScaleRatio(object, 1.156f); }

void BrixUtils::resetStatics() {
  gm = nullptr;
  wc = nullptr;
  vm = nullptr;
}
