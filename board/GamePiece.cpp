/*
 * Gives a piece its visual, changes its kind and takes it off the board again. dressMe is the
 * common path: it lets go of the old visual, picks a skin, makes or spawns the new one, calls the
 * kind's hook and hands over to placeVisual, and resetMe and specialMe run through it after
 * changing the kind. destroy adds the counters, the kind's hook and the animation before the
 * release, while removePiece skips all three. Each release ends in releaseVisual, reached through
 * destroyCall, which for line pieces goes by way of a routine.
 */
#include "board/GamePiece.h"

#include "board/Board.h"
#include "board/BrixUtils.h"
#include "board/GameManager.h"
#include "board/PieceTracker.h"
#include "board/TeskLevelParserXML.h"
#include "effects/CustomAnimations.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/input/BoxCollider2D.h"
#include "engine/pool/PoolManager.h"
#include "engine/tween/TweenEngine.h"
#include "goals/MultiGameManager.h"
#include "goals/WinningConditions.h"
#include "kinds/BlockerPiece.h"
#include "kinds/BombPiece.h"
#include "kinds/GiftPiece.h"
#include "kinds/HorizontalPiece.h"
#include "kinds/KindsTable.h"
#include "kinds/Pell_charpiece.h"
#include "kinds/SpecialFive.h"
#include "kinds/NormalPiece.h"
#include "kinds/TreasurePiece.h"
#include "kinds/VerticalPiece.h"
#include "services/inhouse/gameConfigs.h"

namespace {

// The cell's own manager comes first; a piece without a cell, or whose cell has no manager, falls
// back to the shared one, which callers still test for null.
GameManager* managerOf(const GamePiece& p) {
  if (Board* c = p.cell())
    if (GameManager* g = c->gm.get()) return g;
  return BrixUtils::gm.get();
}

// The board manager of the board being played.
GameManager* playedManager(GameManager* fallback) {
  if (MultiGameManager* multi = MultiGameManager::mee.get())
    if (engine::GameObject* active = multi->activeBoardObject())
      if (auto* g = active->getComponent<GameManager>()) return g;
  return fallback;
}

// An index outside the list is ignored: with the 12 entries matchCount starts with, slots 0 to 11
// count, while -1 or 12 does nothing.
void bump(std::vector<int>& counters, int index) {
  if (index >= 0 && index < static_cast<int>(counters.size())) ++counters[static_cast<size_t>(index)];
}

}  // namespace

// No visual is made here; init or dressMe has to follow.
GamePiece::GamePiece(PieceDefinition* newPd, std::weak_ptr<Board> newMaster, int type, engine::Vector3 newPosition)
    : slotNum(type), master(std::move(newMaster)), pd(newPd), position(newPosition) {}

// The merge answer 9 is only returned and slotNum stays 3, whereas the other cases write the
// forced or redrawn slot back, so it lasts beyond this visual.
int GamePiece::pooledSkinSlot() {
  GameManager* g = managerOf(*this);
  WinningConditions* goals = BrixUtils::wc.get();
  if (goals && goals->ismergeGame && slotNum == 3 && g && g->gameState != GameState::GameFinalizing) return 9;
  PieceDefinition* kind = pd.get();
  const bool timerKind = g && kind == g->pieceType(kinds::kTimerBombPiece);
  if (g && kind == g->pieceType(kinds::kPell_charpiece) && slotNum > 3) slotNum = engine::Random::range(0, 4);
  if (!timerKind) {
    if (dynamic_cast<TreasurePiece*>(kind))
      slotNum = 7;
    else if (dynamic_cast<GiftPiece*>(kind))
      slotNum = 9;
    else if (dynamic_cast<BlockerPiece*>(kind))
      slotNum = 10;
  } else if (slotNum > 3) {
    slotNum = engine::Random::range(0, 4);
  }
  return slotNum;
}

void GamePiece::dressMe() {
  destroyCall();
  markedForDestroy = false;
  PieceDefinition* kind = pd.get();
  // The old visual is already released here, so a piece without a kind ends up with none.
  if (!kind) return;
  engine::GameObject* visual = nullptr;
  if (!BrixUtils::isPooling()) {
    // On a merge level plain pieces of colour 3 are the marked pieces, with or without the pools.
    WinningConditions* goals = BrixUtils::wc.get();
    GameManager* g = managerOf(*this);
    const bool marked = goals && goals->ismergeGame && slotNum == 3 && dynamic_cast<NormalPiece*>(kind) && g &&
                        g->gameState != GameState::GameFinalizing;
    std::string look = kind->getSkin(marked ? 9 : slotNum);
    // A merge piece's slot (10, 11) turned into a special has no look of that number: it keeps a colour look
    // rather than going invisible.
    if (look.empty() && !kind->skin.empty() && slotNum >= 0)
      look = kind->getSkin(slotNum % static_cast<int>(kind->skin.size()));
    // The remainder keeps the index inside the skin list: slot 10 with 6 skins takes skin 4. A
    // negative slot is kept out above, since its remainder could be negative too.
    visual = engine::instantiate(look);
  } else {
    const int skin = pooledSkinSlot();
    visual = engine::PoolManager::pool(piecePoolName).spawn(kind->getSkin(skin));
  }
  // Stored before the hook runs, so the kind can reach the visual through the piece; it is read
  // back afterwards because the hook may have replaced or cleared it.
  thisPiece = visual;
  kind->onPieceCreated(*this);
  if (visual = thisPiece.get(); visual) placeVisual(visual);
}

void GamePiece::placeVisual(engine::GameObject* visual) {
  Board* c = cell();
  GameManager* g = managerOf(*this);
  if (g) visual->transform()->setParent(g->transform(), false);
  visual->transform()->setPosition(position);
  auto* box = visual->getComponent<engine::BoxCollider2D>();
  // A pooled visual may still carry the collider and tracker of an earlier use, so they are added
  // only when absent.
  if (!box) box = visual->addComponent<engine::BoxCollider2D>();
  engine::Vector3 fitted = BrixUtils::autoScalePadded(visual);
  if (c) c->defaultScale = fitted;
  // Runs after the scale and position are set, so the kind's adjustments are not overwritten by
  // them.
  if (PieceDefinition* kind = pd.get()) kind->extraPiecePositioning(visual);
  auto* tracker = visual->getComponent<PieceTracker>();
  if (!tracker) tracker = visual->addComponent<PieceTracker>();
  box->setEnabled(true);
  if (c) tracker->arrayRef = c->arrayRef;
}

void GamePiece::resetMe(PieceDefinition* pieceType, int skinNum) {
  // A kind with ignoreReset keeps its slot and visual as well; the call changes nothing.
  if (PieceDefinition* kind = pd.get(); kind && kind->ignoreReset) return;
  pd = pieceType;
  slotNum = skinNum;
  dressMe();
}

// The climbing character has to be counted before pd is overwritten, as the old kind is what
// identifies it. With a CharCount of 3, the second one collected leaves 1 and asks for a new
// character; the third leaves 0 and does not.
void GamePiece::specialMe(PieceDefinition* specialType) {
  if (dynamic_cast<Pell_charpiece*>(pd.get())) {
    if (WinningConditions* goals = BrixUtils::wc.get()) {
      goals->charsCollected += 1;
      if (GameManager* g = managerOf(*this)) g->startRoutine(goals->hud()->collectClimbingChar(this));
      goals->collectChar();
      if (TeskLevelParserXML::currentLevelVo().CharCount - goals->charsCollected > 0) goals->callNewCharpiece = true;
    }
  }
  pd = specialType;
  dressMe();
}

void GamePiece::destroy(bool destroyit) {
  if (PieceDefinition* kind = pd.get()) {
    GameManager* g = managerOf(*this);
    if (dynamic_cast<SpecialFive*>(kind) && !destroyit && g && thisPiece && thisPiece->name != "splaa") {
      GameManager* played = playedManager(g);
      // While the board winds down a colour bomb leaves a little later with its visual: losing only the
      // visual, it stayed an invisible special that the end of the level went on popping for ever.
      if (!played || played->gameState != GameState::GameActive) {
        // Returns before the counters and the hook, so this call counts nothing. shared_from_this
        // needs the piece to be owned by a shared_ptr.
        g->DestroyItPell(shared_from_this());
        return;
      }
    }
    if (g && !kind->isSpecial) bump(g->matchCount, slotNum);
    if (g) {
      if (dynamic_cast<HorizontalPiece*>(kind)) bump(g->matchPowerupCount, 0);
      if (dynamic_cast<VerticalPiece*>(kind)) bump(g->matchPowerupCount, 1);
      if (dynamic_cast<BombPiece*>(kind)) bump(g->matchPowerupCount, 2);
      if (dynamic_cast<SpecialFive*>(kind)) bump(g->matchPowerupCount, 3);
    }
    bool forget = true;
    if (dynamic_cast<SpecialFive*>(kind)) {
      // A colour bomb outlives its destruction while the board winds down, unless told to go.
      GameManager* played = playedManager(g);
      const bool active = played && played->gameState == GameState::GameActive;
      const bool named = thisPiece && thisPiece->name == "splaa";
      forget = active || destroyit || named || !thisPiece;
      if (forget && !active) WinningConditions::prevY = -1;
    }
    if (forget) {
      // The hook comes before pd is cleared and the visual released, so it still sees the whole
      // piece. Once pd is null, a second destroy neither counts nor calls the hook again.
      kind->onPieceDestroyed(*this);
      pd = nullptr;
    }
    if (g && g->animScript)
      if (Board* c = cell()) g->animScript->doAnim(animType::GLOBALDESTROY, c->arrayRef[0], c->arrayRef[1], slotNum);
  }
  destroyCall();
}

void GamePiece::releaseVisual() {
  engine::GameObject* visual = thisPiece.get();
  // A visual made before the board pooled is not a pool's to take back: it is destroyed.
  engine::SpawnPool* pool = visual && BrixUtils::isPooling() ? engine::PoolManager::poolOf(visual) : nullptr;
  if (pool) {
    if (auto* tracker = visual->getComponent<PieceTracker>()) tracker->setEnabled(true);
    // Tweens stop before the scale and position are reset; one still running could overwrite them
    // on the parked visual.
    engine::TweenEngine::stop(visual);
    visual->transform()->setLocalScale({1, 1, 1});
    visual->transform()->setPosition({0, 0, -1000});
    pool->despawn(visual);
  } else if (visual) {
    engine::destroy(visual);
  }
  // A released or destroyed visual counts as absent at once.
  thisPiece = nullptr;
}

void GamePiece::destroyCall() {
  Board* c = cell();
  const bool linePiece =
      c && (engine::componentAs<HorizontalPiece>(c->pd()) || engine::componentAs<VerticalPiece>(c->pd()));
  if (linePiece) {
    // The line piece's release keeps its cell marked for a second; it runs on the configuration object,
    // which outlives the scene, or on the board when there is none.
    engine::Component* runner = gameConfigs::mee.get();
    if (!runner || !runner->isActiveAndEnabled()) runner = managerOf(*this);
    // The routine gets a weak pointer, so waiting does not keep the piece alive. Without a usable
    // runner or an owning shared_ptr the release happens at once below, and the cell is not
    // marked.
    if (std::weak_ptr<GamePiece> self = weak_from_this(); runner && runner->isActiveAndEnabled() && !self.expired()) {
      runner->startRoutine(destroyCall(self, 1.0f));
      return;
    }
  }
  releaseVisual();
  IsInRowOrVertical = false;
}

engine::Routine GamePiece::destroyCall(std::weak_ptr<GamePiece> self, float waitTime) {
  std::weak_ptr<Board> cell;
  {
    auto piece = self.lock();
    if (!piece) co_return;
    // Read before the release, which clears thisPiece. Only a pooled visual leads to the marking
    // and the wait.
    const bool pooled = BrixUtils::isPooling() && piece->thisPiece;
    piece->releaseVisual();
    piece->IsInRowOrVertical = false;
    if (!pooled) co_return;
    // The cell is remembered here, so the same one is unmarked later even if the piece has moved
    // or is gone. The block then ends and drops the shared_ptr before the wait.
    cell = piece->master;
  }
  if (auto c = cell.lock()) c->shouldBeEmpty = true;
  co_await engine::wait(waitTime);
  if (auto c = cell.lock()) c->shouldBeEmpty = false;
}

void GamePiece::removePiece() {
  pd = nullptr;
  destroyCall();
}
