#pragma once
// A demo board of a help popup: a few pieces on a 5 x 4 grid play one move of the game (a piece slides in,
// or two special pieces are swapped) and burst with the board's own effects; a second later the same
// picture plays again. The kind of move and the colour of its pieces are scene settings.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"

namespace engine {
class GameObject;
}

enum class HelpOf : int {
  THREE_MATCH,
  HORIZONTAL,
  VERTICAL,
  HORIZONTAL_USE,
  VERTICAL_USE,
  T_SHAPE,
  L_SHAPE,
  TORL_USE,
  FIVEPOWER,
  FIVEPOWER_USE,
  HORIZ_VERT_MERGE,
  HORIZ_T_MERGE,
  VERT_T_MERGE,
  FIVE_H_MERGE,
  FIVE_V_MERGE,
  FIVE_T_MERGE,
};

class Help : public engine::Component {
 public:
  static constexpr int kColumns = 5;
  static constexpr int kRows = 4;

  HelpOf HelpType = HelpOf::THREE_MATCH;
  int SlotNum = 0;
  std::vector<engine::Ref<engine::GameObject>> pieces;
  std::vector<engine::Ref<engine::GameObject>> tempPieces;
  std::vector<engine::Vector3> piecesPositions;
  std::vector<engine::Vector3> piecesTempPositions;
  int row = 0;
  int col = 0;
  int randVal = 0;
  bool isInstantiated = false;
  bool isVerticalTransition = true;
  int powerMergePiece = 0;
  bool isPowerMerge = false;
  bool isFivePowerMerge = false;
  engine::Ref<engine::GameObject> piecesParent;
  std::vector<std::vector<int>> occupiedPieces;
  std::vector<engine::Ref<engine::GameObject>> fivePowerAnims;

  Help();
  explicit Help(HelpOf type, int slot = 0) : Help() {
    HelpType = type;
    SlotNum = slot;
  }

  void InstantiateHelp();
  // The move tween's end, by name.
  void tweenCompleted();
  engine::Routine destroyEffectThree();
  engine::Routine destroyEffectPower(int power);
  engine::Routine destroyEffectPowerUse(int power);
  engine::Routine destroyEffectPowerMerge(int first, int second);
  engine::Routine destroyEffectPowerMergeType(int pieceType);
  engine::Routine convertToSpecial(int power, float delaySeconds, int index);

  // Local cell position of (c, r) on the demo board.
  engine::Vector3 cellPosition(int c, int r) const;
  // The piece kind index of each main piece (by the demo kind).
  static std::vector<int> mainKinds(HelpOf type);

  void start() override;
  void onEnable() override;

 private:
  void setDefaultValues(int n);
  void layOut();
  void layOutLine();
  void layOutTOrL();
  void layOutSwap();
  void startMove();
  void InstantiateTempPieces(int count);
  void restart();
  engine::GameObject* makePiece(int kind, engine::GameObject* parent);
  engine::GameObject* effectAt(const std::string& templateName, engine::Vector3 worldAt);
  std::string burst() const;
  std::string ray(int kind) const;
  void hideAllWithBursts(bool lastGetsRay, int rayKind);
  // The T or L picture's side, drawn once.
  int mirror_ = 0;
};
