#pragma once
// The older level-start board. For now whether a tutorial help step is on screen, and the level number the
// board last showed: plain state, read after the map scene is gone (the board itself goes with its scene).
#include "engine/core/Component.h"

class TargetBoard : public engine::Component {
 public:
  static inline bool IsHelpShowing = false;
  static inline int LevelNo = 0;
};
