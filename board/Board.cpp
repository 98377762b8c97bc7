#include "board/Board.h"

#include <algorithm>

#include "board/BrixUtils.h"
#include "board/GameManager.h"
#include "board/GamePiece.h"
#include "board/TeskLevelParserXML.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/render/Camera.h"
#include "goals/HUDPopUp.h"
#include "goals/MultiGameManager.h"
#include "goals/VisualManager.h"
#include "goals/WinningConditions.h"
#include "kinds/BlockerPiece.h"
#include "kinds/BoardPanel.h"
#include "kinds/GiftPiece.h"

namespace {

void makeScoreLabel(Board& cell, GameManager* manager) {
  VisualManager* vm = BrixUtils::vm.get();
  if (!vm || vm->scoreHUD.empty()) {
    engine::log::warning("no score label template: cell without a score label");
    return;
  }
  engine::GameObject* label = engine::instantiate(vm->scoreHUD, cell.position, {}, manager->transform());
  if (!label) return;
  label->transform()->setPosition(cell.position);
  if (auto* hud = label->getComponent<HUDPopUp>())
    cell.scoreHUD = hud;
  else
    engine::log::warning("the score label template has no HUDPopUp");
}

}  // namespace

Board::Board(GameManager* gameManager, std::array<int, 2> boardPosition, engine::Vector3 pos)
    : localPos(pos), arrayRef(boardPosition), gm(gameManager) {
  foxHealth = engine::GameObject::find("fh");
  position = gameManager ? gameManager->transform()->transformPoint(pos) : pos;
  if (gameManager) makeScoreLabel(*this, gameManager);
}

void Board::setPiece(std::shared_ptr<GamePiece> value) {
  _piece = std::move(value);
  if (_piece) _piece->master = weak_from_this();
}

bool Board::isFilled() const { return _piece && _piece->pd.get(); }

PieceDefinition* Board::pd() const { return isFilled() ? _piece->pd.get() : nullptr; }

bool Board::justCreated() const { return isFilled() && _piece->justCreated; }

void Board::setJustCreated(bool value) {
  if (isFilled()) _piece->justCreated = value;
}

WinningConditions* Board::wc() { return BrixUtils::wc.get(); }

void Board::init() {
  if (_piece) _piece->init();
  if (panel) panel->initPanels();
  if (PieceDefinition* kind = pd()) kind->onGameStart(*this);
  if (panel && panel->pnd) panel->pnd->onGameStart(*this);
}

void Board::initNeighbourReferences() {
  GameManager* manager = gm.get();
  if (!manager) return;
  const int x = arrayRef[0], y = arrayRef[1];
  top = bottom = left = right = topLeft = topRight = bottomLeft = bottomRight = {};
  auto link = [&](std::weak_ptr<Board>& field, int cx, int cy, bool listed) {
    Board* b = manager->iBoard(cx, cy);
    if (!b) return;
    field = b->weak_from_this();
    if (listed) allNeighbourBoards.push_back(field);
  };
  link(top, x, y + 1, true);
  link(bottom, x, y - 1, true);
  if (manager->boardType == BoardType::Square) {
    link(right, x + 1, y, true);
    link(left, x - 1, y, true);
    link(bottomRight, x + 1, y - 1, false);
    link(bottomLeft, x - 1, y - 1, false);
    link(topRight, x + 1, y + 1, false);
    link(topLeft, x - 1, y + 1, false);
  } else if (manager->boardType == BoardType::Hexagon) {
    // Odd columns sit half a cell lower than their even neighbours.
    const int yy = (x % 2 != 0) ? y - 1 : y;
    link(bottomRight, x + 1, yy, true);
    link(bottomLeft, x - 1, yy, true);
    link(topRight, x + 1, yy + 1, true);
    link(topLeft, x - 1, yy + 1, true);
  }
}

Board* Board::boardEnumToReference(BoardDirection d) const {
  switch (d) {
    case BoardDirection::Top:
      return top.lock().get();
    case BoardDirection::Bottom:
      return bottom.lock().get();
    case BoardDirection::Left:
      return left.lock().get();
    case BoardDirection::Right:
      return right.lock().get();
    case BoardDirection::BottomRight:
      return bottomRight.lock().get();
    case BoardDirection::BottomLeft:
      return bottomLeft.lock().get();
    case BoardDirection::TopLeft:
      return topLeft.lock().get();
    case BoardDirection::TopRight:
      return topRight.lock().get();
    case BoardDirection::None:
      return nullptr;
  }
  return nullptr;
}

Board* Board::getBoardFromDirection(BoardDirection d, int distance) const {
  const Board* at = this;
  for (int i = 0; i < std::max(distance, 1); ++i) {
    at = at->boardEnumToReference(d);
    if (!at) return nullptr;
  }
  return const_cast<Board*>(at);
}

BoardList Board::getAllBoardInDirection(BoardDirection d) const {
  BoardList out;
  for (Board* b = boardEnumToReference(d); b; b = b->boardEnumToReference(d)) out.push_back(b);
  return out;
}

BoardList Board::neighbours() const {
  BoardList out;
  for (const auto& w : allNeighbourBoards)
    if (auto b = w.lock()) out.push_back(b.get());
  return out;
}

bool Board::panelHit() {
  if (panel && panel->gotHit()) {
    isActive = true;
    return true;
  }
  return isActive;
}

void Board::SplashDamage(int slotNum) {
  if (panel && panel->splashDamage(slotNum)) isActive = true;
  if (PieceDefinition* kind = pd()) kind->splashDamage(*this);
  PieceDefinition* kind = pd();
  if (dynamic_cast<GiftPiece*>(kind) || dynamic_cast<BlockerPiece*>(kind)) destroyBox();
}

void Board::destroyBox() {
  PieceDefinition* kind = pd();
  if (!kind || !kind->isDestructible || (panel && !panel->isDestructible())) return;
  _piece->destroy(false);
}

bool Board::causesLandslideEffect() const {
  return (isFilled() && pd()->landslideEffect) || (panel && panel->isSolid());
}

bool Board::allowGravity() const {
  return panel && panel->isStealable() && isFilled() && !isFalling && pd()->allowGravity;
}

bool Board::replacementNeeded() const {
  return panel && panel->allowsGravity() && !isBeingDelayed && !isFilled() && !isFalling;
}

bool Board::canBeMatched() const {
  return panel && _piece && panel->isMatchable() && !justCreated() && isFilled() && !_piece->markedForDestroy &&
         !pd()->isSpecial;
}

// The suggestion search asks the same question; the flag only named the caller.
bool Board::canBeMatched(bool) const { return canBeMatched(); }

bool Board::preStartMatched() const { return isFilled() && panel && panel->isMatchable(); }

void Board::setSpecialPiece(PieceDefinition* kind, int timerVal) {
  GameManager* manager = gm.get();
  if (!kind || !manager || !panel || !panel->pnd || !panel->pnd->hasStartingPiece) return;
  if (!_piece) setPiece(std::make_shared<GamePiece>(nullptr, weak_from_this(), 0, position));
  _piece->removePiece();
  const int x = arrayRef[0], y = arrayRef[1];
  if (kind == manager->pieceType(8)) manager->BombTimer[static_cast<size_t>(x)][static_cast<size_t>(y)] = timerVal;
  if (kind->isSpecial) {
    if (kind == manager->pieceType(4) || kind == manager->pieceType(5) || kind == manager->pieceType(7)) {
      _piece->slotNum = kind->skinToUseDuringSpawn(x, y);
    } else {
      // One slot more than the plain colours, as the level data expects, but never past the kind's skins.
      const int colours = TeskLevelParserXML::currentLevelVo().activeCandyNums;
      const int last = std::max(0, std::min(colours, static_cast<int>(kind->skin.size()) - 1));
      _piece->slotNum = engine::Random::range(0, last + 1);
    }
  }
  _piece->pd = kind;
}

void Board::createObject(PieceDefinition* kind, int skinNum) {
  setPiece(std::make_shared<GamePiece>(kind, weak_from_this(), skinNum, position));
  isFalling = false;
  isActive = true;
}

engine::Routine Board::makeDelayFalse(std::weak_ptr<Board> board, float delayTime) {
  engine::log::info("---------- makeDelayFalse");
  co_await engine::wait(delayTime);
  if (auto b = board.lock()) b->isBeingDelayed = false;
}

void Board::destroyAfterSomeTime() {
  if (_piece) _piece->destroy(false);
}

engine::Vector3 Board::VPToScreenPt(engine::Vector3 point) const {
  GameManager* played = gm.get();
  if (MultiGameManager* multi = MultiGameManager::mee.get())
    if (engine::GameObject* active = multi->activeBoardObject())
      if (auto* g = active->getComponent<GameManager>()) played = g;
  if (!played || !played->GamePlayCam || !played->targetsCam) return point;
  engine::Vector3 screen = played->GamePlayCam->worldToScreenPoint(point);
  return played->targetsCam->screenToWorldPoint(screen);
}

void Board::resetStatics() {
  foxHitCount = 0;
  setDelaycount = 0;
  IsShuffling = false;
}
