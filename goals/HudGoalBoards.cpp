#include "goals/HudGoalBoards.h"

#include <algorithm>
#include <array>

#include "board/BrixUtils.h"
#include "board/GameManager.h"
#include "board/TeskLevelParserXML.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextMesh.h"
#include "goals/MultiGameManager.h"
#include "goals/WinningConditions.h"
#include "kinds/PanelDefinition.h"
#include "kinds/PieceDefinition.h"

using engine::GameObject;
using engine::Vector3;

namespace {

// Goal board places for one to five slots.
constexpr std::array<std::array<std::array<float, 2>, 5>, 5> kLayout = {{
    {{{0, -8.5f}}},
    {{{-4.19f, -8.11f}, {6.23f, -5.13f}}},
    {{{-6.63f, -8.54f}, {1.86f, -3.48f}, {10.16f, -8.854f}}},
    {{{-13.44f, -9.33f}, {-5.09f, -5}, {3.35f, -9.33f}, {11.62f, -5}}},
    {{{-14.57f, -9.33f}, {-7.31f, -3.6f}, {0.25f, -8.3f}, {7.67f, -3.6f}, {14.87f, -9.6f}}},
}};
constexpr Vector3 kStripIconAt{0, 1.06f, -0.5f};

int sumOver(const std::vector<int>& perBoard) {
  int total = 0;
  for (int b = 1; b <= TeskLevelParserXML::totalBrds; ++b)
    if (b < static_cast<int>(perBoard.size())) total += perBoard[static_cast<size_t>(b)];
  return total;
}

}  // namespace

std::string HudGoalBoards::panelSkin(GameManager* gm, int kind) {
  if (!gm || kind >= static_cast<int>(gm->panelTypes.size())) return "";
  PanelDefinition* def = gm->panelTypes[static_cast<size_t>(kind)].get();
  return def && !def->skin.empty() ? def->skin[0] : "";
}

std::string HudGoalBoards::pieceSkin(GameManager* gm, int kind, int skin) {
  if (!gm || kind >= static_cast<int>(gm->pieceTypes.size())) return "";
  PieceDefinition* def = gm->pieceTypes[static_cast<size_t>(kind)].get();
  return def ? def->getSkin(skin) : "";
}

namespace {

std::vector<WinningConditions*> levelGoals(WinningConditions& wc) {
  std::vector<WinningConditions*> all;
  if (MultiGameManager* boards = MultiGameManager::mee.get())
    for (const auto& ref : boards->GmWConditionsList)
      if (ref) all.push_back(ref.get());
  if (all.empty()) all.push_back(&wc);
  return all;
}

}  // namespace

void HudGoalBoards::awake() { mee = this; }

void HudGoalBoards::onDestroy() {
  if (mee.get() == this) mee = nullptr;
}

Vector3 HudGoalBoards::layoutPosition(int count, int board) {
  if (count < 1 || count > 5 || board < 0 || board >= count) return {};
  const auto& at = kLayout[static_cast<size_t>(count - 1)][static_cast<size_t>(board)];
  return {at[0], at[1], 1.7f};
}

void HudGoalBoards::countPanelTotals() {
  const LevelVO& vo = TeskLevelParserXML::currentLevelVo();
  WinningConditions::TotalColorBlockerCount = {};
  for (int b = 1; b <= TeskLevelParserXML::totalBrds; ++b)
    if (b < static_cast<int>(vo.ColorBlockerCount.size()))
      for (size_t j = 0; j < 6; ++j)
        WinningConditions::TotalColorBlockerCount[j] += vo.ColorBlockerCount[static_cast<size_t>(b)][j];
  WinningConditions::TotalLocks = sumOver(vo.lockCount);
  // Hidden-candy levels have no rock, frost, chocolate or shaded goal.
  const bool plain = vo.HiddenCandiesCount < 1;
  WinningConditions::TotalRocks = plain ? sumOver(vo.rockCount) : 0;
  WinningConditions::TotalFrozons = plain ? sumOver(vo.FrozenCount) : 0;
  WinningConditions::TotalChocolates = plain ? sumOver(vo.ChocolateCount) : 0;
  WinningConditions::TotalShadedPanels = plain ? sumOver(vo.ShaddedpanelCount) : 0;
  engine::log::warning("--- setuptypes totalChocolates::" + std::to_string(WinningConditions::TotalChocolates));
}

int HudGoalBoards::nextSlot() {
  // A level with more goals than the scene has boards loses the extra slots rather than overrunning.
  if (slots >= static_cast<int>(std::min({CollectObjBoards.size(), collectBoardBackStrips.size(), TextHolders.size()})))
    return -1;
  return slots++;
}

GameObject* HudGoalBoards::stripChild(int slot) const {
  GameObject* strip = collectBoardBackStrips[static_cast<size_t>(slot)].get();
  if (!strip || strip->transform()->childCount() == 0) return strip;
  return strip->transform()->children().front()->gameObject();
}

GameObject* HudGoalBoards::makeIcon(const std::string& templateName, GameObject* parent, Vector3 at, float fit) {
  GameObject* icon = templateName.empty() ? nullptr : engine::instantiate(templateName);
  if (!icon) return nullptr;
  made_.push_back(icon);
  if (GameObject* holder = placeholderPanel.get()) icon->transform()->setParent(holder->transform(), false);
  const Vector3 size = BrixUtils::findObjectBounds(icon).size;
  const float s = fit / std::max({size.x, size.y, 0.0000001f});
  icon->transform()->setLocalScale({s, s, s});
  if (parent) icon->transform()->setParent(parent->transform(), true);
  icon->transform()->setLocalPosition(at);
  return icon;
}

engine::Ref<engine::TextMesh> HudGoalBoards::makeCounter(int slot, const std::string& text) {
  GameObject* holder = TextHolders[static_cast<size_t>(slot)].get();
  auto* g = GameObject::create("Counter" + std::to_string(slot));
  made_.push_back(g);
  if (holder) g->transform()->setParent(holder->transform(), false);
  g->transform()->setLocalPosition({0, 0, -0.5f});
  auto* t = g->addComponent<engine::TextMesh>();
  t->text = text;
  t->anchor = engine::TextAnchor::MiddleCenter;
  t->alignment = engine::TextAlignment::Center;
  return t;
}

engine::Ref<engine::TextMesh> HudGoalBoards::stripSlot(const std::string& templateName, const std::string& text) {
  const int i = nextSlot();
  if (i < 0) return {};
  makeIcon(templateName, stripChild(i), kStripIconAt, 2.1f);
  return makeCounter(i, text);
}

void HudGoalBoards::addColourSlots(WinningConditions& wc) {
  const auto all = levelGoals(wc);
  if (std::none_of(all.begin(), all.end(), [](WinningConditions* w) { return w->isGetTypesGame; })) return;
  GameManager* gm = wc.gm.get();
  const int active = gm ? gm->NumOfActiveType : 0;
  for (int k = 0; k < std::min(active, 6); ++k) {
    const bool wanted = std::any_of(all.begin(), all.end(), [k](WinningConditions* w) {
      return k < static_cast<int>(w->numToGet.size()) && w->numToGet[static_cast<size_t>(k)] > 0;
    });
    if (!wanted) continue;
    const int i = nextSlot();
    if (i < 0) return;
    GameObject* board = CollectObjBoards[static_cast<size_t>(i)].get();
    makeIcon(pieceSkin(gm, 0, k), board, {0, 0.6f, -0.5f}, 2.5f);
    collectObjList.push_back(i);
    engine::Ref<engine::TextMesh> counter = makeCounter(i, "");
    if (counter) counter->color = engine::Color::white();
    if (static_cast<size_t>(k) < wc.desc.size()) wc.desc[static_cast<size_t>(k)] = counter;
    if (GameObject* strip = collectBoardBackStrips[static_cast<size_t>(i)].get()) strip->setActive(false);
    // The hidden copy that cleared pieces of this colour fly to.
    if (GameObject* target = makeIcon(pieceSkin(gm, 0, k), board, {0, 2, -0.5f}, 1)) {
      target->setActive(false);
      wc.TargetRef.push_back(target);
    }
  }
}

void HudGoalBoards::addPanelSlots(WinningConditions& wc) {
  GameManager* gm = wc.gm.get();
  const LevelVO& vo = TeskLevelParserXML::currentLevelVo();
  for (size_t j = 0; j < 6; ++j)
    if (int total = WinningConditions::TotalColorBlockerCount[j]; total > 0)
      wc.ColorBlockerTexts[j] = stripSlot(panelSkin(gm, 9 + static_cast<int>(j)), std::to_string(total));
  if (!vo.IsWordGame && vo.HiddenCandiesCount > 0)
    wc.FrozenCountText = stripSlot("", std::to_string(vo.HiddenCandiesCount));
  struct PanelGoal {
    int total;
    int kind;
    engine::Ref<engine::TextMesh>* text;
  };
  for (const PanelGoal& goal : {PanelGoal{WinningConditions::TotalRocks, 4, &wc.RockCountText},
                                {WinningConditions::TotalLocks, 3, &wc.LockCountText},
                                {WinningConditions::TotalFrozons, 2, &wc.FrozenCountText},
                                {WinningConditions::TotalChocolates, 15, &wc.ChocolateCountText},
                                {vo.BearCount, 8, &wc.BearCountText},
                                {WinningConditions::TotalShadedPanels, 5, &wc.ShadedPanelText}})
    if (goal.total > 0) *goal.text = stripSlot(panelSkin(gm, goal.kind), std::to_string(goal.total));
  const auto all = levelGoals(wc);
  if (std::any_of(all.begin(), all.end(), [](WinningConditions* w) { return w->isTreasureGame; }))
    wc.treasureText = stripSlot(pieceSkin(gm, 6, 0), "");
  if (wc.ismergeGame) wc.MergeText = stripSlot(pieceSkin(gm, 0, 11), std::to_string(wc.numOfmerges));
  if (wc.isCharGame) wc.CharText = stripSlot(pieceSkin(gm, 7, wc.charToCome), "");
}

void HudGoalBoards::layOut() {
  for (int b = 0; b < slots && slots <= 5; ++b)
    if (GameObject* board = CollectObjBoards[static_cast<size_t>(b)].get())
      board->transform()->setLocalPosition(layoutPosition(slots, b));
  for (size_t b = 0; b < CollectObjBoards.size(); ++b)
    if (GameObject* board = CollectObjBoards[b].get()) board->setActive(static_cast<int>(b) < slots);
}

void HudGoalBoards::ChangeBGSprite() {
  if (BGSprites.empty()) return;
  const int last = static_cast<int>(BGSprites.size()) - 1;
  WinningConditions::BGIndex = std::clamp(WinningConditions::BGIndex, 0, last);
  if (engine::SpriteRenderer* bg = BGPlayArea.get()) bg->sprite = BGSprites[static_cast<size_t>(WinningConditions::BGIndex)];
}

void HudGoalBoards::clearMade() {
  for (const auto& ref : made_)
    if (GameObject* g = ref.get()) {
      g->setActive(false);
      engine::destroy(g);
    }
  made_.clear();
}

void HudGoalBoards::setUpTypes(WinningConditions& wc) {
  clearMade();
  collectObjList.clear();
  slots = 0;
  if (!placeholderPanel) return;
  countPanelTotals();
  if (wc.isScoreGame) {
    const int i = nextSlot();
    if (i >= 0) {
      wc.targetTxt = makeCounter(i, std::to_string(wc.scoreToReach));
      if (GameObject* holder = TextHolders[static_cast<size_t>(i)].get()) holder->setActive(true);
    }
  }
  if (wc.isGetPowerUpTypesGame)
    for (size_t j = 0; j < wc.numOfPowerupToGet.size() && j < wc.powerupTargetCountTxt.size(); ++j)
      if (wc.numOfPowerupToGet[j] > 0) wc.powerupTargetCountTxt[j] = stripSlot("", "");
  addColourSlots(wc);
  addPanelSlots(wc);
  const auto all = levelGoals(wc);
  showMainChar = slots < 4 && std::none_of(all.begin(), all.end(), [](WinningConditions* w) { return w->isGetTypesGame; });
  layOut();
}

void WinningConditions::ShowUIElements() {
  // The board in play: the multi-board manager's active entry, else this board.
  GameObject* board = gameObject();
  if (MultiGameManager* boards = MultiGameManager::mee.get())
    if (GameObject* active = boards->activeBoardObject()) board = active;
  GameManager* boardGm = board->getComponent<GameManager>();
  if (!boardGm) boardGm = GameManager::mee.get();
  // The HUD is in: play resumes, and the clock of a timed level starts with it.
  GameManager::gamePaused = false;
  if (WinningConditions* goals = inPlay()) goals->StartTimer();
  if (boardGm) boardGm->startRoutine(boardGm->BoardCheckStart(0.5f));
}
