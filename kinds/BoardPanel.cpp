/*
 * Keeps a cell's panel and its objects on screen in step with the panel's kind and durability.
 * setType swaps the kind and goes through initPanels to createPanels, which drops the old visuals,
 * builds new ones and puts a PanelTracker on one of them. Hits and splashes ask the kind first; an
 * accepted one then either rebuilds the visuals or replaces a broken panel with the basic kind at
 * durability 0. A break by gotHit is counted against the current LevelVO and the WinningConditions
 * totals, and this has to happen before the kind changes. The manager's panelCount, shared between
 * its panels, picks the alternating floor tiles.
 */
#include "kinds/BoardPanel.h"

#include <algorithm>
#include <cstdlib>

#include "board/Board.h"
#include "board/BrixUtils.h"
#include "board/GameManager.h"
#include "board/GamePiece.h"
#include "board/PanelTracker.h"
#include "board/TeskLevelParserXML.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/pool/PoolManager.h"
#include "engine/render/TextMesh.h"
#include "engine/tween/TweenEngine.h"
#include "goals/MultiGameManager.h"
#include "goals/VisualManager.h"
#include "goals/WinningConditions.h"
#include "goals/targetAnim.h"
#include "kinds/BasicPanel.h"
#include "kinds/KindsTable.h"
#include "kinds/PanelDefinition.h"
#include "kinds/PieceDefinition.h"

namespace {

constexpr const char* kNoSkin = "No panel skin available. Have you forgotten to skin the panel script?";

// Prefers the manager of the panel's own cell and falls back to the global one, so a panel without
// a live cell can still find a manager. The result may be null.
GameManager* managerOf(const BoardPanel& p) {
  if (Board* c = p.cell())
    if (GameManager* g = c->gm.get()) return g;
  return BrixUtils::gm.get();
}

// The entry of the board in play in a per-board list; grown when a list missed its reset.
template <class T>
T& activeEntry(std::vector<T>& list) {
  // Entry 0 serves ActiveBoard -1 and anything lower; ActiveBoard 1 reads entry 2, and a list of
  // one entry then grows to three.
  const size_t at = static_cast<size_t>(std::max(0, MultiGameManager::ActiveBoard + 1));
  if (list.size() <= at) list.resize(at + 1);
  return list[at];
}

}  // namespace

bool BoardPanel::countGoal(int& boardCount, int& total, const engine::Ref<engine::TextMesh>& text,
                           const char* leaveLog) {
  // Only the board's count guards the change; the total is lowered with it unchecked, which is why
  // the icon test below is "less than 1" and not "equal to 0".
  if (boardCount <= 0) return false;
  --boardCount;
  --total;
  if (engine::TextMesh* t = text.get()) t->text = std::to_string(total);
  if (total < 1) BoardPanel::goalIconLeaves(text.get(), leaveLog);
  return true;
}

BoardPanel::BoardPanel(PanelDefinition* newDefinition, int strength, std::weak_ptr<Board> myMaster)
    : durability(strength), pnd(newDefinition) {
  // The link must be set before cell() is asked below. No visuals are built here; that takes a
  // later initPanels or createPanels.
  setMaster(myMaster);
  // A basic cell of strength code 2 starts empty.
  if (strength == 1 && dynamic_cast<BasicPanel*>(newDefinition))
    if (Board* c = cell(); c && c->piece()) c->piece()->removePiece();
}

// Finds the kind by pointer identity in the manager's list, so the index follows the order of
// KindsTable.h only if that list does. The -1 result matches no branch of countBrokenGoal.
int BoardPanel::kindIndex() const {
  GameManager* g = managerOf(*this);
  if (!g || !pnd) return -1;
  for (size_t i = 0; i < g->panelTypes.size(); ++i)
    if (g->panelTypes[i].get() == pnd.get()) return static_cast<int>(i);
  return -1;
}

// With three skins, durability 1 gives index 1, 5 gives 2 and -1 gives 1. No skins would give -1,
// so callers rule out an empty list first.
int BoardPanel::skinIndex(int skinCount, int d) { return std::min(skinCount - 1, std::abs(d)); }

// Redraws only: the kind's create and destroy hooks do not run and the piece stays.
void BoardPanel::setStrength(int strength) {
  durability = strength;
  createPanels();
}

void BoardPanel::setType(PanelDefinition* newDefinition, int strength) {
  // The old kind's hook runs while pnd and durability still hold the old values.
  if (PanelDefinition* old = pnd.get()) old->onPanelDestroy(*this);
  pnd = newDefinition;
  durability = strength;
  initPanels();
}

void BoardPanel::initPanels() {
  Board* c = cell();
  PanelDefinition* kind = pnd.get();
  // A kind that starts without a piece clears the cell before its visuals are built.
  if (kind && !kind->hasStartingPiece && c && c->isFilled()) c->piece()->removePiece();
  createPanels();
  // The hook comes after createPanels, so it finds the new visuals in place.
  if (kind) kind->onPanelCreate(*this);
  if (GameManager* g = managerOf(*this)) g->notifyBoardHasChanged();
}

void BoardPanel::createPanels() {
  destroyPanels();
  createFrontPanel();
  createBackPanel();
  attachPanelScript();
  GameManager* g = managerOf(*this);
  if (!g) return;
  // The floor tile built above used the count before this step. At height 8, cells counted 1 to 8
  // are followed by 10, so a column that began odd is followed by one that begins even.
  g->panelCount += 1;
  // Cells are first built column by column: on an even height this skip keeps the floor tiles alternating
  // from one column to the next like a checkerboard.
  if (g->boardHeight % 2 == 0 && g->panelCount % (g->boardHeight + 1) == 0) g->panelCount += 1;
}

void BoardPanel::releaseVisual(engine::Ref<engine::GameObject>& visual) {
  if (engine::GameObject* v = visual.get()) {
    // An object that belongs to no pool is destroyed even while pooling is on.
    engine::SpawnPool* pool = BrixUtils::isPooling() ? engine::PoolManager::poolOf(v) : nullptr;
    if (pool)
      pool->despawn(v);
    else
      engine::destroy(v);
  }
  // A destroyed visual counts as absent at once.
  visual = nullptr;
}

// BorderPanel is not released here, so it outlives a rebuild.
void BoardPanel::destroyPanels() {
  releaseVisual(backPanel);
  releaseVisual(frontPanel);
  releaseVisual(defaultPanel);
}

engine::GameObject* BoardPanel::makeVisual(const std::string& templateName, float depthPerScale, float fixedDepth) {
  Board* c = cell();
  GameManager* g = managerOf(*this);
  engine::GameObject* v = BrixUtils::isPooling() ? engine::PoolManager::pool(panelPoolName).spawn(templateName)
                                                 : engine::instantiate(templateName);
  // Without a cell or manager the visual is returned unplaced and unscaled.
  if (!v || !c || !g) return v;
  v->transform()->setParent(g->transform(), false);
  v->transform()->setLocalPosition(c->localPos);
  if (g->boardType == BoardType::Hexagon)
    BrixUtils::autoScaleHexagon(v);
  else
    BrixUtils::autoScale(v);
  engine::Vector3 p = v->transform()->localPosition();
  // Needs the scale set just above. With size and z scale both 1, the front skin ends at -1, the
  // back skin at 2 and the floor tile at 4, which keeps the three layers apart.
  p.z += fixedDepth + depthPerScale * g->size * v->transform()->localScale().z;
  v->transform()->setLocalPosition(p);
  return v;
}

void BoardPanel::createFrontPanel() {
  PanelDefinition* kind = pnd.get();
  if (!kind || !kind->isInFront || kind->hasNoSkin) return;
  if (kind->skin.empty()) {
    engine::log::info(kNoSkin);
    return;
  }
  // Without pooling a negative durability is kept, and skinIndex uses its absolute value.
  if (BrixUtils::isPooling() && durability <= 0) durability = 0;
  const std::string& name = kind->skin[static_cast<size_t>(skinIndex(static_cast<int>(kind->skin.size()), durability))];
  // The first tutorial levels lift the front skin above the help overlay.
  const LevelVO& vo = TeskLevelParserXML::currentLevelVo();
  const bool helpLevel = (vo.levelName == "lv8" || vo.levelName == "lv9") && vo.showhelp >= 1;
  frontPanel = makeVisual(name, 0, helpLevel ? -3.0f : -1.0f);
}

void BoardPanel::createBackPanel() {
  PanelDefinition* kind = pnd.get();
  if (!kind) return;
  // The floor tile comes before the early return, so kinds with a front skin or no skin get one
  // too.
  if (kind->hasDefaultPanel) createDefaultPanel();
  if (kind->isInFront || kind->hasNoSkin) return;
  if (kind->skin.empty()) {
    engine::log::info(kNoSkin);
    return;
  }
  // This changes the field itself, not just the index. gotHit and splashDamage therefore test the
  // sign before they rebuild; afterwards a broken panel would look intact.
  if (durability < 0) durability = 0;
  const std::string& name = kind->skin[static_cast<size_t>(skinIndex(static_cast<int>(kind->skin.size()), durability))];
  backPanel = makeVisual(name, 2, 0);
}

void BoardPanel::createDefaultPanel() {
  GameManager* g = managerOf(*this);
  VisualManager* vm = BrixUtils::vm.get();
  if (!g || !vm) {
    engine::log::debug("no display manager: the cell gets no floor tile");
    return;
  }
  const bool hex = g->boardType == BoardType::Hexagon;
  if ((hex && vm->defaultHexBackPanel.empty()) || (!hex && vm->defaultSquareBackPanel.empty())) {
    engine::log::debug("the default panel template is missing: the cell gets no floor tile");
    return;
  }
  // Hexagon boards use a single tile; square boards take the second one on odd counts.
  const std::string& name = hex ? vm->defaultHexBackPanel
                                : (g->panelCount % 2 != 0 ? vm->defaultSquareBackPanel2 : vm->defaultSquareBackPanel);
  defaultPanel = makeVisual(name, 4, 0);
}

void BoardPanel::attachPanelScript() {
  PanelDefinition* kind = pnd.get();
  Board* c = cell();
  if (!kind || !c) return;
  // Follows the choice of visual made above: a kind without a skin has only its floor tile to
  // carry the tracker.
  engine::GameObject* target = kind->hasNoSkin   ? defaultPanel.get()
                               : kind->isInFront ? frontPanel.get()
                                                 : backPanel.get();
  if (!target) return;
  // A new tracker knows its cell before it is enabled: on a level of several boards it sets up at once.
  auto* tracker = target->getComponent<PanelTracker>();
  // A visual may already have a tracker, for instance when it comes back from the pool; that one
  // is kept and pointed at this cell below.
  if (!tracker) tracker = target->addComponent<PanelTracker>(c->arrayRef);
  tracker->arrayRef = c->arrayRef;
}

void BoardPanel::onPanelCreate() {
  if (PanelDefinition* kind = pnd.get()) kind->onPanelCreate(*this);
}

void BoardPanel::onPanelDestroy() {
  if (PanelDefinition* kind = pnd.get()) kind->onPanelDestroy(*this);
}

// Reads the kind from pnd, so it must run before setType replaces it. Without a WinningConditions
// object the counts still change and only the text is skipped.
void BoardPanel::countBrokenGoal() {
  LevelVO& vo = TeskLevelParserXML::currentLevelVo();
  WinningConditions* goals = WinningConditions::obj.get();
  // Static because the lambda returns a reference, which has to stay valid after the call.
  static const engine::Ref<engine::TextMesh> none;
  auto text =
      [&](const engine::Ref<engine::TextMesh> WinningConditions::*field) -> const engine::Ref<engine::TextMesh>& {
    return goals ? goals->*field : none;
  };
  const int k = kindIndex();
  if (k == kinds::kRockPanel) {
    countGoal(activeEntry(vo.rockCount), WinningConditions::TotalRocks, text(&WinningConditions::RockCountText),
              nullptr);
  } else if (k == kinds::kFrostPanel) {
    countGoal(activeEntry(vo.FrozenCount), WinningConditions::TotalFrozons, text(&WinningConditions::FrozenCountText),
              nullptr);
  } else if (k >= kinds::kColorBlockerOne && k <= kinds::kColorBlockerSix) {
    // Slots follow the table order: kind 11 gives 11 - 9 = 2.
    const size_t i = static_cast<size_t>(k - kinds::kColorBlockerOne);
    std::array<int, 6>& counts = activeEntry(vo.ColorBlockerCount);
    const engine::Ref<engine::TextMesh>& label =
        goals && i < goals->ColorBlockerTexts.size() ? goals->ColorBlockerTexts[i] : none;
    countGoal(counts[i], WinningConditions::TotalColorBlockerCount[i], label,
              "--- collected piece movement from board panel");
  } else if (k == kinds::kChocolatePanel) {
    int& chocolates = activeEntry(vo.ChocolateCount);
    // Set before countGoal lowers the count, so breaking the last counted chocolate still sets it;
    // at a count of 0 it is left as it was.
    if (chocolates > 0) vo.FoundChocolateMatch = true;
    countGoal(chocolates, WinningConditions::TotalChocolates, text(&WinningConditions::ChocolateCountText),
              "chocolate collected and move to top");
  }
}

bool BoardPanel::gotHit() {
  PanelDefinition* kind = pnd.get();
  if (!kind) return false;
  // The durability point is not taken here; that is left to the kind's hook, which gets the whole
  // panel.
  const bool result = kind->gotHit(*this);
  if (!result) return false;
  GameManager* g = managerOf(*this);
  PanelDefinition* basic = g ? g->panelType(kinds::kBasicPanel) : nullptr;
  // Durability 0 is still intact: a hook that lowers 1 to 0 leads to a redraw, one that lowers 0
  // to -1 to a break. The basic panel is redrawn whatever its durability. pnd is read again
  // because the hook may have changed it.
  if (durability >= 0 || pnd.get() == basic) {
    createPanels();
    return result;
  }
  countBrokenGoal();
  setType(basic, 0);
  return result;
}

// Colour test ahead of the plain splash: a blocker of slot 2 lets only slotNum 2 through, and only
// with a piece in its cell. Other kinds pass with any slot.
bool BoardPanel::splashDamage(int slotNum) {
  GameManager* g = BrixUtils::gm.get();
  Board* c = cell();
  for (int i = 0; g && i < 6; ++i)
    if (pnd.get() == g->panelType(kinds::kColorBlockerOne + i) && (slotNum != i || !c || !c->piece())) return false;
  return splashDamage();
}

bool BoardPanel::splashDamage() {
  PanelDefinition* kind = pnd.get();
  if (!kind || !kind->splashDamage(*this)) return false;
  GameManager* g = managerOf(*this);
  PanelDefinition* basic = g ? g->panelType(kinds::kBasicPanel) : nullptr;
  // Same test as in gotHit, but without countBrokenGoal: the breakable kinds count their goal in
  // their own splash hook, and a call here would count it twice.
  if (durability >= 0 || pnd.get() == basic)
    createPanels();
  else
    setType(basic, 0);
  return true;
}

void BoardPanel::setMaster(const std::weak_ptr<Board>& cell) {
  master_ = cell;
  // The raw pointer does not keep the cell alive; cell() hands it out only while master_ has not
  // expired.
  masterCell_ = cell.lock().get();
}

// Like the other flag queries below, answers false when the panel has no kind.
bool BoardPanel::allowsGravity() { return pnd && pnd->allowsGravity(*this); }

// The piece can veto first: one that blocks matches, such as BlockerPiece, makes the cell
// unmatchable whatever the panel says.
bool BoardPanel::isMatchable() {
  Board* c = cell();
  if (c && c->piece())
    if (PieceDefinition* kind = c->piece()->pd.get(); kind && kind->blocksMatches()) return false;
  return pnd && pnd->isMatchable(*this);
}

bool BoardPanel::isSwitchable() { return pnd && pnd->isSwitchable(*this); }
bool BoardPanel::isDestructible() { return pnd && pnd->isDestructible(*this); }
bool BoardPanel::isStealable() { return pnd && pnd->isStealable(*this); }
bool BoardPanel::isFillable() { return pnd && pnd->isFillable(*this); }
bool BoardPanel::isSolid() { return pnd && pnd->isSolid(*this); }

void BoardPanel::goalIconLeaves(engine::TextMesh* counterText, const char* logLine) {
  if (!counterText) return;
  auto* bob = counterText->gameObject()->getComponentInParent<targetAnim>();
  if (!bob || !bob->enabled()) return;
  if (logLine) engine::log::info(logLine);
  bob->stopAnimation();
  // Also makes the departure happen once: countGoal can call again while the total stays below 1,
  // and the enabled test above then returns.
  bob->setEnabled(false);
  engine::TweenEngine::moveLocalY(bob->gameObject(), 30, 2).setDelay(1).setEase(engine::Ease::Linear);
}
