#pragma once
// The goal checker of a board. For now only the level-wide statics that the level loader resets and fills;
// the goal state, checks and end of level are built on this class.
#include <string>
#include <vector>

#include "board/LevelVO.h"
#include "engine/core/Component.h"

class WinningConditions : public engine::Component {
 public:
  static inline int allowedMoves = 0;
  static inline bool isMultiBoard = false;
  static inline std::string givenWord;
  static inline std::string trimWord;
  static inline int BoardCount = 0;
  static inline int BoardCount2 = 0;
  static inline int BoardPieceCount = 0;
  static inline int BoardPieceCount2 = 0;
  static inline int count = 0;
  static inline int TotalCollectedTreasures = 0;
  // Fall-in budget and move step per piece kind, and whether one was granted since the last settle.
  static inline SharedInts PowerupSpawned = makeSharedInts(15);
  static inline SharedInts PowerupSpawnedPercentage = makeSharedInts(15);
  static inline std::vector<bool> PowerupSpawnedAlready = std::vector<bool>(15, false);
};
