#pragma once
// A present that pays coins when broken; a match next to it breaks it. It stays a present only on the newest
// level before the player has failed it; anywhere else it turns into a plain piece of a random colour.
#include "kinds/PieceDefinition.h"

class GiftPiece : public PieceDefinition {
 public:
  static constexpr int kCoins = 50;

  bool matchConditions(int, int, BoardList&, BoardList&, BoardList&, BoardList&) override { return false; }
  bool performPower(std::array<int, 2>) override { return false; }
  void onPieceCreated(GamePiece& gp) override;
  void onPieceDestroyed(GamePiece& gp) override;
  // The level being played is the newest one and has not been failed yet.
  static bool isFirstTryOfNewestLevel();
};
