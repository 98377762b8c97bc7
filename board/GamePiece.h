#pragma once
// The piece on a cell: a kind, a colour or skin slot, and a visual built from the kind's skins (from the
// "Pieces" pool when the board pools, else a fresh copy). Pieces move between cells; master follows.
#include <memory>
#include <string>

#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"

namespace engine {
class GameObject;
}
class Board;
class PieceDefinition;

class GamePiece : public std::enable_shared_from_this<GamePiece> {
 public:
  static inline const std::string piecePoolName = "Pieces";

  GamePiece(PieceDefinition* newPd, std::weak_ptr<Board> newMaster, int type, engine::Vector3 newPosition);
  GamePiece(const GamePiece&) = delete;
  GamePiece& operator=(const GamePiece&) = delete;

  int slotNum = 0;
  engine::Ref<engine::GameObject> thisPiece;
  std::weak_ptr<Board> master;
  int extraEffectID = 0;
  bool markedForDestroy = false;
  bool justCreated = false;
  engine::Ref<PieceDefinition> pd;
  engine::Vector3 position;
  bool IsInRowOrVertical = false;

  // The cell the piece is on, or null.
  Board* cell() const { return master.lock().get(); }

  void init() { dressMe(); }
  // Builds the visual of the current kind and slot.
  void dressMe();
  void resetMe(PieceDefinition* pieceType, int skinNum);
  void specialMe(PieceDefinition* specialType);
  void destroy(bool destroyit);
  // Releases the visual.
  void destroyCall();
  void removePiece();

 private:
  // The skin slot the visual is taken from (pooled boards force some slots).
  int pooledSkinSlot();
  void releaseVisual();
  void placeVisual(engine::GameObject* visual);
  // The line-piece release: the cell stays marked empty for waitTime seconds.
  static engine::Routine destroyCall(std::weak_ptr<GamePiece> self, float waitTime);
};
