// The goal slots as a player meets them: the level opened from the map through the real start-up, its goal
// slots up on the goal panel once play begins, each slot where the scene keeps its goal boards, and no board
// made for a goal the level does not have.
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "board/TeskLevelParserXML.h"
#include "economy/counts/StoreManager.h"
#include "engine/core/Transform.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextMesh.h"
#include "goals/WinningConditions.h"
#include "goals/targetAnim.h"
#include "support/AssembledGame.h"

namespace {

using engine::GameObject;
using harness::AssembledGame;

std::vector<std::string> childNames(const GameObject* g) {
  std::vector<std::string> names;
  for (const engine::Transform* t : g->transform()->children()) names.push_back(t->gameObject()->name);
  return names;
}

struct LevelSlots {
  int level;
  const char* goals;
  // One entry a slot, in slot order: what its counter reads, or null where the number stands elsewhere
  // (the score on its strip, a rescued colour under its character).
  std::vector<const char*> counters;
};

void PrintTo(const LevelSlots& row, std::ostream* os) { *os << "level " << row.level << ": " << row.goals; }

class GoalSlotsInPlay : public ::testing::TestWithParam<LevelSlots> {};

TEST_P(GoalSlotsInPlay, TheLevelsGoalsStandOnTheGoalPanelAndNoOtherSlotIsMade) {
  const LevelSlots& row = GetParam();
  const int level = row.level;
  AssembledGame game(1, [level](engine::Engine&) {
    if (level > 1) engine::PlayerPrefs::setInt(StoreManager::levelsUnlockedStr, level);
  });
  ASSERT_TRUE(game.toMap() && game.settleMap());
  ASSERT_TRUE(game.toLevel());
  ASSERT_TRUE(game.levelBegun());
  game.advance(2);  // the goal panel down at its place
  ASSERT_EQ(TeskLevelParserXML::currentLevel, level);
  WinningConditions* wc = WinningConditions::inPlay();
  ASSERT_NE(wc, nullptr);
  const int n = static_cast<int>(row.counters.size());
  ASSERT_EQ(wc->slotCount, n);
  EXPECT_EQ(wc->goalSlotsMade().size(), row.counters.size()) << "a slot is made only for a goal the level has";

  // The slots stand in number order among the panel's children, right after the word row, each with its
  // strip, icon holder and counter holder; the panel holds no other goal board.
  GameObject* panel = wc->CollectGamePael.get();
  ASSERT_NE(panel, nullptr);
  EXPECT_TRUE(panel->activeInHierarchy());
  std::vector<std::string> expected = {"placeholderPanel", "textHolder", "textHolder3", "wordObjBoard"};
  for (int i = 0; i < n; ++i) expected.push_back("CollectObjBoard" + std::to_string(i));
  std::vector<std::string> names = childNames(panel);
  ASSERT_GE(names.size(), expected.size());
  for (size_t i = expected.size(); i < names.size(); ++i)
    EXPECT_NE(names[i].rfind("CollectObjBoard", 0), 0u) << names[i];
  if (names.size() > expected.size() && wc->MergeText && wc->MergeText->transform()->parent() == panel->transform()) {
    EXPECT_EQ(names[expected.size()], "MergeText") << "the scene's counters follow the slots";
  }
  names.resize(expected.size());
  EXPECT_EQ(names, expected);
  for (int i = 0; i < n; ++i) {
    SCOPED_TRACE(i);
    const GoalSlot& slot = wc->goalSlot(i);
    GameObject* board = slot.board.get();
    ASSERT_NE(board, nullptr);
    EXPECT_EQ(board->transform()->parent(), panel->transform());
    EXPECT_TRUE(board->activeInHierarchy());
    ASSERT_NE(board->getComponent<targetAnim>(), nullptr);
    EXPECT_NEAR(board->getComponent<targetAnim>()->targetPosY, WinningConditions::goalBoardPosition(n, i).y, 1e-4);
    ASSERT_NE(slot.backStrip.get(), nullptr);
    EXPECT_EQ(slot.backStrip->name, "BackStrip");
    EXPECT_EQ(slot.backStrip->transform()->parent(), board->transform());
    ASSERT_GE(slot.backStrip->transform()->childCount(), 1);
    EXPECT_EQ(slot.backStrip->transform()->getChild(0)->gameObject()->name, "IconHolder");
    ASSERT_NE(slot.textHolder.get(), nullptr);
    EXPECT_EQ(slot.textHolder->name, "TextHolder");
    EXPECT_EQ(slot.textHolder->transform()->parent(), board->transform());
    // What the player reads under the slot.
    if (const char* number = row.counters[static_cast<size_t>(i)]) {
      auto* counter = slot.textHolder->getComponentInChildren<engine::TextMesh>();
      ASSERT_NE(counter, nullptr) << "the counter shows";
      EXPECT_EQ(counter->text, number);
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Levels, GoalSlotsInPlay,
                         ::testing::Values(LevelSlots{1, "the score alone", {nullptr}},
                                           LevelSlots{54, "two colour blockers and frost", {"2", "2", "8"}},
                                           LevelSlots{76, "two rescued colours and locks", {nullptr, nullptr, "8"}}),
                         [](const ::testing::TestParamInfo<LevelSlots>& info) {
                           return "Level" + std::to_string(info.param.level);
                         });

}  // namespace
