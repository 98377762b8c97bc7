/*
 * Runs one cell of the match board: it holds a piece and a panel, takes hits, and moves, spawns or
 * converts what it holds. A hit enters through destroyBox or forceDestroyBox, which fire the
 * piece's power, credit collected characters, damage the panel and destroy the piece; destroyBox
 * also sends copies to the goal icons. An emptied cell then answers the gravity questions, and
 * spawning or tweening fills it again. Cells reach one another through links set by
 * initNeighbourReferences, which needs the manager's grid in place first. Cells must be owned by
 * shared_ptr, because pieces and links keep weak references to them.
 */
#include "board/Board.h"

#include <algorithm>
#include <cstdlib>
#include <string>

#include "board/BrixRelay.h"
#include "board/BrixUtils.h"
#include "board/GameManager.h"
#include "board/GamePiece.h"
#include "board/PieceTracker.h"
#include "board/TeskLevelParserXML.h"
#include "engine/core/BlockPool.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/render/Camera.h"
#include "engine/render/TextMesh.h"
#include "engine/tween/TweenEngine.h"
#include "economy/inlevel/Extrapack_btns.h"
#include "economy/counts/StoreManager.h"
#include "effects/FeedAnimController.h"
#include "effects/PerabolicPath.h"
#include "goals/targetCharAnim.h"
#include "goals/HUDPopUp.h"
#include "goals/MultiGameManager.h"
#include "goals/VisualManager.h"
#include "goals/WinningConditions.h"
#include "kinds/BlockerPiece.h"
#include "kinds/BoardPanel.h"
#include "kinds/BombPiece.h"
#include "kinds/GiftPiece.h"
#include "kinds/HorizontalPiece.h"
#include "kinds/KindsTable.h"
#include "kinds/LockedPanel.h"
#include "kinds/SpecialFive.h"
#include "kinds/SpecialSix.h"
#include "kinds/TimerBombPiece.h"
#include "kinds/VerticalPiece.h"
#include "shell/services/AudioClipManager.h"
#include "shell/services/UIResolutionSet.h"
#include "social/services/PlayCounters.h"

namespace {

// Null comes back when there is no visual manager, no template, a failed copy or a template
// without HUDPopUp, so callers must test the result. The label hangs under the manager's
// transform, not under the piece, and so outlives the pieces that pass through the cell.
HUDPopUp* makeScoreLabel(const Board& cell, GameManager* manager) {
  VisualManager* vm = BrixUtils::vm.get();
  if (!vm || vm->scoreHUD.empty()) {
    engine::log::warning("no score label template: cell without a score label");
    return nullptr;
  }
  engine::GameObject* label = engine::instantiate(vm->scoreHUD, cell.position, {}, manager->transform());
  if (!label) return nullptr;
  auto* hud = label->getComponent<HUDPopUp>();
  if (!hud) engine::log::warning("the score label template has no HUDPopUp");
  return hud;
}

// The number on a goal icon: the first text found on its parent or below; 0 when none or not a number.
int goalNumberOf(engine::GameObject& icon) {
  // The number may sit beside the icon rather than under it, so the search starts one level up
  // when there is a parent.
  engine::Transform* parent = icon.transform()->parent();
  engine::GameObject* root = parent ? parent->gameObject() : &icon;
  auto* text = root->getComponentInChildren<engine::TextMesh>(true);
  if (!text) return 0;
  try {
    size_t used = 0;
    const int n = std::stoi(text->text, &used);
    // The whole text must be the number: "12" gives 12, while "12/20" stops after two characters
    // of five and gives 0.
    return used == text->text.size() ? n : 0;
  } catch (const std::exception&) {
    // stoi throws on text that does not start with a number and on one too large for an int; both
    // count as no number.
    return 0;
  }
}

}  // namespace

// The given position is local to the manager; the world position is worked out here once, so
// moving the manager later does not move the cell's stored position.
Board::Board(GameManager* gameManager, std::array<int, 2> boardPosition, engine::Vector3 pos)
    : localPos(pos), arrayRef(boardPosition), gm(gameManager) {
  position = gameManager ? gameManager->transform()->transformPoint(pos) : pos;
}

HUDPopUp* Board::scoreHUD() {
  // Made once: a label destroyed since is not made again.
  if (!scoreHUDMade_) {
    // The flag is set before the attempt, so a cell that fails to get a label does not try again
    // or repeat the warning.
    scoreHUDMade_ = true;
    if (GameManager* manager = gm.get()) scoreHUD_ = makeScoreLabel(*this, manager);
  }
  return scoreHUD_.get();
}

// Replacing the piece drops this cell's share of the old one, so code still using the old piece
// must hold its own shared_ptr. The piece's master link is set here, which keeps both directions
// in step.
void Board::setPiece(std::shared_ptr<GamePiece> value) {
  _piece = std::move(value);
  if (_piece) _piece->master = weak_from_this();
}

// A piece object without a definition counts as empty, so _piece can be non-null while this is
// false.
bool Board::isFilled() const { return _piece && _piece->pd.get(); }

PieceDefinition* Board::pd() const { return isFilled() ? _piece->pd.get() : nullptr; }

bool Board::justCreated() const { return isFilled() && _piece->justCreated; }

void Board::setJustCreated(bool value) {
  if (isFilled()) _piece->justCreated = value;
}

WinningConditions* Board::wc() { return BrixUtils::wc.get(); }

// The kind is read after the piece's own init, so the game-start hook runs on the definition the
// piece holds by then.
void Board::init() {
  if (_piece) _piece->init();
  if (panel) panel->initPanels();
  if (PieceDefinition* kind = pd()) kind->onGameStart(*this);
  if (panel && panel->pnd) panel->pnd->onGameStart(*this);
}

// Run once per cell after the grid is built: a neighbour not yet made would stay unlinked, and the
// neighbour list is appended to, so a second run would list neighbours twice.
void Board::initNeighbourReferences() {
  GameManager* manager = gm.get();
  if (!manager) return;
  const int x = arrayRef[0], y = arrayRef[1];
  using D = BoardDirection;
  for (std::weak_ptr<Board>& l : links) l.reset();
  linkCells.fill(nullptr);
  // A cell lists four neighbours (six on a hexagon board) at most: one allocation, not the growth steps.
  if (allNeighbourBoards.empty()) allNeighbourBoards.reserve(manager->boardType == BoardType::Hexagon ? 6 : 4);
  // Stores a weak reference and a plain pointer under the same index: the weak one tells whether
  // the cell still lives, the plain one is then returned without taking a lock. `listed` decides
  // whether the cell also counts as a neighbour.
  auto link = [&](D d, int cx, int cy, bool listed) {
    Board* b = manager->iBoard(cx, cy);
    if (!b) return;
    std::weak_ptr<Board>& field = links[static_cast<size_t>(d)];
    field = b->weak_from_this();
    linkCells[static_cast<size_t>(d)] = b;
    if (listed) allNeighbourBoards.push_back(field);
  };
  link(D::Top, x, y + 1, true);
  link(D::Bottom, x, y - 1, true);
  if (manager->boardType == BoardType::Square) {
    link(D::Right, x + 1, y, true);
    link(D::Left, x - 1, y, true);
    // Diagonals on a square board can be walked by direction but are not listed, so neighbours()
    // returns four cells at most.
    link(D::BottomRight, x + 1, y - 1, false);
    link(D::BottomLeft, x - 1, y - 1, false);
    link(D::TopRight, x + 1, y + 1, false);
    link(D::TopLeft, x - 1, y + 1, false);
  } else if (manager->boardType == BoardType::Hexagon) {
    // Odd columns sit half a cell lower than their even neighbours.
    const int yy = (x % 2 != 0) ? y - 1 : y;
    // At (3, 4) the column is odd, yy is 3, and the right-hand cells are (4, 3) and (4, 4); at (2,
    // 4) yy is 4 and they are (3, 4) and (3, 5). Left and Right stay unlinked on a hexagon board.
    link(D::BottomRight, x + 1, yy, true);
    link(D::BottomLeft, x - 1, yy, true);
    link(D::TopRight, x + 1, yy + 1, true);
    link(D::TopLeft, x - 1, yy + 1, true);
  }
}

// Gives null for a value outside the link table, for the board's edge and for a neighbour that has
// been destroyed.
Board* Board::boardEnumToReference(BoardDirection d) const {
  const size_t i = static_cast<size_t>(d);
  return i < links.size() && !links[i].expired() ? linkCells[i] : nullptr;
}

// A distance below 1 is taken as 1, so the cell itself is not returned. A gap on the way ends the
// walk with null, even if cells lie beyond it.
Board* Board::getBoardFromDirection(BoardDirection d, int distance) const {
  const Board* at = this;
  for (int i = 0; i < std::max(distance, 1); ++i) {
    at = at->boardEnumToReference(d);
    if (!at) return nullptr;
  }
  return const_cast<Board*>(at);
}

// Lists cells nearest first, without this one, and stops at the first missing link.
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

// True means the panel took this hit or the cell was already active. Once isActive is set, later
// calls return true even when the panel takes nothing.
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
  // The kind is read again because its own splash reaction may have changed or removed the piece.
  // Gifts and blockers then take the splash as a direct hit; an empty cell gives null, which fails
  // both casts.
  PieceDefinition* kind = pd();
  if (dynamic_cast<GiftPiece*>(kind) || dynamic_cast<BlockerPiece*>(kind)) destroyBox();
}

engine::GameObject* Board::visual() const { return _piece ? _piece->thisPiece.get() : nullptr; }

// The ordinary hit. The order matters: the power fires while the piece is in place, goal copies
// read its look before it goes, and the panel is hit before the piece is destroyed.
void Board::destroyBox() {
  GamePiece* p = _piece.get();
  const bool destructiblePanel = panel && panel->isDestructible();
  if (!p || p->justCreated || !destructiblePanel || !isFilled() || p->markedForDestroy) {
    // A lock takes the hit that its locked piece cannot.
    if (panel && dynamic_cast<LockedPanel*>(panel->pnd.get())) panelHit();
    return;
  }
  PieceDefinition* kind = pd();
  // An indestructible piece stays, but its panel still takes the hit.
  if (!kind->isDestructible) {
    panelHit();
    return;
  }
  // The mark stays set until the end of this method, so a splash that comes back to this cell
  // meanwhile is turned away by the first test.
  if (kind->performPower(arrayRef)) p->markedForDestroy = true;
  // The piece may have been taken by its own power; the rest needs the piece still here.
  std::shared_ptr<GamePiece> keep = _piece;
  engine::GameObject* v = p->thisPiece.get();
  GameManager* g = gm.get();
  if (v && g) sendGoalCopies(*p, *v, *g);
  // Moves on to the next flying copy, going from 19 back to 0, so pieces destroyed in quick
  // succession use different copies.
  if (g) g->_DummyCount = (g->_DummyCount + 1) % 20;
  // A piece taken after the board came to rest (a power's later blast) leaves a hole the next gravity pass
  // fills: until then the board is not at rest, so no level ends and no move is searched on it.
  BrixRelay::isStabled = false;
  if (g) g->notifyBoardHasChanged();
  kind->splashDamage(*this);
  // The tag is copied now because the steps below may take the visual away.
  const std::string tag = v ? v->tag : std::string();
  if (tag == "Pell_char") collectCharacter(*p, true);
  isFalling = false;
  panelHit();
  const bool finalizing = g && g->gameState == GameState::GameFinalizing;
  // A colour bomb keeps its piece while the board plays on: its own sequence removes it.
  if (finalizing || tag != "specialFive") p->destroy(false);
  if (p->markedForDestroy) {
    if (GameManager* current = BrixUtils::gm.get()) current->DestroyBoard(arrayRef);
    p->markedForDestroy = false;
  }
}

// Matches the visual's look name against the goal icons and flies one borrowed copy to the match.
// Nothing flies when no icon carries the name, and the copy is shared if several do, so the last
// tween set on it counts.
void Board::sendGoalCopies(GamePiece& p, engine::GameObject& v, GameManager& g) {
  WinningConditions* goals = WinningConditions::obj.get();
  if (!goals) return;
  // A visual carries its look's name, as the goal icons do (a copied visual adds "(Clone)").
  static const std::string kClone = "(Clone)";
  std::string name = v.name;
  // "piece_2(Clone)" becomes "piece_2"; a name that is nothing but the suffix is left whole.
  if (name.size() > kClone.size() && name.ends_with(kClone)) name.resize(name.size() - kClone.size());
  const size_t at = static_cast<size_t>(std::clamp(g._DummyCount, 0, 19));
  engine::GameObject* d = g.plainCopy(at);
  const engine::Vector3 from = v.transform()->position();
  for (const auto& ref : goals->TargetRef) {
    engine::GameObject* t = ref.get();
    if (!t || t->name != name || !d) continue;
    if (auto* mine = d->getComponent<engine::SpriteRenderer>())
      if (auto* theirs = v.getComponent<engine::SpriteRenderer>()) mine->sprite = theirs->sprite;
    d->name = name;
    setDelaycount = std::min(setDelaycount + 1, 5);
    // Staggers the flights in three steps: counts 6, 7 and 8 wait 0, 0.12 and 0.24 seconds.
    countDelay = static_cast<float>(g._DummyCount % 3) * 0.12f;
    if (TeskLevelParserXML::isanimalRescueGame) {
      engine::log::debug(" ---- pieces moving to hit enemy");
      d->transform()->setLocalScale(t->transform()->localScale());
      d->transform()->setLocalPosition({from.x, from.y, -20});
      engine::TweenEngine::scale(d, {3, 3, 3}, 0.2f).setEase(engine::Ease::OutCubic);
      engine::TweenEngine::move(d, {-7.8f, 12.5f, 0}, 0.5f).setDelay(countDelay).setEase(engine::Ease::Linear);
      engine::TweenEngine::scale(d, {0, 0, 0}, 0.5f).setDelay(countDelay).setEase(engine::Ease::InCubic);
      if (FeedAnimController* feed = FeedAnimController::Instance()) feed->hitAnim();
      if (AudioClipManager* audio = AudioClipManager::Instance()) audio->PlayFeedSound(2);
    } else if (goalNumberOf(*t) >= 1) {
      d->transform()->setLocalScale(t->transform()->localScale());
      d->transform()->setLocalPosition({from.x, from.y, -10});
      PerabolicPath::FollowTarget(d, MovePath::Perabolic, t->transform()->position(), 0.5f,
                                  t->transform()->localScale(), t->transform()->parent());
      // The slot picks the character that reacts; a negative slot is read as 0, and a slot past
      // the list's end moves nobody.
      const size_t slot = static_cast<size_t>(std::max(p.slotNum, 0));
      if (slot < goals->targetCharAnimList.size())
        if (targetCharAnim* eater = goals->targetCharAnimList[slot].get()) eater->showEating();
    }
    // The flag is read afresh because hitFox clears it when the health runs out; icons still to
    // come in this loop then take the ordinary goal path.
    if (TeskLevelParserXML::isanimalRescueGame) hitFox(g);
  }
}

// Takes one point per call, held within 0 to 100, and shows it: health 57 gives a bar scale of
// 0.57 and the text "57%". Reaching 0 ends the rescue mode, which stops further calls from
// sendGoalCopies.
void Board::hitFox(GameManager& g) {
  GameManager* fox = GameManager::mee ? GameManager::mee.get() : &g;
  fox->FoxHealth = std::clamp(fox->FoxHealth - 1, 0, 100);
  if (engine::GameObject* bar = fox->FoxHealthProgress.get())
    bar->transform()->setLocalScale({static_cast<float>(fox->FoxHealth) * 0.01f, 1, 1});
  if (engine::TextMesh* text = fox->Fox_txt_health.get()) text->text = std::to_string(fox->FoxHealth) + "%";
  if (fox->FoxHealth > 0) return;
  if (FeedAnimController* feed = FeedAnimController::Instance()) feed->deadAnim();
  engine::log::info("fox rescued");
  TeskLevelParserXML::isanimalRescueGame = false;
}

// Counts a climbing character and asks for the next while the level still wants some. `logCounts`
// changes the log lines alone.
void Board::collectCharacter(GamePiece& p, bool logCounts) {
  GameManager* g = gm.get();
  WinningConditions* goals = g ? g->gameObject()->getComponent<WinningConditions>() : nullptr;
  if (!goals || goals->PellCharEscaped) return;
  goals->charsCollected += 1;
  // The copy flies on the goal checker that holds the HUD's icons: another board's has none to aim at.
  g->startRoutine(goals->hud()->collectClimbingChar(&p));
  goals->collectChar();
  const int wanted = TeskLevelParserXML::currentLevelVo().CharCount;
  if (logCounts)
    engine::log::info(std::to_string(wanted) + "call new character  " + std::to_string(goals->charsCollected));
  else
    engine::log::info(std::string("call new character  ") + (pd() ? "piece" : "none"));
  // With 3 wanted, the first and second collected each ask for a new one; at the third the
  // difference is 0 and the request flag is left as it was.
  if (wanted - goals->charsCollected > 0) {
    if (logCounts) engine::log::info("call new!!");
    goals->callNewCharpiece = true;
  }
}

// Unlike destroyBox, this does not ask whether the piece is just created or the kind or panel is
// destructible, and it sends no goal copies and no splash to the kind.
void Board::forceDestroyBox() {
  GamePiece* p = _piece.get();
  if (!p || !p->thisPiece || !isFilled() || p->markedForDestroy) return;
  // Keeps the piece alive through its own power and DestroyBoard, since `p` is used after both.
  std::shared_ptr<GamePiece> keep = _piece;
  if (pd()->performPower(arrayRef)) p->markedForDestroy = true;
  if (p->markedForDestroy)
    if (GameManager* current = BrixUtils::gm.get()) current->DestroyBoard(arrayRef);
  isFalling = false;
  if (Extrapack_btns::selectedPowerIs == StoreManager::LOLYPOP && panelHit()) {
    // The lollipop breaks the panel and spares the piece.
    p->markedForDestroy = false;
    return;
  }
  engine::GameObject* v = p->thisPiece.get();
  const std::string tag = v ? v->tag : std::string();
  if (tag == "Pell_char") collectCharacter(*p, false);
  panelHit();
  GameManager* g = gm.get();
  // During the final phase a colour bomb is handed to the manager's own removal, with a shared
  // pointer so that it outlives this call.
  if (tag == "specialFive" && g && g->gameState == GameState::GameFinalizing)
    g->DestroyItPell(keep);
  else
    p->destroy(false);
  p->markedForDestroy = false;
}

// Finishes off a piece without firing its power or counting goals. The panel is hit even when the
// cell has no piece.
void Board::destroyMarked() {
  if (GamePiece* p = _piece.get()) {
    std::shared_ptr<GamePiece> keep = _piece;
    p->markedForDestroy = false;
    p->destroy(false);
  }
  isFalling = false;
  panelHit();
}

// The same GamePiece object is kept: the old kind's power fires, its look is destroyed, then
// specialMe gives it the new kind. Firing the power after specialMe would set off the new special
// instead.
void Board::convertToSpecial(PieceDefinition* kind) {
  if (!isFilled() || !kind) return;
  std::shared_ptr<GamePiece> p = _piece;
  pd()->performPower(arrayRef);
  p->destroy(false);
  p->specialMe(kind);
  auto sound = [] {
    if (AudioClipManager* audio = AudioClipManager::Instance()) audio->Play(InGameSounds::powerUpGenerate);
  };
  int counter = -1;
  if (dynamic_cast<HorizontalPiece*>(kind)) {
    sound();
    counter = 0;
  } else if (dynamic_cast<VerticalPiece*>(kind)) {
    sound();
    counter = 1;
  } else if (dynamic_cast<BombPiece*>(kind)) {
    counter = 2;
  } else if (dynamic_cast<SpecialSix*>(kind)) {
    sound();
    counter = 3;
  } else if (dynamic_cast<SpecialFive*>(kind)) {
    sound();
    counter = 4;
  }
  auto& counters = PlayCounters::objCollectList;
  // The index is the position in the saved counters: 0 horizontal, 1 vertical, 2 bomb, 3 six, 4
  // five. Other kinds leave -1 and count nothing.
  if (counter >= 0 && counter < static_cast<int>(counters.size())) ++counters[static_cast<size_t>(counter)];
  PlayCounters::storeObjCollectList();
}

void Board::convertToSpecial(PieceDefinition* kind, int newSlotNum) {
  if (!isFilled() || !kind) return;
  std::shared_ptr<GamePiece> p = _piece;
  if (AudioClipManager* audio = AudioClipManager::Instance()) audio->Play(InGameSounds::powerUpGenerate);
  pd()->performPower(arrayRef);
  p->destroy(false);
  // The slot is set before specialMe so that the new kind is applied with the new slot in place.
  // This overload leaves the play counters alone.
  p->slotNum = newSlotNum;
  p->specialMe(kind);
}

// The old look is destroyed here too; what is left out is the old kind's power, along with the
// sound. A piece without a definition is accepted.
void Board::convertToSpecialNoDestroy(PieceDefinition* kind, int newSlotNum) {
  if (!_piece) return;
  std::shared_ptr<GamePiece> p = _piece;
  p->destroy(false);
  p->slotNum = newSlotNum;
  p->specialMe(kind);
}

// Refills a fillable cell: a present piece is changed in place and sent through the shuffle
// effect, an empty cell gets a new piece at once. Cells with another panel are left untouched.
void Board::reset(PieceDefinition* kind, int skinNum) {
  if (!panel || !panel->isFillable()) return;
  GameManager* g = gm.get();
  if (isFilled()) {
    _piece->resetMe(kind, skinNum);
    if (g && _piece->thisPiece) g->startRoutine(shuffleEffect(weak_from_this(), _piece->thisPiece));
  } else {
    setPiece(engine::detail::makePooled<GamePiece>(kind, weak_from_this(), skinNum, position));
    _piece->init();
  }
  isFalling = false;
  isActive = true;
}

void Board::PunchHorizontal(int rowNo) { punch(false, rowNo - arrayRef[1]); }
void Board::PunchVertical(int colNo) { punch(true, colNo - arrayRef[0]); }

// `k` is the struck line's offset from this cell, and lines next to it alone react. With home 2
// and k 1, the piece goes to 1.5 and returns to 2.
void Board::punch(bool vertical, int k) {
  engine::GameObject* v = visual();
  if (!isFilled() || !v || std::abs(k) != 1) return;
  using engine::TweenEngine;
  using engine::TweenKind;
  // A piece already moving or scaling is left alone; its scale read below would be a passing
  // value, and the punch would end on it.
  if (TweenEngine::isTweening(v, TweenKind::Move) || TweenEngine::isTweening(v, TweenKind::Scale)) return;
  // The piece jumps half a unit away from the struck line and back.
  const float home = vertical ? position.x : position.y;
  const float away = home - 0.5f * static_cast<float>(k);
  auto& out = vertical ? TweenEngine::moveX(v, away, 0.25f) : TweenEngine::moveY(v, away, 0.25f);
  out.setEase(engine::Ease::OutElastic);
  const engine::Vector3 s = v->transform()->localScale();
  TweenEngine::scale(v, {s.x * 1.5f, s.y * 1.5f, s.z}, 0.5f).setAxes(true, true, false).setEase(engine::Ease::OutElastic);
  // Without setOverwrite(false) this tween would replace the enlarging one just started on the
  // same visual.
  TweenEngine::scale(v, s, 0.5f).setAxes(true, true, false).setEase(engine::Ease::OutElastic).setOverwrite(false);
  auto& back = vertical ? TweenEngine::moveX(v, home, 0.25f) : TweenEngine::moveY(v, home, 0.25f);
  back.setDelay(0.25f).setEase(engine::Ease::Linear);
}

// `pos` is subtracted from the cell's position: at y 2 with pos.y -3 the piece starts at y 5 and
// drops 3. `dropSpeed` is the tween's duration in seconds, so a larger value falls more slowly.
void Board::spawnNew(PieceDefinition* kind, engine::Vector3 pos, float dropSpeed, int skinNum) {
  isActive = true;
  setPiece(engine::detail::makePooled<GamePiece>(kind, weak_from_this(), skinNum, position - pos));
  _piece->init();
  applyTweening(dropSpeed);
  checkSpawnedPiece(kind);
}

void Board::spawnNewAppear(PieceDefinition* kind, float appearSpeed, int skinNum) {
  isActive = true;
  setPiece(engine::detail::makePooled<GamePiece>(kind, weak_from_this(), skinNum, position));
  _piece->init();
  if (engine::GameObject* v = visual()) {
    // Tweens left running on the visual would compete with the growth from zero. The full size is
    // read from the x scale before it is zeroed.
    engine::TweenEngine::stop(v);
    const float s = v->transform()->localScale().x;
    v->transform()->setLocalScale({0, 0, 0});
    // The update callback can run after the piece is destroyed, so it holds a Ref, which then
    // gives null, rather than a plain pointer.
    engine::Ref<engine::GameObject> target = v;
    engine::TweenEngine::value(v, 0.0f, s, appearSpeed).setOnUpdate([target](float val) {
      appearTweeningSubFunction(val, target.get());
    });
  }
  checkSpawnedPiece(kind);
}

void Board::appearTweeningSubFunction(float val, engine::GameObject* go) {
  if (go) go->transform()->setLocalScale({val, val, 1});
}

// Takes one from the spawn budget at the index where the kind stands in pieceTypes; the two lists
// run in parallel and the shorter one bounds the loop. A timer bomb also gets its counter here,
// provided its visual has a PieceTracker.
void Board::checkSpawnedPiece(PieceDefinition* kind) {
  GameManager* current = GameManager::mee.get();
  if (current && WinningConditions::PowerupSpawned) {
    std::vector<int>& budget = *WinningConditions::PowerupSpawned;
    for (size_t i = 0; i < current->pieceTypes.size() && i < budget.size(); ++i)
      if (current->pieceTypes[i].get() == kind) budget[i] -= 1;
  }
  if (auto* bomb = dynamic_cast<TimerBombPiece*>(kind))
    if (engine::GameObject* v = visual())
      if (auto* tracker = v->getComponent<PieceTracker>()) {
        tracker->Counter = engine::Random::range(5, 10);
        bomb->SetDefaultTimer(*_piece);
      }
}

// The piece's logical position and its tracker's cell change at once, while the visual catches up
// over dropSpeed seconds. On a filled cell isFalling is left for the caller to clear.
void Board::applyTweening(float dropSpeed) {
  engine::GameObject* v = visual();
  if (!isFilled() || !v) {
    isFalling = false;
    return;
  }
  _piece->position = position;
  if (auto* tracker = v->getComponent<PieceTracker>()) tracker->arrayRef = arrayRef;
  // The landing punch ends on the visual's own scale.
  engine::TweenEngine::stop(_piece->extraEffectID, engine::StopMode::JumpToEnd);
  // The visual's own depth is kept, so a falling piece does not change its drawing layer.
  const float z = v->transform()->position().z;
  engine::TweenEngine::move(v, {position.x, position.y, z}, dropSpeed).setEase(engine::Ease::Linear);
}

// The same bookkeeping as the timed overload, but the visual is placed at once.
void Board::applyTweening() {
  engine::GameObject* v = visual();
  if (!isFilled() || !v) {
    isFalling = false;
    return;
  }
  _piece->position = position;
  if (auto* tracker = v->getComponent<PieceTracker>()) tracker->arrayRef = arrayRef;
  engine::TweenEngine::stop(_piece->extraEffectID, engine::StopMode::JumpToEnd);
  const float z = v->transform()->position().z;
  v->transform()->setPosition({position.x, position.y, z});
}

// Adds a swell to the move: with 0.4 seconds it grows to 1.5 times its size in the first 0.2 and
// shrinks back in the rest.
void Board::applyTweening(float dropSpeed, bool, int) {
  applyTweening(dropSpeed);
  engine::GameObject* v = visual();
  if (!v) return;
  const engine::Vector3 s = v->transform()->localScale();
  engine::TweenEngine::scale(v, s * 1.5f, dropSpeed / 2);
  engine::TweenEngine::scale(v, s, dropSpeed / 2).setDelay(dropSpeed / 2);
}

void Board::applyZoomTweening(float dropSpeed, bool zoomPiece) {
  applyTweening(dropSpeed);
  engine::GameObject* v = visual();
  if (!v || !zoomPiece) return;
  const engine::Vector3 p = v->transform()->localPosition(), s = v->transform()->localScale();
  engine::TweenEngine::moveLocalZ(v, p.z - 1, 0.1f);
  engine::TweenEngine::moveLocalZ(v, p.z, 0.1f).setDelay(dropSpeed);
  // Growth, hold and shrink take a third each: for 0.6 seconds it grows until 0.2, holds until 0.4
  // and is back at 0.6.
  engine::TweenEngine::scale(v, s + engine::Vector3(2, 2, 2), dropSpeed / 3);
  engine::TweenEngine::scale(v, s, dropSpeed / 3).setDelay(2 * dropSpeed / 3);
}

void Board::applyTweeningAfterEffects(float, const std::vector<engine::Vector3>&) {
  engine::GameObject* v = visual();
  if (!isFilled() || !v) {
    isFalling = false;
    return;
  }
  // The scale is restored first, so that the punch swings around the default size. Its tween id is
  // kept so that a later move can jump it to its end.
  v->transform()->setLocalScale(defaultScale);
  _piece->extraEffectID = static_cast<int>(engine::TweenEngine::punchScale(v, {-0.5f, 0.5f, 0}, 1).id());
}

void Board::TweenAnim() {
  if (engine::GameObject* v = visual()) v->transform()->setLocalScale(IsShuffling ? engine::Vector3{} : defaultScale);
}

namespace {
// The shuffle effect's steps: out to the gathering point, parked out of view, waiting for the others, back.
constexpr float kShuffleOut = 0.5f, kShufflePark = 0.2f, kShuffleBack = 0.4f;
// Waits longer for a bigger shuffle: 50 pieces give 2 seconds, no pieces give 1.
float shuffleWait(int pieces) { return static_cast<float>(pieces) * 0.02f + 1; }
}  // namespace

float Board::shuffleEffectSeconds(int pieces) { return kShuffleOut + kShufflePark + shuffleWait(pieces) + kShuffleBack; }

// Static with weak handles taken by value, because the routine may outlive both the cell and the
// visual; they are tested again after the waits, before use.
engine::Routine Board::shuffleEffect(std::weak_ptr<Board> cell, engine::Ref<engine::GameObject> gp) {
  using engine::TweenEngine;
  const engine::Vector3 gather{UIResolutionSet::newPosX(7.4f), -15, 0};
  if (auto c = cell.lock(); c && gp) {
    // Scale and place are saved on the cell before the outward tweens change them; the way back
    // aims at these values.
    c->scaleVall = gp->transform()->localScale().x;
    c->prevPos = gp->transform()->position();
    TweenEngine::move(gp.get(), gather, 0.4f).setEase(engine::Ease::Linear);
    TweenEngine::scale(gp.get(), {0, 0, 0}, 0.2f).setDelay(0.2f).setAxes(true, true, false).setEase(engine::Ease::Linear);
  }
  co_await engine::wait(kShuffleOut);
  if (!gp) co_return;
  gp->transform()->setPosition({100, 100, 0});
  TweenEngine::scale(gp.get(), {0, 0, 0}, 0.1f).setAxes(true, true, false).setEase(engine::Ease::Linear);
  co_await engine::wait(kShufflePark);
  GameManager* g = GameManager::mee.get();
  co_await engine::wait(shuffleWait(g ? g->noOfShufflePieces : 0));
  auto c = cell.lock();
  if (!gp || !c) co_return;
  gp->transform()->setPosition(gather);
  // Leftover tweens are stopped before the return, or they could go on shrinking or moving the
  // visual.
  TweenEngine::stop(gp.get());
  const float s = c->scaleVall;
  // The zero for z has no effect, since the tween is limited to the x and y axes.
  TweenEngine::scale(gp.get(), {s, s, 0}, 0.3f).setAxes(true, true, false).setEase(engine::Ease::Linear);
  TweenEngine::move(gp.get(), c->prevPos, kShuffleBack).setEase(engine::Ease::Linear);
}

// Clears a flag shared by the cells; while it is set, TweenAnim scales visuals to zero instead of
// to their default size.
engine::Routine Board::shuffleAnimCompleted(float waitTime) {
  co_await engine::wait(waitTime);
  IsShuffling = false;
}

bool Board::causesLandslideEffect() const {
  return (isFilled() && pd()->landslideEffect) || (panel && panel->isSolid());
}

// Asks whether this cell's piece may leave it. It needs a filled cell, whereas replacementNeeded
// needs an empty one, so both cannot be true at once.
bool Board::allowGravity() const {
  return panel && panel->isStealable() && isFilled() && !isFalling && pd()->allowGravity;
}

// A delayed cell is held back from refilling until makeDelayFalse clears isBeingDelayed.
bool Board::replacementNeeded() const {
  return panel && panel->allowsGravity() && !isBeingDelayed && !isFilled() && !isFalling;
}

bool Board::canBeMatched() const {
  // The piece's own flags first, its kind read once: every test is a plain read, so the order changes no
  // answer, and the board's match searches ask this of every cell they pass.
  if (!panel || !_piece) return false;
  const PieceDefinition* kind = _piece->pd.get();
  if (!kind || _piece->justCreated || _piece->markedForDestroy || kind->isSpecial) return false;
  return panel->isMatchable();
}

// The suggestion search asks the same question; the flag only named the caller.
bool Board::canBeMatched(bool) const { return canBeMatched(); }

// Looser than canBeMatched: just-created, marked and special pieces pass here.
bool Board::preStartMatched() const { return isFilled() && panel && panel->isMatchable(); }

// Puts a chosen kind on a cell before play, if its panel may start with a piece. The definition is
// assigned last and not initialised here; Board::init runs the piece's init.
void Board::setSpecialPiece(PieceDefinition* kind, int timerVal) {
  GameManager* manager = gm.get();
  if (!kind || !manager || !panel || !panel->pnd || !panel->pnd->hasStartingPiece) return;
  if (!_piece) setPiece(engine::detail::makePooled<GamePiece>(nullptr, weak_from_this(), 0, position));
  _piece->removePiece();
  const int x = arrayRef[0], y = arrayRef[1];
  if (kind == manager->pieceType(kinds::kTimerBombPiece))
    manager->BombTimer[static_cast<size_t>(x)][static_cast<size_t>(y)] = timerVal;
  if (kind->isSpecial) {
    if (kind == manager->pieceType(kinds::kSpecialFive) || kind == manager->pieceType(kinds::kSpecialSix) ||
        kind == manager->pieceType(kinds::kPell_charpiece)) {
      _piece->slotNum = kind->skinToUseDuringSpawn(x, y);
    } else {
      // One slot more than the plain colours, as the level data expects, but never past the kind's skins.
      const int colours = TeskLevelParserXML::currentLevelVo().activeCandyNums;
      // With 5 colours and 7 skins the last slot is 5, so six slots can be drawn; with 4 skins it
      // is 3. A kind without skins gives slot 0.
      const int last = std::max(0, std::min(colours, static_cast<int>(kind->skin.size()) - 1));
      _piece->slotNum = engine::Random::range(0, last + 1);
    }
  }
  _piece->pd = kind;
}

// Sets the piece without calling its init, unlike reset and the spawn methods, so that step is
// left to Board::init or the caller.
void Board::createObject(PieceDefinition* kind, int skinNum) {
  setPiece(engine::detail::makePooled<GamePiece>(kind, weak_from_this(), skinNum, position));
  isFalling = false;
  isActive = true;
}

engine::Routine Board::makeDelayFalse(std::weak_ptr<Board> board, float delayTime) {
  engine::log::info("---------- makeDelayFalse");
  co_await engine::wait(delayTime);
  // The cell may be gone after the wait, so it is locked afresh and skipped if it no longer
  // exists.
  if (auto b = board.lock()) b->isBeingDelayed = false;
}

// Destroys at once; the delay is up to the caller.
void Board::destroyAfterSomeTime() {
  if (_piece) _piece->destroy(false);
}

// Maps a world point seen by the play camera to the point that the targets camera shows at the
// same screen position. In a multi-board game the active board's cameras are used; if either
// camera is missing the point comes back unchanged.
engine::Vector3 Board::VPToScreenPt(engine::Vector3 point) const {
  GameManager* played = gm.get();
  if (MultiGameManager* multi = MultiGameManager::mee.get())
    if (engine::GameObject* active = multi->activeBoardObject())
      if (auto* g = active->getComponent<GameManager>()) played = g;
  if (!played || !played->GamePlayCam || !played->targetsCam) return point;
  engine::Vector3 screen = played->GamePlayCam->worldToScreenPoint(point);
  return played->targetsCam->screenToWorldPoint(screen);
}

// These values outlive a board. A shuffle flag left set, for one, would make TweenAnim hide pieces
// in the next game.
void Board::resetStatics() {
  foxHitCount = 0;
  setDelaycount = 0;
  IsShuffling = false;
}
