/*
 * Ties treasures to the goal checker: it decides whether a column may spawn one, keeps the running
 * count that picks the look, and lists each created piece once. Destruction plays the effects and
 * adds to the play counter, but does not touch that list.
 */
#include "kinds/TreasurePiece.h"

#include <algorithm>

#include "board/Board.h"
#include "board/BrixUtils.h"
#include "board/GameManager.h"
#include "board/GamePiece.h"
#include "effects/CustomAnimations.h"
#include "goals/WinningConditions.h"
#include "shell/services/AudioClipManager.h"
#include "social/services/PlayCounters.h"

PieceDefinition* TreasurePiece::chanceToSpawnThis(int x, int) {
  WinningConditions* goals = BrixUtils::wc.get();
  return goals && goals->canSpawnTreasure(x) ? this : nullptr;
}

// Advances the shared count on each successful call, so it is no plain query. With three skins,
// counts 1, 2 and 3 give looks 1, 2 and 0.
int TreasurePiece::skinToUseDuringSpawn(int, int) {
  WinningConditions* goals = BrixUtils::wc.get();
  if (!goals || skin.empty()) return 0;
  goals->treasuresSpawned += 1;
  return goals->treasuresSpawned % static_cast<int>(skin.size());
}

void TreasurePiece::onPieceCreated(GamePiece& gp) {
  WinningConditions* goals = BrixUtils::wc.get();
  if (!goals) return;
  auto self = gp.shared_from_this();
  // A treasure re-dressed in place is still the one treasure.
  if (std::find(goals->treasureList.begin(), goals->treasureList.end(), self) == goals->treasureList.end())
    goals->treasureList.push_back(self);
}

void TreasurePiece::onPieceDestroyed(GamePiece& gp) {
  playDestroyEffects(gp, InGameSounds::Treasure, animType::TREASURECOLLECTED);
  PlayCounters::addObjCollected(14);
}
