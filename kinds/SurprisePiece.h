#pragma once
// A piece that leaves a random obstacle behind when destroyed: frost, rock or shaded floor of strength 2 to 4,
// counted in no goal. On a moving block or a belt it leaves nothing.
#include "kinds/PieceDefinition.h"

class SurprisePiece : public PieceDefinition {
 public:
  bool matchConditions(int, int, BoardList&, BoardList&, BoardList&, BoardList&) override { return false; }
  bool performPower(std::array<int, 2>) override { return false; }
  void onPieceDestroyed(GamePiece& gp) override;
  // Replaces the panel of cell [x, y] by a random obstacle.
  void CreateAny(int x, int y);
  // The obstacle's panel kind index (frost, rock or shaded) and its strength (2 to 4).
  static int drawObstacleKind();
  static int drawObstacleStrength();
};
