#pragma once
// The click dispatcher by object name. For now the end-click flag: set by the board's fail paths before
// they end the level; while set, no out-of-moves offer opens and the end of the level gives no leftover
// bonus; cleared when the level-fail popup opens.
#include "engine/core/Component.h"

class onMouseDownFun : public engine::Component {
 public:
  static inline bool EndCLick = false;
};
