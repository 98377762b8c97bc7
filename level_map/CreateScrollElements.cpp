/*
 * Lays out map blocks and hills from templates, either as a horizontal strip or as a vertical
 * stack. The strip's running positions, the first-block flag and the list of blocks live in
 * LevelsController, so another call continues where the last one ended. Views marked
 * isLevelsParent also have the controller set up each block's levels and, at the end, place the
 * player.
 */
#include "level_map/CreateScrollElements.h"

#include <cstdlib>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "level_map/LevelsController.h"

using engine::GameObject;

// An assigned controller wins over the global one.
LevelsController* CreateScrollElements::map() const {
  if (LevelsController* c = controller.get()) return c;
  return LevelsController::Instance();
}

// Returns null for an empty or unknown template name. Callers stop building when a block is null
// but carry on without a hill.
GameObject* CreateScrollElements::copy(const std::string& name, engine::Vector3 at, float scale) {
  engine::Engine& e = engine::Engine::current();
  if (name.empty() || !e.hasTemplate(name)) return nullptr;
  engine::Engine::Placement place{{}, {}, scrollParent ? scrollParent->transform() : nullptr};
  GameObject* g = e.instantiateTemplate(name, &place);
  if (!g) return nullptr;
  g->transform()->setLocalPosition(at);
  g->transform()->setLocalScale({scale, scale, scale});
  return g;
}

void CreateScrollElements::PopulateList(int prefabIndex) {
  LevelsController* m = map();
  if (!m) return;
  for (int k = 0; k < m->noOfScrollElements; ++k) {
    GameObject* block = nullptr;
    // The very first block has its own template, scale and height, and moves the position on by 10
    // instead of blockHeight.
    if (m->firstTime) {
      block = copy(prefabElement, {m->objNxtPosX, -1.23f, 0}, 0.9f);
      if (!block) break;
      m->objNxtPosX += 10;
      m->firstTime = false;
    } else {
      // The index wraps: with three templates and a start of 2, the blocks use 2, 0, 1. It is a
      // local copy, so the caller chooses the start on each call, while hillPrefabIndex carries
      // over.
      const std::string& name = ElementPrefabs.empty() ? prefabElement
                                                       : ElementPrefabs[static_cast<size_t>(prefabIndex) % ElementPrefabs.size()];
      block = copy(name, {m->objNxtPosX, 0, 0}, 1);
      if (!block) break;
      m->checkNhideClouds(block);
      m->objNxtPosX += static_cast<float>(m->blockHeight);
      if (!ElementPrefabs.empty()) prefabIndex = (prefabIndex + 1) % static_cast<int>(ElementPrefabs.size());
    }
    m->instantiatedObj.push_back(block);
    if (!isLevelsParent && !hillsParent.empty()) {
      copy(hillsParent[static_cast<size_t>(hillPrefabIndex) % hillsParent.size()], {m->hillsNxtPosX, 0, -2}, 1);
      hillPrefabIndex = (hillPrefabIndex + 1) % static_cast<int>(hillsParent.size());
    }
    // Advances for every block, even in a levels view where no hill was placed.
    m->hillsNxtPosX += static_cast<float>(m->hillsGap);
    if (isLevelsParent) m->SetUpLevelDetails(block);
    if (k + 1 == m->noOfScrollElements && isLevelsParent) {
      // After a tap on next outside challenge mode the player is placed one level back: with level
      // 12 unlocked, at 11.
      const int back = LevelsController::IsNextClicked && !LevelsController::IsChallengeMode ? 1 : 0;
      m->SetPlayerCurrentLevel(LevelsController::unlockedLevel(0) - back, false);
    }
  }
}

// Stacks downwards and shifts the parent up by the same amount, so the newest block ends at the
// parent's starting line. With InitialPosition 0 and blockHeight 10, the third block is at -20 and
// the parent at 20.
void CreateScrollElements::PopulateList() {
  LevelsController* m = map();
  if (!m) return;
  for (int i = 0; i < m->noOfScrollElements; ++i) {
    const float y = InitialPosition - static_cast<float>(i * m->blockHeight);
    GameObject* block = copy(prefabElement, {0, y, 0}, 1);
    if (!block) break;
    finalPosition = y;
    if (GameObject* parent = scrollParent.get()) {
      engine::Vector3 p = parent->transform()->localPosition();
      p.y = -finalPosition;
      parent->transform()->setLocalPosition(p);
    }
    m->instantiatedObj.push_back(block);
    // Every block except the last is told to switch off.
    if (switchOffChildren && i + 1 < m->noOfScrollElements) block->broadcastMessage("Deactive", {}, false);
    if (isLevelsParent) m->SetUpLevelDetails(block);
  }
  if (isLevelsParent) m->SetPlayerCurrentLevel(LevelsController::unlockedLevel(0), false);
}

void CreateScrollElements::DeactiveRemaining() {
  LevelsController* m = map();
  if (!m) return;
  const int at = LevelsController::LevelSelectionIndex;
  // The index is cast to int because an unsigned difference would wrap below zero. A selection of
  // 3 keeps blocks 2, 3 and 4 active; 0 keeps 0 and 1.
  for (size_t i = 0; i < m->instantiatedObj.size(); ++i)
    if (GameObject* block = m->instantiatedObj[i].get()) block->setActive(std::abs(static_cast<int>(i) - at) <= 1);
}
