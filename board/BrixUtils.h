#pragma once
// Static access to the board in play (its manager, goal checker and display), the object-pool names, and
// fitting visuals to a cell.
#include <string>

#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/render/SpriteRenderer.h"

namespace engine {
class GameObject;
}
class GameManager;
class WinningConditions;
class VisualManager;

class BrixUtils {
 public:
  // The board in play, its manager and goal checker: moved together, only by setBoardInPlay, when a board
  // is made (it is in play while it builds) and when a level of several boards hands play to the next one.
  static inline engine::Ref<GameManager> gm;
  static inline engine::Ref<WinningConditions> wc;
  // The display component of the board made last.
  static inline engine::Ref<VisualManager> vm;
  static void setBoardInPlay(GameManager* board);

  static inline const std::string gmPanelName = "GameManagerPanel";
  static inline const std::string panelPoolName = "Panels";
  static inline const std::string piecePoolName = "Pieces";
  static inline const std::string particlePoolName = "Particles";

  // The board manager's usingPools setting (false without a board).
  static bool isPooling();

  // The object's sprite bounds, else the first sprite among its children, else an empty box.
  static engine::Bounds findObjectBounds(engine::GameObject* object);
  // Fits the object to a cell of the current board and returns the scale used (s, s, 1).
  static engine::Vector3 autoScaleRatio(engine::GameObject* object, float ratio);
  static void autoScale(engine::GameObject* object);
  static engine::Vector3 autoScalePadded(engine::GameObject* object);
  static void autoScaleHexagon(engine::GameObject* object);

  static void resetStatics();
};
