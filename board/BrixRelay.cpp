#include "board/BrixRelay.h"

#include "board/Board.h"
#include "board/BoardLayout.h"
#include "board/BorderController.h"
#include "board/BrixUtils.h"
#include "board/GameManager.h"
#include "board/GamePiece.h"
#include "board/TeskLevelParserXML.h"
#include "effects/ComboPopUp.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "goals/MultiGameManager.h"
#include "goals/WinningConditions.h"
#include "kinds/BoardPanel.h"
#include "kinds/ChocolatePanel.h"
#include "kinds/ClimbingPiece.h"
#include "kinds/Pell_charpiece.h"
#include "kinds/ColorChangerPanel.h"
#include "kinds/KindsTable.h"
#include "kinds/LockedPanel.h"
#include "kinds/MovingPanel.h"
#include "kinds/RainbowPiece.h"
#include "shell/services/AudioClipManager.h"
#include "engine/tween/TweenEngine.h"

void BrixRelay::onGameStart() {
  if (GameManager* g = BrixUtils::gm.get()) g->forEachCell([](Board& c) { c.init(); });
}

void BrixRelay::onPlayerMove() {
  GameManager* g = BrixUtils::gm.get();
  if (!g) return;
  g->forEachCell([](Board& c) {
    if (PieceDefinition* kind = c.pd()) kind->onPlayerMove(c);
    if (c.panel && c.panel->pnd) c.panel->pnd->onPlayerMove(*c.panel);
  });
}

void BrixRelay::onBoardStabilize() {
  if (GameManager* g = BrixUtils::gm.get()) {
    comboPopup(g->currentCombo);
    if (g->currentCombo > g->maxCombo) g->maxCombo = g->currentCombo;
    onComboEnd();
    g->forEachCell([](Board& c) {
      if (PieceDefinition* kind = c.pd()) kind->onBoardStabilize(c);
      if (c.panel && c.panel->pnd) c.panel->pnd->onBoardStabilize(*c.panel);
    });
    enterCharacter();
    SetupPiecesPositions();
    CheckMovingBlock();
    CheckChocolateIncrease();
    CheckColorChngePanel();
    MakePowersFallPossible();
    CheckClimbingPiece();
  }
  TeskLevelParserXML::currentLevelVo().FoundChocolateMatch = false;
  isStabled = true;
}

void BrixRelay::comboPopup(int combo) {
  ComboPopUp* popup = ComboPopUp::obj.get();
  GameManager* g = BrixUtils::gm.get();
  // Runs on the board manager, so it ends with the board; the routine checks after each wait that the popup
  // is still there, and the popup's own delayed hide clears it should the board go first.
  if (combo >= 4 && popup && g && !popup->isShowingAlready) g->startRoutine(popup->displayCombo(combo));
}

void BrixRelay::enterCharacter() {
  GameManager* g = BrixUtils::gm.get();
  WinningConditions* goals = BrixUtils::wc.get();
  if (!g || !goals || !goals->callNewCharpiece) return;
  FilledTile.clear();
  // A cell whose piece is a character already is no place for a new one: turning it again would count it as
  // collected.
  for (int x = 0; x < g->boardWidth; ++x)
    if (Board* c = g->iBoard(x, 0); c && c->isFilled() && !dynamic_cast<Pell_charpiece*>(c->pd())) FilledTile.push_back(x);
  // No filled bottom cell: the character waits for a later settle.
  if (FilledTile.empty()) return;
  const int column = FilledTile[static_cast<size_t>(engine::Random::range(0, static_cast<int>(FilledTile.size())))];
  Board* c = g->iBoard(column, 0);
  c->piece()->specialMe(g->pieceType(kinds::kPell_charpiece));
  goals->callNewCharpiece = false;
  c->isActive = true;
}

void BrixRelay::SetupPiecesPositions() {
  if (GameManager* g = BrixUtils::gm.get()) g->forEachCell([](Board& c) { c.applyTweening(); });
}

void BrixRelay::CheckMovingBlock() {
  GameManager* g = BrixUtils::gm.get();
  BoardLayout* layout = g ? g->gameObject()->getComponent<BoardLayout>() : nullptr;
  // The first settle of a board only finds where its blocks will go.
  if (!IsFirstTimeDone) {
    if (layout) layout->SetMovingBlockList();
    return;
  }
  if (!GameManager::PlayerMadeAMoveCheck || !g) return;
  auto& steps = WinningConditions::MovingBlockListLevel;
  if (steps.empty()) return;
  if (AudioClipManager* audio = AudioClipManager::Instance()) audio->Play(InGameSounds::PanelMove);
  for (const std::vector<CellPos>& step : steps) {
    if (step.size() < 2) continue;
    Board* a = g->iBoard(step[0][0], step[0][1]);
    Board* b = g->iBoard(step[1][0], step[1][1]);
    if (a && !(a->panel && dynamic_cast<MovingPanel*>(a->panel->pnd.get()))) std::swap(a, b);
    // A step with no block on either end has nothing to move.
    if (!a || !b || !a->panel || !b->panel || !dynamic_cast<MovingPanel*>(a->panel->pnd.get())) continue;
    moveBlock(*g, *a, *b);
  }
  if (layout) layout->SetMovingBlockList();
}

void BrixRelay::moveBlock(GameManager& g, Board& a, Board& b) {
  const float time = g.gemSwitchSpeed;
  if (a.isFilled()) {
    b.setPiece(a.pieceHandle());
    a.setPiece(nullptr);
    b.applyTweening(time);
    b.direction = a.direction;
  }
  const engine::GameObject* floor = a.panel->defaultPanel.get();
  const engine::Vector3 from = floor ? floor->transform()->position() : a.position;
  std::swap(a.panel, b.panel);
  a.panel->setMaster(a.weak_from_this());
  b.panel->setMaster(b.weak_from_this());
  a.panel->createPanels();
  b.panel->createPanels();
  // Each border goes where its panel now rests.
  BorderController::followPanel(*a.panel, time);
  BorderController::followPanel(*b.panel, time);
  // The block's visuals slide over from where it stood.
  for (engine::GameObject* v : {b.panel->defaultPanel.get(), b.panel->backPanel.get()}) {
    if (!v) continue;
    const engine::Vector3 rest = v->transform()->position();
    v->transform()->setPosition({from.x, from.y, rest.z});
    engine::TweenEngine::move(v, rest, time);
  }
  // The settle waits for the slide, so the next move meets the block where it stands.
  g.startRoutine(makeBoardActive(b.weak_from_this(), time));
}

void BrixRelay::CheckChocolateIncrease() {
  const LevelVO& vo = TeskLevelParserXML::currentLevelVo();
  const size_t board = static_cast<size_t>(MultiGameManager::ActiveBoard) + 1;
  if (!GameManager::PlayerMadeAMoveCheck || vo.FoundChocolateMatch || board >= vo.ChocolateCount.size() ||
      vo.ChocolateCount[board] < 1)
    return;
  GameManager* g = BrixUtils::gm.get();
  if (!g) return;
  if (auto last = chocolateOldReference.lock(); last && last->gm.get() == g && chocolateCreated(*last)) return;
  bool grown = false;
  g->forEachCell([&](Board& c) {
    if (!grown) grown = chocolateCreated(c);
  });
}

bool BrixRelay::chocolateCreated(Board& b) {
  GameManager* g = b.gm.get();
  PanelDefinition* kind = b.panel ? b.panel->pnd.get() : nullptr;
  if (!g || !dynamic_cast<ChocolatePanel*>(kind)) return false;
  if (!kind->IsJustCreated) {
    for (Board* n : b.neighbours()) {
      if (!g->CanCovertToPanel(n->arrayRef[0], n->arrayRef[1])) continue;
      if (AudioClipManager* audio = AudioClipManager::Instance()) audio->Play(InGameSounds::ChocolateGrow);
      g->CreatePanelDynamic(n->arrayRef[0], n->arrayRef[1], kinds::kChocolatePanel, 1, true);
      chocolateOldReference = n->weak_from_this();
      return true;
    }
  }
  kind->IsJustCreated = false;
  return false;
}

void BrixRelay::CheckColorChngePanel() {
  if (!IsFirstTimeDone) {
    IsFirstTimeDone = true;
    return;
  }
  WinningConditions* goals = BrixUtils::wc.get();
  GameManager* g = BrixUtils::gm.get();
  if (!goals || !goals->hasColorChange || !g) return;
  // Once the level is decided the changers rest: fresh colours at every settle kept the end's cascades
  // going, and the level never reached its result.
  if (g->gameState != GameState::GameActive) return;
  // A draw needs another colour to land on.
  if (g->NumOfActiveType < 2) return;
  g->forEachCell([g](Board& c) {
    GamePiece* p = c.piece();
    const bool changer = c.panel && dynamic_cast<ColorChangerPanel*>(c.panel->pnd.get());
    if (!p || !p->pd || !(changer || dynamic_cast<RainbowPiece*>(p->pd.get()))) return;
    int slot = p->slotNum;
    while (slot == p->slotNum) slot = engine::Random::range(0, g->NumOfActiveType);
    // A kind with no look for that colour (a colour bomb) keeps the one it has.
    if (p->pd->getSkin(slot).empty()) return;
    p->resetMe(p->pd.get(), slot);
    if (engine::GameObject* v = p->thisPiece.get()) {
      const engine::Vector3 rest = v->transform()->localScale();
      const engine::Vector3 turn = v->transform()->localEulerAngles();
      v->transform()->setLocalEulerAngles({turn.x, turn.y, -215});
      engine::TweenEngine::rotateLocal(v, turn, 0.25f);
      v->transform()->setLocalScale({0, 0, 0});
      engine::TweenEngine::scale(v, rest, 0.25f);
    }
    // The settle waits for the new colour to turn in. (The board's own make-active routine stops whatever
    // visual is on the cell when it resumes, which could by then be a piece falling through.)
    g->startRoutine(makeBoardActive(c.weak_from_this(), 0.25f));
  });
}

void BrixRelay::MakePowersFallPossible() { WinningConditions::PowerupSpawnedAlready = std::vector<bool>(15, false); }

void BrixRelay::CheckClimbingPiece() {
  WinningConditions* goals = BrixUtils::wc.get();
  GameManager* g = BrixUtils::gm.get();
  if (!goals || !g || !goals->isCharGame) return;
  auto* climbing = dynamic_cast<ClimbingPiece*>(g->pieceType(kinds::kClimbingPiece));
  if (!climbing) return;
  if (!GameManager::PlayerMadeAMoveCheck) {
    bool any = false;
    g->forEachCell([&](Board& c) { any = any || dynamic_cast<ClimbingPiece*>(c.pd()); });
    if (!any) climbing->GenerateOneMore();
    return;
  }
  // From the top down, so a piece that climbed is not met again.
  for (int x = g->boardWidth - 1; x >= 0; --x)
    for (int y = g->boardHeight - 1; y >= 0; --y) {
      Board* c = g->iBoard(x, y);
      if (!c || !dynamic_cast<ClimbingPiece*>(c->pd())) continue;
      if (y == g->boardHeight - 1) {
        ClimbingPiece::escape(*c);
        continue;
      }
      Board* up = g->iBoard(x, y + 1);
      if (!up || !up->isFilled() || (up->panel && dynamic_cast<LockedPanel*>(up->panel->pnd.get()))) continue;
      std::shared_ptr<GamePiece> mine = c->pieceHandle();
      std::shared_ptr<GamePiece> theirs = up->pieceHandle();
      c->setPiece(theirs);
      up->setPiece(mine);
      up->applyTweening(g->gemSwitchSpeed);
      c->applyTweening(g->gemSwitchSpeed);
      g->startRoutine(makeBoardActive(up->weak_from_this(), 0.5f));
      g->startRoutine(makeBoardActive(c->weak_from_this(), 0.5f));
    }
  if (goals->canGenerateClimbing()) climbing->GenerateOneMore();
}

engine::Routine BrixRelay::makeBoardActive(std::weak_ptr<Board> b, float waitTime) {
  if (auto cell = b.lock()) cell->isBeingDelayed = true;
  co_await engine::wait(waitTime);
  if (auto cell = b.lock()) {
    cell->isBeingDelayed = false;
    cell->isActive = true;
  }
}

void BrixRelay::onComboEnd() {
  if (GameManager* g = BrixUtils::gm.get()) g->currentCombo = 0;
}

void BrixRelay::onPieceClick(int x, int y) {
  GameManager* g = BrixUtils::gm.get();
  Board* c = g ? g->iBoard(x, y) : nullptr;
  if (!c) return;
  if (PieceDefinition* kind = c->pd()) kind->onPieceClicked(*c->piece());
  onPanelClick(x, y);
}

void BrixRelay::onPanelClick(int x, int y) {
  GameManager* g = BrixUtils::gm.get();
  Board* c = g ? g->iBoard(x, y) : nullptr;
  if (c && c->panel && c->panel->pnd) c->panel->pnd->onPanelClicked(*c->panel);
}

void BrixRelay::resetStatics() {
  isStabled = false;
  CanCheckPossibleMatches = true;
  FilledTile.clear();
  IsFirstTimeDone = false;
  chocolateOldReference.reset();
}
