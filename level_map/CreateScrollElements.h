#pragma once
// A scroll view of the level map that builds its blocks from templates: the horizontal strip of the map
// start (one block after another, each later block blockHeight further on), or the vertical stack of the
// scrollbar mode. A view marked isLevelsParent carries the level buttons; another carries the hills.
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"

namespace engine {
class GameObject;
}

class LevelsController;

class CreateScrollElements : public engine::Component {
 public:
  // Templates: the first block (also the fallback), the later blocks used in turn, the hills in turn.
  std::string prefabElement;
  std::vector<std::string> ElementPrefabs;
  std::vector<std::string> hillsParent;
  engine::Ref<engine::GameObject> scrollParent;
  int hillPrefabIndex = 0;
  bool isLevelsParent = true;
  bool switchOffChildren = false;
  float InitialPosition = 0;
  float finalPosition = 0;
  engine::Ref<LevelsController> controller;

  // Builds the horizontal strip, noOfScrollElements blocks, then places the camera and the avatar.
  void PopulateList(int prefabIndex);
  // The scrollbar mode's vertical stack of blocks.
  void PopulateList();
  // Keeps only the blocks next to LevelsController::LevelSelectionIndex active.
  void DeactiveRemaining();

 private:
  engine::GameObject* copy(const std::string& name, engine::Vector3 at, float scale);
  LevelsController* map() const;
};
