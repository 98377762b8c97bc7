/*
 * Takes one durability point from a goal panel and, when that drops it below zero, books the
 * break. BoardPanel::splashDamage gets here through the kind's hook and afterwards redraws the
 * panel or turns it basic, so this code still sees the old kind. The counting goes through
 * BoardPanel::countGoal, and its false answer also holds back the flying copy. Bears take a path
 * of their own, with one count for the level instead of one per board.
 */
#include "kinds/BreakableSplash.h"

#include <algorithm>
#include <string>
#include <vector>

#include "board/Board.h"
#include "board/BrixUtils.h"
#include "board/GameManager.h"
#include "board/TeskLevelParserXML.h"
#include "effects/LolipopAnim.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/render/TextMesh.h"
#include "goals/MultiGameManager.h"
#include "goals/WinningConditions.h"
#include "kinds/BoardPanel.h"
#include "kinds/ColorBlocker.h"
#include "kinds/PanelDefinition.h"

namespace kinds {
namespace {

template <class T>
T& activeEntry(std::vector<T>& list) {
  // Has to pick the same entry as the helper of this name in BoardPanel.cpp, or hits and splashes
  // would lower the counts of different boards.
  const size_t at = static_cast<size_t>(std::max(0, MultiGameManager::ActiveBoard + 1));
  if (list.size() <= at) list.resize(at + 1);
  return list[at];
}

void setText(const engine::Ref<engine::TextMesh>& text, int value) {
  if (engine::TextMesh* t = text.get()) t->text = std::to_string(value);
}

// A copy of the panel flies to the first icon of its goal.
void flyToIcon(BoardPanel& bp, const std::vector<engine::Ref<engine::GameObject>>& icons) {
  GameManager* g = BrixUtils::gm.get();
  engine::GameObject* icon = icons.empty() ? nullptr : icons.front().get();
  WinningConditions* goals = WinningConditions::obj.get();
  // A missing manager, icon or goal checker cancels only the flight; the break is already counted
  // by now.
  if (!g || !icon || !goals) return;
  engine::Transform* t = icon->transform();
  g->startRoutine(goals->collectPanel(&bp, t->position(), t->localScale(), t->parent()));
}

// The bear's counter belongs to the goal checker of the board in play.
WinningConditions* bearGoals() {
  GameManager* g = BrixUtils::gm.get();
  WinningConditions* own = g ? g->gameObject()->getComponent<WinningConditions>() : nullptr;
  return own ? own : WinningConditions::obj.get();
}

void countBear() {
  LevelVO& vo = TeskLevelParserXML::currentLevelVo();
  if (vo.BearCount <= 0) return;
  // Lowered before the goal checker is looked up, so the bear counts even when there is no counter
  // to show it.
  --vo.BearCount;
  WinningConditions* goals = bearGoals();
  if (!goals) return;
  setText(goals->hud()->BearCountText, vo.BearCount);
  // The icon leaves once the last bear is out, not at the first.
  if (vo.BearCount <= 0) BoardPanel::goalIconLeaves(goals->hud()->BearCountText.get());
}

}  // namespace

bool breakableSplash(BoardPanel& bp, BreakGoal goal, int blocker) {
  // The lollipop asks whether its hit would land; the real splash comes later.
  if (LolipopAnim::LolyPopInActive) return true;
  PanelDefinition* kind = bp.pnd.get();
  // The panel breaks below zero, not at it: 1 becomes 0 and it survives, 0 becomes -1 and it
  // breaks.
  bp.durability -= 1;
  // Finished here, before the per-board lists are touched.
  if (goal == BreakGoal::Bear) {
    if (kind) kind->playAudioVisuals(bp);
    if (bp.durability < 0) countBear();
    return true;
  }
  LevelVO& vo = TeskLevelParserXML::currentLevelVo();
  WinningConditions* goals = WinningConditions::obj.get();
  // Stands in for a counter when there is no goal checker; countGoal then counts without writing a
  // text.
  static const engine::Ref<engine::TextMesh> none;
  if (bp.durability < 0) {
    switch (goal) {
      case BreakGoal::Frost:
        // countGoal stays on the left of the test, since with the goal checker tested first a
        // break would go uncounted without one.
        if (BoardPanel::countGoal(activeEntry(vo.FrozenCount), WinningConditions::TotalFrozons,
                                  goals ? goals->FrozenCountText : none, nullptr) &&
            goals)
          flyToIcon(bp, goals->FrostRef);
        break;
      case BreakGoal::Rock:
        if (BoardPanel::countGoal(activeEntry(vo.rockCount), WinningConditions::TotalRocks,
                                  goals ? goals->RockCountText : none, nullptr) &&
            goals)
          flyToIcon(bp, goals->RockRef);
        break;
      case BreakGoal::Chocolate: {
        int& count = activeEntry(vo.ChocolateCount);
        // Read while the count still includes this panel, so the last chocolate sets the flag too.
        if (count > 0) vo.FoundChocolateMatch = true;
        if (BoardPanel::countGoal(count, WinningConditions::TotalChocolates, goals ? goals->ChocolateCountText : none,
                                  "chocolate collected and move to top") &&
            goals)
          flyToIcon(bp, goals->ChocolateRef);
        break;
      }
      case BreakGoal::ColorBlocker: {
        // Keeps the index inside the six entries: -1 becomes 0 and 7 becomes 5.
        const size_t i = static_cast<size_t>(std::clamp(blocker, 0, 5));
        const engine::Ref<engine::TextMesh>& label =
            goals && i < goals->ColorBlockerTexts.size() ? goals->ColorBlockerTexts[i] : none;
        // Colour blockers send no copy to the icon; a counted break is only logged.
        if (BoardPanel::countGoal(activeEntry(vo.ColorBlockerCount)[i], WinningConditions::TotalColorBlockerCount[i],
                                  label, "--- collected piece movement"))
          if (auto* cb = dynamic_cast<ColorBlocker*>(kind))
            engine::log::info("---- color Blocker " + cb->logWord + " splashDamage:::" +
                              std::to_string(WinningConditions::TotalColorBlockerCount[i]));
        break;
      }
      // Bears have returned above; the label only completes the switch.
      case BreakGoal::Bear: break;
    }
  }
  // Plays for each hit that lands, whether or not the panel broke.
  if (kind) kind->playAudioVisuals(bp);
  return true;
}

}  // namespace kinds
