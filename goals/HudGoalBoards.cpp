/*
 * Turns a level's goals into numbered HUD slots, mostly an icon with a counter, and moves the HUD
 * panels in and out around play. setUpTypes drives the build: earlier icons go, panel totals are
 * counted, the add steps claim slot numbers through nextGoalSlot, and the boards are placed last,
 * once the final count is known. Slots come on demand from GoalSlots, which board copies share,
 * while counters and icon references are written back into the goal checker wc_. lastIcon_ carries
 * an icon from stripSlot to its caller, and slotMade_ remembers what the next build must destroy.
 */
#include "goals/HudGoalBoards.h"

#include <algorithm>
#include <array>

#include "board/BrixUtils.h"
#include "board/GameManager.h"
#include "board/TeskLevelParserXML.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Text.h"
#include "engine/core/Transform.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextMesh.h"
#include "engine/tween/TweenEngine.h"
#include "goals/MultiGameManager.h"
#include "goals/VisualManager.h"
#include "goals/WinningConditions.h"
#include "goals/targetAnim.h"
#include "goals/targetCharAnim.h"
#include "kinds/KindsTable.h"
#include "kinds/PanelDefinition.h"
#include "kinds/PieceDefinition.h"
#include "shell/services/AudioClipManager.h"

using engine::GameObject;
using engine::TweenEngine;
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
// Local place of an icon on its strip; the negative z sets it off from the strip's own plane.
constexpr Vector3 kStripIconAt{0, 1.06f, -0.5f};
// Larger side, in units, of the panel and candy icons on a strip, passed as SlotIcon::fit.
constexpr float kStripFit = 2.1f;
// The drawing layer of the HUD's icons.
constexpr int kHudLayer = 5;
// HUD slides: half a second, the tweening library's default ease.
constexpr float kSlideTime = 0.5f;

// Boards are numbered from 1, so entry 0 is never counted, and a list shorter than the board count
// adds nothing for the boards it lacks. With two boards, {9, 3, 4} gives 7 and {9, 3} gives 3.
int sumOver(const std::vector<int>& perBoard) {
  int total = 0;
  for (int b = 1; b <= TeskLevelParserXML::totalBrds; ++b)
    if (b < static_cast<int>(perBoard.size())) total += perBoard[static_cast<size_t>(b)];
  return total;
}

// The level totals of the panel goals, summed over the boards of the record.
void countPanelTotals() {
  const LevelVO& vo = TeskLevelParserXML::currentLevelVo();
  // Cleared first because the loop below adds onto static totals that outlive a single build.
  WinningConditions::TotalColorBlockerCount = {};
  for (int b = 1; b <= TeskLevelParserXML::totalBrds; ++b)
    if (b < static_cast<int>(vo.ColorBlockerCount.size()))
      for (size_t j = 0; j < 6; ++j)
        WinningConditions::TotalColorBlockerCount[j] += vo.ColorBlockerCount[static_cast<size_t>(b)][j];
  // Locks are counted whether or not the level hides candies, unlike the four totals below.
  WinningConditions::TotalLocks = sumOver(vo.lockCount);
  // Hidden-candy levels have no rock, frost, chocolate or shaded goal.
  const bool plain = vo.HiddenCandiesCount < 1;
  WinningConditions::TotalRocks = plain ? sumOver(vo.rockCount) : 0;
  WinningConditions::TotalFrozons = plain ? sumOver(vo.FrozenCount) : 0;
  WinningConditions::TotalChocolates = plain ? sumOver(vo.ChocolateCount) : 0;
  WinningConditions::TotalShadedPanels = plain ? sumOver(vo.ShaddedpanelCount) : 0;
  engine::log::warning("--- setuptypes totalChocolates::" + std::to_string(WinningConditions::TotalChocolates));
}

engine::SpriteRenderer* spriteOn(GameObject* g) { return g ? g->getComponent<engine::SpriteRenderer>() : nullptr; }

// A "from" slide: the object jumps to the coordinate and moves back to where it stands.
void slideFrom(GameObject* g, int axis, float from) {
  // A missing object is skipped here, so callers pass their references without checking them.
  if (!g) return;
  engine::Tween& t = axis == 0 ? TweenEngine::moveLocalX(g, from, kSlideTime) : TweenEngine::moveLocalY(g, from, kSlideTime);
  t.setEase(engine::Ease::OutExpo).from();
}

}  // namespace

// ---- helpers shared with the goal hint ----

std::string HudGoalBoards::panelSkin(int kind) const {
  // The kind is an index into the manager's panelTypes. An empty string means no skin was found;
  // copyIcon then makes nothing, so the goal can still hold a slot with a counter but no icon.
  GameManager* g = wc_->manager();
  if (!g || kind < 0 || kind >= static_cast<int>(g->panelTypes.size())) return "";
  PanelDefinition* def = g->panelTypes[static_cast<size_t>(kind)].get();
  return def && !def->skin.empty() ? def->skin[0] : "";
}

// Like panelSkin, but for a chosen skin, brought into the list's range: with three skins, -1 reads
// entry 0 and 7 reads entry 2.
std::string HudGoalBoards::panelSkinAt(int kind, int skin) const {
  GameManager* g = wc_->manager();
  if (!g || kind < 0 || kind >= static_cast<int>(g->panelTypes.size())) return "";
  PanelDefinition* def = g->panelTypes[static_cast<size_t>(kind)].get();
  // The empty list has to leave before the clamp, whose upper bound would otherwise be -1, below
  // its lower bound.
  if (!def || def->skin.empty()) return "";
  return def->skin[static_cast<size_t>(std::clamp(skin, 0, static_cast<int>(def->skin.size()) - 1))];
}

// Only the kind is checked here; the skin number goes to getSkin as given.
std::string HudGoalBoards::pieceSkin(int kind, int skin) const {
  GameManager* g = wc_->manager();
  if (!g || kind < 0 || kind >= static_cast<int>(g->pieceTypes.size())) return "";
  PieceDefinition* def = g->pieceTypes[static_cast<size_t>(kind)].get();
  return def ? def->getSkin(skin) : "";
}

// Follows the order of the multi-board manager's list and skips references that are gone. This
// board's checker is appended when the list lacks it, so the result is never empty, even without a
// multi-board manager.
std::vector<WinningConditions*> HudGoalBoards::levelGoalCheckers() const {
  std::vector<WinningConditions*> all;
  if (MultiGameManager* boards = MultiGameManager::mee.get())
    for (const auto& ref : boards->GmWConditionsList)
      if (ref) all.push_back(ref.get());
  if (std::find(all.begin(), all.end(), wc_) == all.end()) all.push_back(wc_);
  return all;
}

bool HudGoalBoards::anyColourGoal() const {
  const auto all = levelGoalCheckers();
  return std::any_of(all.begin(), all.end(), [](WinningConditions* w) { return w->isGetTypesGame; });
}

// The goal may belong to any board of the level, but the colour limit is this board's own
// activeColours. A checker whose numToGet is too short for k counts as having no goal for it.
bool HudGoalBoards::colourShown(int k) const {
  GameManager* g = wc_->manager();
  if (!g || k < 0 || k >= static_cast<int>(g->pieceTypes.size()) || k >= wc_->activeColours) return false;
  const auto all = levelGoalCheckers();
  return std::any_of(all.begin(), all.end(), [k](WinningConditions* w) {
    return k < static_cast<int>(w->numToGet.size()) && w->numToGet[static_cast<size_t>(k)] > 0;
  });
}

// A scene object wins over a template name. With neither, the result is null, which callers take
// as "no icon".
GameObject* HudGoalBoards::copyIcon(const std::string& templateName, const GameObject* original) {
  if (original) return engine::instantiate(original);
  return templateName.empty() ? nullptr : engine::instantiate(templateName);
}

// Walks the whole tree below the icon. Sprites at every depth get the same order and texts one
// more, so a number inside an icon draws over its picture. With layer5 false the objects keep the
// layer they came with.
void HudGoalBoards::onHudLayer(GameObject* icon, bool layer5, int order) {
  // Every icon draws in the HUD's order, above the board; the table's layer is kept on the objects.
  if (layer5) icon->layer = kHudLayer;
  for (engine::Transform* t : icon->transform()->children()) onHudLayer(t->gameObject(), layer5, order);
  if (auto* s = icon->getComponent<engine::SpriteRenderer>()) {
    s->sortingLayerName = kHudSortingLayer;
    s->sortingOrder = order;
  }
  if (auto* t = icon->getComponent<engine::TextMesh>()) {
    t->sortingLayerName = kHudSortingLayer;
    t->sortingOrder = order + 1;
  }
}

void HudGoalBoards::fitIcon(GameObject* icon, float size) {
  // The drawn bounds as they stand right after the icon was made.
  const Vector3 bounds = BrixUtils::findObjectBounds(icon).size;
  // Only width and height count, not depth, and the tiny floor keeps the division below from
  // dividing by zero. An icon measuring 4.2 by 3 with size 2.1 gets scale 0.5 on all three axes.
  const float m = std::max({bounds.x, bounds.y, 0.0000001f});
  const float s = size / m;
  icon->transform()->setLocalScale({s, s, s});
}

// ---- the goal slots ----

Vector3 HudGoalBoards::goalBoardPosition(int count, int board) {
  // Row count - 1 of the table holds the layout for that many slots, and the rest of the row is
  // filler, so board must stay below count. Count 3, board 1 gives (1.86, -3.48, 1.7).
  if (count < 1 || count > 5 || board < 0 || board >= count) return {};
  const auto& at = kLayout[static_cast<size_t>(count - 1)][static_cast<size_t>(board)];
  return {at[0], at[1], 1.7f};
}

// Makes a slot on first request and hands back the stored one afterwards. The lists grow to the
// number asked for, so skipped numbers hold null parts until their own turn. Growing can move the
// entries, which ends references handed out earlier.
const GoalSlot& GoalSlots::at(size_t number) {
  static const GoalSlot none;
  if (number >= room_) return none;
  if (number >= made_.size()) {
    made_.resize(number + 1);
    asked_.resize(number + 1, false);
  }
  if (asked_[number] || !maker_) return made_[number];
  // Marked before the maker runs, so a request for the same number from inside the maker gets the
  // empty entry instead of starting a second make.
  asked_[number] = true;
  GoalSlot slot = maker_(number);
  // Among its parent's children the slots stand in number order, whichever was asked for first.
  if (GameObject* board = slot.board.get()) {
    engine::Transform* t = board->transform();
    // Gives a slot's transform only when its board exists and shares t's parent; sibling indices
    // under different parents cannot be compared.
    const auto sibling = [t](const GoalSlot& s) {
      GameObject* g = s.board.get();
      return g && g->transform()->parent() == t->parent() ? g->transform() : nullptr;
    };
    engine::Transform* after = nullptr;
    // Searches downward for the nearest lower-numbered slot to stand behind; the next loop
    // searches upward for the nearest higher one, which matters only when no lower one was found.
    for (size_t n = number; n-- > 0 && !after;) after = sibling(made_[n]);
    engine::Transform* before = nullptr;
    for (size_t n = number + 1; n < made_.size() && !before; ++n) before = sibling(made_[n]);
    // Indices as they stand once t is taken out of the list.
    if (after) {
      // Taking t out shifts later siblings down by one. With the neighbour at 2 and t at 5, t goes
      // to 3; with the neighbour at 3 and t at 1, the neighbour drops to 2 and t again goes to 3,
      // right behind it.
      const int at = after->getSiblingIndex();
      t->setSiblingIndex(t->getSiblingIndex() < at ? at : at + 1);
    } else if (before) {
      // The mirror case, landing just in front: with the neighbour at 4, t coming from 6 takes 4,
      // while t coming from 1 takes 3 because the neighbour has dropped to 3.
      const int at = before->getSiblingIndex();
      t->setSiblingIndex(t->getSiblingIndex() < at ? at - 1 : at);
    }
  }
  made_[number] = std::move(slot);
  return made_[number];
}

// Starts a fresh set of slots. Board copies share the set through the pointer, so a copy taken
// before this call keeps the earlier one.
void HudGoalBoards::setGoalSlotMaker(GoalSlots::Maker maker) {
  slots_ = std::make_shared<GoalSlots>(std::move(maker), kMaxGoalSlots);
}

// Although const, this can create scene objects, because the first request for a number runs the
// maker.
const GoalSlot& HudGoalBoards::goalSlot(int number) const {
  static const GoalSlot none;
  if (!slots_ || number < 0) return none;
  return slots_->at(static_cast<size_t>(number));
}

const std::vector<GoalSlot>& HudGoalBoards::goalSlotsMade() const {
  static const std::vector<GoalSlot> none;
  return slots_ ? slots_->made() : none;
}

int HudGoalBoards::nextGoalSlot() {
  // A level with more goals than the scene has boards loses the extra slots rather than overrunning.
  if (slotCount >= static_cast<int>(goalSlotRoom())) return -1;
  // Made now, before any of its parts is read.
  goalSlot(slotCount);
  // Hands out the number and then counts it. A -1 above leaves slotCount unchanged, so callers
  // must test the result before using it as a slot.
  return slotCount++;
}

// Falls back to the strip itself when it has no child, and to null when the slot has no strip.
GameObject* HudGoalBoards::stripChild(int slot) const {
  GameObject* strip = goalSlot(slot).backStrip.get();
  if (!strip || strip->transform()->childCount() == 0) return strip;
  return strip->transform()->children().front()->gameObject();
}

// Makes, sizes and places one icon. The size is settled under placeholderPanel, before the icon
// moves to its parent, and the position is written last because it is local to that final parent.
// A null parent leaves the icon where it was made.
GameObject* HudGoalBoards::makeSlotIcon(const SlotIcon& icon, GameObject* parent, Vector3 at) {
  GameObject* g = copyIcon(icon.templateName, icon.original);
  if (!g) return nullptr;
  // Recorded straight away, so the next build removes the icon even if the caller drops the
  // returned pointer.
  slotMade_.push_back(g);
  g->setActive(true);
  if (!icon.name.empty()) g->name = icon.name;
  if (!icon.topLevel)
    if (GameObject* holder = placeholderPanel.get()) g->transform()->setParent(holder->transform(), false);
  onHudLayer(g, icon.layer5, kHudIconOrder);
  // A fit above 0 takes precedence over a scale; with both at 0 the template's own scale stands.
  if (icon.fit > 0) fitIcon(g, icon.fit);
  else if (icon.scale > 0) g->transform()->setLocalScale({icon.scale, icon.scale, icon.scale});
  if (parent) g->transform()->setParent(parent->transform(), true);
  g->transform()->setLocalPosition(at);
  return g;
}

// Returns the text the caller must store in place of `keep`. With a template that is a new copy;
// without one the kept text itself moves to this slot. If neither yields a text, `keep` comes back
// unchanged and nothing is placed.
engine::Ref<engine::TextMesh> HudGoalBoards::makeCounter(int slot, const engine::Ref<engine::TextMesh>& keep,
                                                             const std::string* text) {
  engine::TextMesh* counter = keep.get();
  if (engine::TextMesh* tmpl = textHolder.get()) {
    GameObject* copy = engine::instantiate(tmpl->gameObject());
    slotMade_.push_back(copy);
    // The templates are hidden scene texts, so the copy has to be switched on.
    copy->setActive(true);
    counter = copy->getComponent<engine::TextMesh>();
  }
  if (!counter) return keep;
  placeCounter(slot, counter, text);
  return counter;
}

// Also called directly for the treasure and merge texts, which are moved rather than copied. Those
// never enter slotMade_, so clearing the slots does not destroy them.
void HudGoalBoards::placeCounter(int slot, engine::TextMesh* counter, const std::string* text) {
  if (GameObject* holder = goalSlot(slot).textHolder.get())
    counter->transform()->setParent(holder->transform(), false);
  // Overwrites the text's local position, so a caller wanting another place must set it after this
  // call.
  counter->transform()->setLocalPosition({0, 0, -0.5f});
  counter->gameObject()->setActive(true);
  if (text) counter->text = *text;
}

// The common path for a goal on a strip: claim a slot, make the icon, then the counter. lastIcon_
// becomes null if no icon could be made, but when no slot is left it is not touched, so a caller
// reading it must clear it first or check that a slot was taken.
engine::Ref<engine::TextMesh> HudGoalBoards::stripSlot(const SlotIcon& icon, const engine::Ref<engine::TextMesh>& keep,
                                                           const std::string* text) {
  const int i = nextGoalSlot();
  if (i < 0) return keep;
  lastIcon_ = makeSlotIcon(icon, stripChild(i), kStripIconAt);
  return makeCounter(i, keep, text);
}

void HudGoalBoards::addScoreSlot() {
  engine::TextMesh* tmpl = textHolder3.get();
  // Without the score template a score goal takes no slot at all.
  if (!wc_->isScoreGame || !tmpl) return;
  const int i = nextGoalSlot();
  if (i < 0) return;
  GameObject* strip = stripChild(i);
  GameObject* copy = engine::instantiate(tmpl->gameObject());
  slotMade_.push_back(copy);
  copy->setActive(true);
  if (strip) copy->transform()->setParent(strip->transform(), false);
  copy->transform()->setLocalPosition({-0.06f, 1.1f, -0.5f});
  wc_->targetTxt = copy->getComponent<engine::TextMesh>();
  if (wc_->targetTxt) wc_->targetTxt->text = std::to_string(wc_->scoreToReach);
  // The score stands on the strip itself, so the slot's usual counter holder is hidden.
  setActive(goalSlot(i).textHolder, false);
  if (engine::SpriteRenderer* look = spriteOn(strip)) look->sprite = targetScoreStrip;
}

void HudGoalBoards::addPowerupSlots() {
  if (!wc_->isGetPowerUpTypesGame) return;
  for (size_t j = 0; j < wc_->numOfPowerupToGet.size(); ++j) {
    if (wc_->numOfPowerupToGet[j] <= 0) continue;
    // The number stripSlot is about to claim. If slotCount still equals it afterwards, no slot was
    // left, and the later power-ups would find none either.
    const int i = slotCount;
    const std::string icon = j < PowerupTargetsPrefabs.size() ? PowerupTargetsPrefabs[j] : "";
    std::vector<engine::Ref<engine::TextMesh>>& counters = wc_->powerupTargetCountTxt;
    const engine::Ref<engine::TextMesh> keep = j < counters.size() ? counters[j] : nullptr;
    // Scale 2, no fitting, and made at the top of the scene. A kind beyond the prefab list has an
    // empty name, so it gets a counter without an icon.
    engine::Ref<engine::TextMesh> counter = stripSlot({icon, nullptr, "", true, 2, 0, true}, keep, nullptr);
    if (slotCount == i) return;  // no board left
    // stripSlot placed the icon under the strip child; the power-up sits a little lower.
    if (GameObject* made = lastIcon_.get()) {
      made->transform()->setLocalPosition({0, 1.04f, -0.5f});
      TargetPowerupRef.push_back(made);
    }
    if (j < wc_->powerupTargetCountTxt.size()) wc_->powerupTargetCountTxt[j] = counter;
    if (j >= 4)
      if (engine::SpriteRenderer* look = spriteOn(goalSlot(i).backStrip.get()))
        look->sprite = targetScoreStrip;
  }
}

// Once any checker in the level collects colours, each shown colour gets a character, a counter
// and a hidden landing target. The loop runs over desc, so a colour without an entry there gets no
// slot.
void HudGoalBoards::addColourSlots() {
  if (!anyColourGoal()) return;
  for (int k = 0; k < static_cast<int>(wc_->desc.size()); ++k) {
    if (!colourShown(k)) continue;
    const int i = nextGoalSlot();
    if (i < 0) return;
    // Held by value, because a reference into the slots stops being valid once a higher number is
    // made.
    const GoalSlot slot = goalSlot(i);
    GameObject* board = slot.board.get();
    const auto kk = static_cast<size_t>(k);
    // The character is the one icon moved first and scaled after.
    if (GameObject* chr = copyIcon(kk < targetObjList.size() ? targetObjList[kk] : "", nullptr)) {
      slotMade_.push_back(chr);
      chr->setActive(true);
      if (board) chr->transform()->setParent(board->transform(), false);
      onHudLayer(chr, false, kHudIconOrder);
      chr->transform()->setLocalScale({4, 4, 4});
      chr->transform()->setLocalPosition({0, 0.6f, -0.5f});
      std::vector<engine::Ref<targetCharAnim>>& anims = wc_->targetCharAnimList;
      if (kk < anims.size()) anims[kk] = chr->getComponentInChildren<targetCharAnim>(true);
    }
    wc_->desc[kk] = makeCounter(i, wc_->desc[kk], nullptr);
    if (engine::TextMesh* t = wc_->desc[kk].get()) {
      t->color = engine::Color::white();
      // Has to follow makeCounter, which puts the text at the holder's centre.
      t->transform()->setLocalPosition({0.42f, -2.2f, -6});
    }
    // layOutGoalBoards uses these numbers to lift the colour boards out of view.
    collectObjList.push_back(i);
    GameObject* holder = slot.textHolder.get();
    // Only the holder's picture is switched off, so the counter beneath it still shows. A rescue
    // level hides the whole holder, counter included.
    if (engine::SpriteRenderer* look = spriteOn(holder)) look->setEnabled(false);
    if (holder && TeskLevelParserXML::isanimalRescueGame) holder->setActive(false);
    setActive(slot.backStrip, false);
    // The hidden copy that cleared pieces of this colour fly to.
    if (GameObject* target = makeSlotIcon({pieceSkin(kinds::kNormalPiece, k), nullptr, "", true, 0, 0}, board, {0, 2, -0.5f})) {
      // Stays hidden where it is; TargetRef keeps it so its place can be looked up.
      target->setActive(false);
      wc_->TargetRef.push_back(target);
    }
  }
}

// A word level shows its letters and leaves before the candy count is looked at, so it gets no
// candy slot. Both the letters and the candy icon are added to FrostRef.
void HudGoalBoards::addHiddenItemSlots() {
  const LevelVO& vo = TeskLevelParserXML::currentLevelVo();
  GameManager* g = wc_->manager();
  // Null when there is no manager or the list is too short; makeSlotIcon then makes nothing, as no
  // template name is given either.
  const auto item = [g](size_t n) -> GameObject* {
    return g && n < g->FindingCandies.size() ? g->FindingCandies[n].get() : nullptr;
  };
  if (vo.IsWordGame) {
    // The letters stand in a row of their own and make no slot.
    GameObject* row = wordObjBoard.get();
    if (row) row->setActive(true);
    const std::vector<std::string> letters = engine::characters(WinningConditions::givenWord);
    for (size_t n = 0; n < letters.size(); ++n) {
      // Letters stand 0.18 apart starting at -1.2, so the sixth (n = 5) is at -0.3. A letter that
      // cannot be made leaves its gap, since n still advances.
      GameObject* letter = makeSlotIcon({"", item(3), "", true, 1, 0}, row, {-1.2f + 0.18f * static_cast<float>(n), 0, 0});
      if (!letter) continue;
      if (letter->transform()->childCount() > 0)
        if (auto* t = letter->transform()->children().front()->gameObject()->getComponent<engine::TextMesh>())
          t->text = letters[n];
      wc_->FrostRef.push_back(letter);
    }
    return;
  }
  if (vo.HiddenCandiesCount <= 0) return;
  // The candy's icon on its strip like the panels' icons, the count beneath.
  const std::string n = std::to_string(vo.HiddenCandiesCount);
  lastIcon_ = nullptr;
  // Shares FrozenCountText with the frost goal. The two cannot meet, because countPanelTotals sets
  // the frost total to 0 whenever the level hides candies.
  wc_->FrozenCountText = stripSlot({"", item(1), "", true, 0, kStripFit}, wc_->FrozenCountText, &n);
  if (lastIcon_) wc_->FrostRef.push_back(lastIcon_);
}

// The order of the steps is the order of the slot numbers, and so of the places in the layout:
// colour blockers, hidden candies, rocks, locks, frost, chocolate, bears, shaded panels.
void HudGoalBoards::addPanelSlots() {
  const LevelVO& vo = TeskLevelParserXML::currentLevelVo();
  for (size_t j = 0; j < 6; ++j)
    if (int total = WinningConditions::TotalColorBlockerCount[j]; total > 0) {
      const std::string n = std::to_string(total);
      // Relies on the six colour blocker kinds being numbered consecutively from kColorBlockerOne.
      wc_->ColorBlockerTexts[j] = stripSlot({panelSkin(kinds::kColorBlockerOne + static_cast<int>(j)), nullptr, "", true, 0, kStripFit},
                                       wc_->ColorBlockerTexts[j], &n);
    }
  addHiddenItemSlots();
  // Rocks, locks, frost and chocolate: an icon on the strip, the level total beneath.
  struct PanelGoal {
    int total;
    int kind;
    bool layer5;
    // Points at the checker's own counter, so the loop can hand it in as the one to keep and store
    // the new one in the same place.
    engine::Ref<engine::TextMesh>* text;
    // Null for locks, whose icon is not remembered.
    std::vector<engine::Ref<GameObject>>* refs;
  };
  wc_->RockRef.clear();
  for (const PanelGoal& goal : {PanelGoal{WinningConditions::TotalRocks, kinds::kRockPanel, true, &wc_->RockCountText, &wc_->RockRef},
                                {WinningConditions::TotalLocks, kinds::kLockedPanel, true, &wc_->LockCountText, nullptr},
                                {WinningConditions::TotalFrozons, kinds::kFrostPanel, true, &wc_->FrozenCountText, &wc_->FrostRef},
                                {WinningConditions::TotalChocolates, kinds::kChocolatePanel, false, &wc_->ChocolateCountText,
                                 &wc_->ChocolateRef}}) {
    if (goal.total <= 0) continue;
    const std::string n = std::to_string(goal.total);
    // Reset each round, so a goal that finds no slot does not record the previous goal's icon as
    // its own.
    lastIcon_ = nullptr;
    *goal.text = stripSlot({panelSkin(goal.kind), nullptr, "", goal.layer5, 0, kStripFit}, *goal.text, &n);
    if (goal.refs && lastIcon_) goal.refs->push_back(lastIcon_);
  }
  // Read straight from the level record, not summed over boards like the totals around it.
  if (vo.BearCount > 0) addBearSlot(vo.BearCount);
  if (WinningConditions::TotalShadedPanels > 0) {
    const std::string n = std::to_string(WinningConditions::TotalShadedPanels);
    wc_->ShadedPanelText = stripSlot({panelSkin(kinds::kShadedPanel), nullptr, "", true, 0, kStripFit}, wc_->ShadedPanelText, &n);
  }
}

// The bear icon sits directly on the goal board rather than on the strip, fitted to 2.5.
void HudGoalBoards::addBearSlot(int bears) {
  const int i = nextGoalSlot();
  if (i < 0) return;
  if (GameObject* icon = makeSlotIcon({panelSkin(kinds::kdummyFrostPanel), nullptr, "", false, 0, 2.5f}, goalSlot(i).board.get(),
                                      {0, 0, -0.75f})) {
    wc_->TargetRef.push_back(icon);
    // The index of the icon just added: with three entries in TargetRef it is 2. It is left alone
    // when no icon was made.
    wc_->KeyTargetRef = static_cast<int>(wc_->TargetRef.size()) - 1;
  }
  const std::string n = std::to_string(bears);
  wc_->BearCountText = makeCounter(i, wc_->BearCountText, &n);
}

// A treasure goal counts if any board of the level has it, while merges and the climbing character
// are read from this board's checker only.
void HudGoalBoards::addCollectSlots() {
  const auto all = levelGoalCheckers();
  if (std::any_of(all.begin(), all.end(), [](WinningConditions* w) { return w->isTreasureGame; })) {
    const int i = nextGoalSlot();
    if (i >= 0) {
      if (GameObject* icon = makeSlotIcon({pieceSkin(kinds::kTreasurePiece, 0), nullptr, "", true, 2, 0}, stripChild(i), kStripIconAt)) {
        wc_->TargetRef.push_back(icon);
        TreasureRef.push_back(icon);
        treasurepos = icon->transform()->position();
      }
      if (engine::TextMesh* t = wc_->treasureText.get()) placeCounter(i, t, nullptr);
    }
  }
  if (wc_->ismergeGame) {
    const int i = nextGoalSlot();
    if (i >= 0) {
      // The returned icon is not kept here; slotMade_ still holds it for the next clearing.
      makeSlotIcon({pieceSkin(kinds::kNormalPiece, 11), nullptr, "mergePellan", false, 0, 2.3f}, goalSlot(i).board.get(),
                   {0, 0, -0.5f});
      const std::string n = std::to_string(wc_->numOfmerges);
      if (engine::TextMesh* t = wc_->MergeText.get()) placeCounter(i, t, &n);
    }
  }
  if (wc_->isCharGame) {
    lastIcon_ = nullptr;
    wc_->CharText = stripSlot({pieceSkin(kinds::kPell_charpiece, wc_->charToCome), nullptr, "asddd", true, 2.4f, 0}, wc_->CharText, nullptr);
    if (lastIcon_) wc_->ClimbingCharRef.push_back(lastIcon_);
  }
}

// Places the boards by the final slot count, so it must run after every add step.
void HudGoalBoards::layOutGoalBoards() {
  // Without a layout (more than five slots) the boards rest where the scene put them.
  for (int b = 0; b < slotCount; ++b)
    if (GameObject* board = goalSlot(b).board.get()) {
      // The resting height is handed to targetAnim after the board is placed and before colour
      // boards are lifted below, so the animation aims at the layout's place and not at the raised
      // one.
      if (slotCount <= 5) board->transform()->setLocalPosition(goalBoardPosition(slotCount, b));
      if (auto* anim = board->getComponent<targetAnim>()) anim->targetPosY = board->transform()->localPosition().y;
    }
  // A slot never made stands hidden already.
  const std::vector<GoalSlot>& made = goalSlotsMade();
  // Slots left over from a build with more goals are hidden here; those in use are shown.
  for (size_t b = 0; b < made.size(); ++b) setActive(made[b].board, static_cast<int>(b) < slotCount);
  for (const auto& g : PowerupMergeTargetBoards) setActive(g, false);
  // Colour goals come back into view at the first goal check of the board that needs them.
  if (!TeskLevelParserXML::isanimalRescueGame)
    for (int i : collectObjList)
      if (GameObject* board = goalSlot(i).board.get()) {
        if (auto* anim = board->getComponent<targetAnim>()) {
          anim->movedUP = true;
          anim->stopAnimation();
        }
        // Raised by 35, so a board resting at -8.5 waits at 26.5, with its running animation
        // stopped first so that it does not go on moving the board.
        const Vector3 at = board->transform()->localPosition();
        board->transform()->setLocalPosition({at.x, at.y + 35, at.z});
      }
  auto* vm = wc_->gameObject()->getComponent<VisualManager>();
  GameObject* targetBoard = vm ? vm->TargetBoard.get() : nullptr;
  // Without slots the place holder goes to a fixed height; with slots the target board is lowered
  // by 2.25 from where it stands.
  if (slotCount == 0) {
    if (GameObject* holder = PowerupMergePlaceHolder.get()) {
      const Vector3 at = holder->transform()->localPosition();
      holder->transform()->setLocalPosition({at.x, -1.8f, at.z});
    }
  } else if (targetBoard) {
    const Vector3 at = targetBoard->transform()->localPosition();
    targetBoard->transform()->setLocalPosition({at.x, at.y - 2.25f, at.z});
  }
}

// Removes the icons and counter copies only; the slots and their boards stay and are filled again.
// References whose object is already gone are skipped.
void HudGoalBoards::clearGoalSlots() {
  for (const auto& ref : slotMade_)
    if (GameObject* g = ref.get()) {
      g->setActive(false);
      engine::destroy(g);
    }
  slotMade_.clear();
}

void HudGoalBoards::setUpTypes() {
  // A second build (a test, a replayed set-up) replaces the icons of the first.
  clearGoalSlots();
  collectObjList.clear();
  // Numbering restarts at 0, so the new build reuses the boards already made.
  slotCount = 0;
  // Comes after the clearing, so without a placeholder the level ends up with no slots rather than
  // stale ones.
  if (!placeholderPanel) return;
  // Must precede addPanelSlots, which reads these totals to decide which goals get a slot.
  countPanelTotals();
  // The order below is also the priority: when the scene has fewer slots than goals, the later
  // steps go without.
  addScoreSlot();
  addPowerupSlots();
  addColourSlots();
  addPanelSlots();
  addCollectSlots();
  // Needs the finished count: the character shows with up to three slots and no colour goal
  // anywhere in the level.
  showMainChar = slotCount < 4 && !anyColourGoal();
  layOutGoalBoards();
}

// ---- the HUD panels ----

void HudGoalBoards::HideUI() {
  for (const engine::Ref<GameObject>* g : {&AllBoosters, &wc_->CollectGamePael, &MovesPanel, &ScorePanel, &InGameChar})
    setActive(*g, false);
}

// Reads the flag through the checker's hud(), which setUpTypes decided. When the character is not
// wanted it is switched off and also sent to x = 100.
void HudGoalBoards::slideCharacterIn() {
  GameObject* chr = InGameChar.get();
  if (!chr) return;
  if (wc_->hud()->showMainChar) {
    chr->setActive(true);
    slideFrom(chr, 0, 20);
    return;
  }
  chr->setActive(false);
  TweenEngine::moveLocalX(chr, 100, kSlideTime).setEase(engine::Ease::OutExpo);
}

// A rescue level shows the fox and the feeding character on every board, but refills the health to
// 100 only when play begins, not on a board change. A treasure level merely slides the fox in,
// switching it on only when coming from another board.
void HudGoalBoards::slideFoxIn(bool fromMultiBoard) {
  GameManager* board = GameManager::mee.get();
  GameObject* fox = board ? board->FoxThings.get() : nullptr;
  if (TeskLevelParserXML::isanimalRescueGame) {
    if (board && !fromMultiBoard) board->FoxHealth = 100;
    if (fox) fox->setActive(true);
    setActive(FeedingCharacter, true);
    slideFrom(fox, 0, 20);
    return;
  }
  if (!wc_->isTreasureGame || !fox) return;
  if (fromMultiBoard) {
    fox->setActive(true);
    // `board` is not null here, because a fox was found through it. The parent of the health bar
    // is hidden, taking the bar with it.
    if (GameObject* bar = board->FoxHealthProgress.get())
      if (engine::Transform* parent = bar->transform()->parent()) parent->gameObject()->setActive(false);
  }
  slideFrom(fox, 0, 20);
}

void HudGoalBoards::slideHudIn() {
  GameManager::gamePaused = false;
  slideFrom(AllBoosters.get(), 1, -25);
  // Unlike the others, this panel moves to a fixed height from wherever it stands, one second
  // later.
  if (GameObject* panel = wc_->CollectGamePael.get())
    TweenEngine::moveLocalY(panel, 18.1f, kSlideTime).setDelay(1).setEase(engine::Ease::OutExpo);
  slideFrom(MovesPanel.get(), 1, 150);
  slideFrom(ScorePanel.get(), 1, 150);
  slideCharacterIn();
  for (const engine::Ref<GameObject>* g : {&AllBoosters, &wc_->CollectGamePael, &MovesPanel, &ScorePanel}) setActive(*g, true);
  // Must come before slideFoxIn, which switches the feeding character back on in a rescue level.
  setActive(FeedingCharacter, false);
  if (AudioClipManager* audio = AudioClipManager::Instance()) audio->Play(InGameSounds::ShowHintTransition);
  slideFoxIn(false);
}

// Unpauses and slides first, then starts the clock, then the loops of the board in play.
void HudGoalBoards::ShowUIElements() {
  slideHudIn();
  // The level clock starts with play when nothing started it yet (a second start adds no clock).
  if (WinningConditions* goals = WinningConditions::inPlay()) goals->StartTimer();
  // The board in play: the multi-board manager's active entry, else this board.
  GameObject* board = wc_->gameObject();
  if (MultiGameManager* boards = MultiGameManager::mee.get())
    if (GameObject* active = boards->activeBoardObject()) board = active;
  // An active board object without a manager of its own falls back to the global one; with
  // neither, no board loop starts.
  GameManager* boardGm = board->getComponent<GameManager>();
  if (!boardGm) boardGm = BrixUtils::gm.get();
  // The routine belongs to the board, but it is started on this goal checker.
  if (boardGm) wc_->startRoutine(boardGm->BoardCheckStart(0.5f));
}

// Counterpart of HideMultiBrdUI: the goal panel returns to 18.1 at once, with no delay. Boosters,
// moves and score are left alone because HideMultiBrdUI does not move them.
void HudGoalBoards::ShowMultiBoardUIElements() {
  GameManager::gamePaused = false;
  if (GameObject* panel = wc_->CollectGamePael.get())
    TweenEngine::moveLocalY(panel, 18.1f, kSlideTime).setEase(engine::Ease::OutExpo);
  slideCharacterIn();
  setActive(wc_->CollectGamePael, true);
  setActive(FeedingCharacter, false);
  if (AudioClipManager* audio = AudioClipManager::Instance()) audio->Play(InGameSounds::Popup);
  slideFoxIn(true);
}

void HudGoalBoards::HideMultiBrdUI() {
  if (GameObject* panel = wc_->CollectGamePael.get())
    TweenEngine::moveLocalY(panel, 35, kSlideTime).setEase(engine::Ease::OutExpo);
  setActive(InGameChar, false);
}

void HudGoalBoards::ChangeBGSprite() {
  // With no pictures the last index would be -1 and the clamp's range would be upside down.
  if (BGSprites.empty()) return;
  const int last = static_cast<int>(BGSprites.size()) - 1;
  // A reference, so the clamped value is written back to the shared index: with four pictures, 9
  // becomes 3 for later readers too.
  int& index = WinningConditions::BGIndex;
  index = std::clamp(index, 0, last);
  if (engine::SpriteRenderer* bg = spriteOn(BGPlayArea.get())) bg->sprite = BGSprites[static_cast<size_t>(index)];
}

// Fields are copied one by one, so a new scene field has to be added here to reach board copies.
// The owner, slot count, colour slot numbers and list of made icons are left out, so the receiver
// keeps its own build state.
void HudGoalBoards::takeSceneValues(const HudGoalBoards& from) {
  // Shares the slots themselves, so a slot made through one board is the same object for the
  // others.
  slots_ = from.slots_;
  placeholderPanel = from.placeholderPanel;
  textHolder = from.textHolder;
  textHolder2 = from.textHolder2;
  textHolder3 = from.textHolder3;
  targetScoreStrip = from.targetScoreStrip;
  targetObjList = from.targetObjList;
  PowerupTargetsPrefabs = from.PowerupTargetsPrefabs;
  wordObjBoard = from.wordObjBoard;
  PowerupMergePlaceHolder = from.PowerupMergePlaceHolder;
  PowerupMergeTargetBoards = from.PowerupMergeTargetBoards;
  AllBoosters = from.AllBoosters;
  MovesPanel = from.MovesPanel;
  ScorePanel = from.ScorePanel;
  InGameChar = from.InGameChar;
  FeedingCharacter = from.FeedingCharacter;
  BGPlayArea = from.BGPlayArea;
  BGSprites = from.BGSprites;
  TargetPowerupRef = from.TargetPowerupRef;
  TreasureRef = from.TreasureRef;
}
