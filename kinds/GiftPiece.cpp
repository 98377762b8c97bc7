/*
 * Decides at creation whether a present may stay one, and pays its coins when it is destroyed.
 */
#include "kinds/GiftPiece.h"

#include "board/GameManager.h"
#include "board/GamePiece.h"
#include "board/TeskLevelParserXML.h"
#include "economy/counts/StoreManager.h"
#include "engine/prefs/PlayerPrefs.h"
#include "kinds/KindsTable.h"

bool GiftPiece::isFirstTryOfNewestLevel() {
  const int level = TeskLevelParserXML::currentLevel;
  const int unlocked = engine::PlayerPrefs::getInt(StoreManager::levelsUnlockedStr, 0);
  // With 7 stored as unlocked, level 7 qualifies while its "LFC7" entry is 0; level 6 does not,
  // whatever its entry says.
  return level >= unlocked && engine::PlayerPrefs::getInt("LFC" + std::to_string(level), 0) == 0;
}

void GiftPiece::onPieceCreated(GamePiece& gp) {
  if (isFirstTryOfNewestLevel()) return;
  GameManager* g = gm();
  if (!g) return;
  gp.resetMe(g->pieceType(kinds::kNormalPiece), g->ranType());
}

void GiftPiece::onPieceDestroyed(GamePiece& gp) {
  playDestroyEffects(gp, InGameSounds::Gift, animType::GIFT);
  StoreManager::AddCoins(kCoins);
}
