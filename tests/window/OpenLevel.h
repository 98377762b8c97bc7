#pragma once
// Opens a level in the InGame scene with its goal hint taken down at once and the loops left off, then
// waits out the cover over the board, so the pieces stand still on screen.
#include <gtest/gtest.h>

#include "board/GameManager.h"
#include "board/TeskLevelParserXML.h"
#include "goals/WinningConditions.h"
#include "support/Harness.h"

inline void openLevel(harness::Harness& h, int level) {
  TeskLevelParserXML::currentLevel = level;
  h.engine().loadScene("InGame");
  h.frames(3);
  ASSERT_NE(WinningConditions::obj.get(), nullptr);
  WinningConditions::obj->closeHintNow(false);
  GameManager::gamePaused = false;
  h.advance(1.1);
}
