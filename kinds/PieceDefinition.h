#pragma once
// The abstract piece kind. One component on the board's piece manager serves every piece of its kind; the
// board reaches a kind only through these hooks and fields.
#include <array>
#include <string>
#include <vector>

#include "effects/CustomAnimations.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "shell/services/AudioClipManager.h"

namespace engine {
class GameObject;
}
class Board;
class GamePiece;
class GameManager;

// Cells handed to a hook; good for that call only.
using BoardList = std::vector<Board*>;

class PieceDefinition : public engine::Component {
 public:
  // Scene data.
  bool createdByMatch = true;
  bool isSpecial = false;
  bool isDestructible = true;
  bool allowGravity = true;
  bool landslideEffect = false;
  bool ignoreReset = false;
  int scorePerCube = 0;
  // Template names of the kind's visuals, by skin slot.
  std::vector<std::string> skin;
  std::string FivepowerAnim;

  // Does this match form or trigger the kind (the runs found by checkPattern)?
  virtual bool matchConditions(int xPos, int yPos, BoardList& linkedCubesX, BoardList& linkedCubesY,
                               BoardList& linkedCubesTRBL, BoardList& linkedCubesTLBR) = 0;
  // The kind's special power, when a piece of it is destroyed or converted.
  virtual bool performPower(std::array<int, 2> arrayRef);
  virtual void onPieceClicked(GamePiece& gp);
  // A swap of two pieces: does the pair combine, and with execute, carry it out.
  virtual bool powerMatched(int posX1, int posY1, int posX2, int posY2, bool execute, PieceDefinition* pdMain,
                            PieceDefinition* pdSub);
  virtual bool powerMatched(std::array<int, 2> posA, std::array<int, 2> posB, bool execute, GamePiece* thisGp,
                            GamePiece* otherGp);
  virtual void onGameStart(Board& board);
  virtual void onPieceCreated(GamePiece& gp);
  virtual void onPieceDestroyed(GamePiece& gp);
  virtual void onPlayerClick(Board& board);
  virtual void onPlayerMove(Board& board);
  virtual void onBoardStabilize(Board& board);
  virtual void splashDamage(Board& board);
  // The template name of skin slot num; empty outside the skin list.
  virtual std::string getSkin(int num);
  // The kind that falls into cell [x, y], or null to leave the choice to the next kind.
  virtual PieceDefinition* chanceToSpawnThis(int x, int y);
  virtual int skinToUseDuringSpawn(int x, int y);
  virtual void extraPiecePositioning(engine::GameObject* visual);
  // The default match collector: the runs of one colour through cell [xPos, yPos], then the board's validation.
  // It finds nothing when the board in play's kind of that number is not created by matches (createdByMatch
  // false), and the board's match loop leaves such a pass out without asking.
  virtual bool checkPattern(int xPos, int yPos, int checkNum);

  // The current board manager.
  GameManager* gm() const;
  // A kind whose pieces never match, whatever their cell (the blockers): asked for every cell a match
  // search looks at, so it is a field read rather than a cast.
  bool blocksMatches() const { return blocksMatches_; }

 protected:
  bool blocksMatches_ = false;
  // What a goal or minor piece shows when it goes: a sound, then the board effect at its cell (slot -1: no
  // colour variant).
  static void playDestroyEffects(GamePiece& gp, InGameSounds sound, animType effect, int slotNum = -1);
};
